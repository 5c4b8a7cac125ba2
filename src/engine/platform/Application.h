#pragma once

#include "engine/platform/Window.h"
#include "engine/render/SceneDrawer.h"

#include <future>
#include <optional>

namespace Engine
{
// Lets content name the engine's own components and joins input and layout to the frame. Calling it again does nothing.
void StartEngine();

// The program's window and its loop. When it is destroyed, so is the scene.
//
// Opening a window takes about as long as loading the first scene, so a window that can draw is opened on a thread of
// its own while the caller goes on. Whatever needs it waits for it, and a failure to open it is thrown from there.
class Application
{
public:
    // Throws at once if a visible window has no display.
    explicit Application(const Window::Options& options);
    ~Application();

    // Plays on real time until the window is closed or Quit is called.
    void Run();
    // Input::Quitting is raised first, so that the game can save.
    static void Quit();

    // Virtual time needs no loop: call Frame::Run, and draw only when a picture is wanted.
    SceneDrawer& Drawer();
    // Waits for the window to be open, and takes up its context on this thread.
    Window& OpenWindow();

private:
    void ReadWindowEvents();

    std::optional<Window> _window;
    std::optional<SceneDrawer> _drawer;
    // Set before the drawer is made.
    std::promise<bool> _windowMade;
    std::future<bool> _windowOpened;
    // Destroyed first, so that it has finished with the window and the drawer.
    std::future<void> _opening;
    bool _minimized = false;
};
}
