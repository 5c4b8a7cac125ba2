#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine
{
// A rectangle of real pixels, from the bottom left.
struct PixelArea
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const PixelArea&) const = default;
};

// Held for its whole life by a thread of our own that calls SDL. SDL keeps data for each thread that calls it, such as
// its last error, which only this frees.
struct SdlThreadData
{
    SdlThreadData() = default;
    SdlThreadData(const SdlThreadData&) = delete;
    SdlThreadData& operator=(const SdlThreadData&) = delete;
    ~SdlThreadData();
};

// The surface that the game draws on, with its OpenGL ES context. It can be resized freely: the portrait screen is
// fitted into it between bars, at the display's full density. Its events are read from SDL by the input.
class Window
{
public:
    enum class Mode
    {
        Visible,
        Offscreen, // a real context that needs no display
        None       // no context: nothing can be drawn, and everything else works
    };

    struct Options
    {
        Window::Mode Mode = Mode::Visible;
        // In window points. Zero: the design size, made smaller where a visible window's display has less room.
        glm::ivec2 Size{0, 0};
        std::string Title = "Ionweave";
    };

    // Throws, saying why, if there is no display or no context.
    explicit Window(const Options& options);
    ~Window();

    // Whether a visible window has anywhere to appear.
    static bool HasDisplay();

    bool CanDraw() const { return _mode != Mode::None; }

    // In window points, the unit of pointer events.
    glm::ivec2 Size() const;
    // In real pixels: larger than Size on a dense display.
    glm::ivec2 PixelSize() const;
    // Where the screen lies between the bars.
    PixelArea ScreenArea() const;

    // From a window point (origin top left) to a screen point (design pixels, origin bottom left), and back.
    // A point on a bar lies outside the screen.
    glm::vec2 ToScreen(glm::vec2 windowPoint) const;
    glm::vec2 FromScreen(glm::vec2 screenPoint) const;

    // In window points, as the desktop resizes a visible window. SDL keeps an offscreen window's surface at the size it
    // was made, so there the context moves to a new surface of the new size, keeping all that it holds.
    void Resize(glm::ivec2 size);

    // A window opened on one thread is drawn on from another once its context has been let go of there and taken up
    // here.
    void LetGoOfContext() const;
    void TakeUpContext() const;

    // A second context, which shares the first one's textures, on a hidden surface of its own: another thread can
    // upload pictures with it while the window's thread is busy. Opening one takes a few milliseconds, on the
    // window's thread; taking it up is false where the platform offers none.
    void OpenLoader();
    bool TakeUpLoader() const;
    void LetGoOfLoader() const;
    // Once it is no longer needed, for it holds a share of the driver's threads and memory.
    void CloseLoader();

    // Shows what has been drawn. It waits for the display if WaitsForDisplay; otherwise the caller paces the frames.
    void Present();
    bool WaitsForDisplay() const { return _waitsForDisplay; }

private:
    struct Video;

    void Open(const Options& options);

    Mode _mode;
    glm::ivec2 _requestedSize;
    bool _waitsForDisplay = false;
    // Destroyed from the last to the first, also when opening fails halfway.
    std::unique_ptr<Video> _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<void, void (*)(void*)> _context;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _loaderWindow;
    std::unique_ptr<void, void (*)(void*)> _loaderContext;
};
}
