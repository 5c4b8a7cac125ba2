#pragma once

#include "engine/platform/Window.h"
#include "engine/render/SceneDrawer.h"
#include "utility/Errors.h"

#include <optional>

namespace Engine
{
// Lets content name the engine's own components and joins input and layout to the frame. Calling it again does nothing.
void StartEngine();

// The program's window and its loop. When it is destroyed, so is the scene.
class Application
{
public:
    explicit Application(const Window::Options& options);
    ~Application();

    // Plays on real time until the window is closed or Quit is called.
    void Run();
    // Input::Quitting is raised first, so that the game can save.
    static void Quit();

    // Virtual time needs no loop: call Frame::Run, and draw only when a picture is wanted.
    SceneDrawer& Drawer() { return Utility::Require(_drawer, "A window that can draw"); }

private:
    void ReadWindowEvents();

    Window _window;
    std::optional<SceneDrawer> _drawer;
    bool _minimized = false;
};
}
