/*
 * Brings up SDL's video, a window and an OpenGL ES 3 context, and converts between window points,
 * real pixels and the design's screen. The constructor settles the size and hands over to Open,
 * which works in a fixed order: video subsystem, size, attributes, window, context, swap interval.
 * The loader's window and context come later and share with the first context, so that one has to
 * exist and be current by then. Without a window, the size functions answer from the requested
 * size and the context functions do nothing. Failures are thrown with SDL's last error as the
 * reason.
 */
#include "engine/platform/Window.h"

#include "engine/platform/Screen.h"
#include "utility/Errors.h"

#include <dlfcn.h>
#include <glm/glm.hpp>
#include <link.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace Engine
{
namespace
{
constexpr glm::vec2 DesignSize{Screen::Width, Screen::Height};

bool IsSet(const char* variable)
{
    // A variable that is set but empty counts as not set.
    return std::getenv(variable) && *std::getenv(variable);
}

[[noreturn]] void Fail(const std::string& action)
{
    // SDL keeps just its latest error, so this has to run before another SDL call can replace the
    // text.
    throw Utility::InvalidOperationException("Cannot " + action + ": " + SDL_GetError());
}

// Mesa unloads its driver with the last context, and thereby leaks what the driver's globals point to.
void KeepTheDriverLoaded()
{
    // Walks the dynamic linker's list of loaded libraries. RTLD_NOLOAD loads nothing new, it
    // merely adds RTLD_NODELETE to a driver that is already there, so this has to follow the
    // making of a context.
    for (const link_map* library = _r_debug.r_map; library; library = library->l_next)
        if (const std::string_view name = library->l_name; name.ends_with("_dri.so"))
            dlopen(library->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// When no display answers, SDL falls back on a driver that shows nothing, and the game would run on unseen.
bool FellBackOnNoDisplay()
{
    // Needs a started video subsystem, because SDL names no driver before that.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // The hint also reflects the environment's SDL_VIDEODRIVER, so a driver that was asked for by
    // name is not taken for a fallback.
    return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

glm::ivec2 SizeThatFitsTheDisplay()
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return DesignSize;
    // The window gets at most nine tenths of the usable height and is never enlarged. With a
    // design height of 1000, a usable height of 800 gives 720 / 1000, a scale of 0.72 for both
    // sides.
    const float leavingRoomForTheTitle = 0.9f * float(usable.h);
    return glm::round(DesignSize * std::min(1.0f, leavingRoomForTheTitle / Screen::Height));
}
}

// SDL_TLSCleanup frees the data of the calling thread, so the object has to die on the thread that
// it serves.
SdlThreadData::~SdlThreadData()
{
    SDL_TLSCleanup();
}

// Ties the video subsystem to a lifetime. Window declares it before its windows and contexts, so
// it is shut down after them.
struct Window::Video
{
    explicit Video(Mode mode)
    {
        // The override outranks the environment. The reset takes back an override that an earlier
        // offscreen window in this process may have left.
        if (mode == Mode::Offscreen)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        else
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        // Where only X is named, a display that does not answer would have Wayland print a complaint of its own.
        // The player's own choice in SDL_VIDEODRIVER still comes first.
        if (mode == Mode::Visible && !IsSet("WAYLAND_DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        // SDL turns Ctrl+C into a quit event, which only a visible window's input reads. That way the game still saves
        // as it ends, so the environment's wish to leave the signals to the program is overruled: they end it all the
        // same.
        SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, mode == Mode::Visible ? "0" : "1", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // The hints above come first because SDL picks its driver here. If this fails the
        // constructor throws, so the destructor does not run and nothing is shut down that was not
        // started.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return;
        if (mode == Mode::Visible && !IsSet("SDL_VIDEODRIVER"))
            throw Utility::InvalidOperationException("Cannot open a window: the display does not answer");
        Fail("start the graphics");
    }
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

Window::Window(const Options& options)
    : _mode(options.Mode), _requestedSize(options.Size), _window(nullptr, SDL_DestroyWindow),
      _context(nullptr, SDL_GL_DeleteContext), _loaderWindow(nullptr, SDL_DestroyWindow),
      _loaderContext(nullptr, SDL_GL_DeleteContext)
{
    // One side of zero or less is enough to replace both: 800 by 0 becomes the design size.
    if (options.Size.x <= 0 || options.Size.y <= 0)
        _requestedSize = DesignSize;
    if (CanDraw())
        Open(options);
}

// Defaulted here, where Video is a complete type, as its unique_ptr needs to delete it.
Window::~Window() = default;

void Window::Open(const Options& options)
{
    const bool visible = _mode == Mode::Visible;
    if (visible && !HasDisplay())
        throw Utility::InvalidOperationException("Cannot open a window: there is no display");
    _video = std::make_unique<Video>(_mode);
    if (visible && FellBackOnNoDisplay())
        throw Utility::InvalidOperationException("Cannot open a window: the display does not answer");
    // The two differ only if the constructor put in the design size, so a size that the caller
    // chose is not shrunk.
    if (visible && _requestedSize != options.Size)
        _requestedSize = SizeThatFitsTheDisplay();

    // SDL reads these when a window and its context are made, so they precede both. They stay in
    // force for the loader's window and for the surfaces that Resize makes.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    const Uint32 flags = visible ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    _window.reset(SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   _requestedSize.x, _requestedSize.y, SDL_WINDOW_OPENGL | flags));
    if (!_window)
        Fail("open a window");
    _context.reset(SDL_GL_CreateContext(_window.get()));
    if (!_context)
        Fail("start OpenGL ES 3");
    KeepTheDriverLoaded();
    // Stays false offscreen, or if the driver refuses the interval, and then Present cannot be
    // relied on to pace the frames.
    _waitsForDisplay = visible && SDL_GL_SetSwapInterval(1) == 0;
}

void Window::OpenLoader()
{
    if (!_context)
        return;
    // Sharing is with whichever context is current on this thread, so the window's own has to be
    // current here.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    _loaderWindow.reset(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    if (_loaderWindow)
        _loaderContext.reset(SDL_GL_CreateContext(_loaderWindow.get()));
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // A window without a context is of no use, and dropping it leaves the null context as the one
    // sign that there is no loader.
    if (!_loaderContext)
        _loaderWindow.reset();
    // Making a context makes it current.
    if (SDL_GL_MakeCurrent(_window.get(), _context.get()) != 0)
        Fail("take up the OpenGL context");
    // Having no loader is no failure, so its error text must not linger and turn up in a later
    // message.
    SDL_ClearError();
}

bool Window::TakeUpLoader() const
{
    return _loaderContext && SDL_GL_MakeCurrent(_loaderWindow.get(), _loaderContext.get()) == 0;
}

// Passing no context releases the one that is current on the calling thread, so this belongs on
// the thread that took the loader up.
void Window::LetGoOfLoader() const
{
    if (_loaderContext)
        SDL_GL_MakeCurrent(_loaderWindow.get(), nullptr);
}

void Window::CloseLoader()
{
    // The context goes before its window, as in the destructor.
    _loaderContext.reset();
    _loaderWindow.reset();
}

bool Window::HasDisplay()
{
    // This only looks at the environment. A display that is named but does not answer is found out
    // in Open.
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

glm::ivec2 Window::Size() const
{
    glm::ivec2 size = _requestedSize;
    if (_window)
        SDL_GetWindowSize(_window.get(), &size.x, &size.y);
    // At least 1 on each side, since ToScreen divides by it.
    return glm::max(size, 1);
}

glm::ivec2 Window::PixelSize() const
{
    glm::ivec2 size = _requestedSize;
    if (_window)
        SDL_GL_GetDrawableSize(_window.get(), &size.x, &size.y);
    return glm::max(size, 1);
}

PixelArea Window::ScreenArea() const
{
    const glm::ivec2 whole = PixelSize();
    const glm::vec2 room = glm::vec2(whole) / DesignSize;
    // The tighter side sets the scale. A design of 500 by 1000 in 1000 by 1000 pixels has room for
    // 2 and 1, so it stays 500 by 1000 with bars of 250 at the left and right.
    const glm::ivec2 size = glm::max(glm::round(DesignSize * std::min(room.x, room.y)), 1.0f);
    return {(whole.x - size.x) / 2, (whole.y - size.y) / 2, size.x, size.y};
}

glm::vec2 Window::ToScreen(glm::vec2 windowPoint) const
{
    const PixelArea area = ScreenArea();
    const glm::vec2 size = Size();
    // Turns y over while still in window points, then scales to real pixels. In a window of 500 by
    // 500 points and 1000 by 1000 pixels, the point (250, 0) becomes the pixel (500, 1000).
    const glm::vec2 pixel = glm::vec2(windowPoint.x, size.y - windowPoint.y) * glm::vec2(PixelSize()) / size;
    return (pixel - glm::vec2(area.X, area.Y)) * DesignSize / glm::vec2(area.Width, area.Height);
}

glm::vec2 Window::FromScreen(glm::vec2 screenPoint) const
{
    const PixelArea area = ScreenArea();
    const glm::vec2 size = Size();
    const glm::vec2 pixel = glm::vec2(area.X, area.Y) + screenPoint * glm::vec2(area.Width, area.Height) / DesignSize;
    // Undoes ToScreen's steps in reverse order, without rounding.
    const glm::vec2 point = pixel * size / glm::vec2(PixelSize());
    return {point.x, size.y - point.y};
}

void Window::Resize(glm::ivec2 size)
{
    _requestedSize = glm::max(size, 1);
    if (!_window)
        return;
    if (_mode == Mode::Visible)
    {
        SDL_SetWindowSize(_window.get(), _requestedSize.x, _requestedSize.y);
        return;
    }
    // The old window lives on until the context is current on the new one, so a failure on the way
    // leaves the old surface in place.
    decltype(_window) resized(SDL_CreateWindow(SDL_GetWindowTitle(_window.get()), 0, 0, _requestedSize.x,
                                               _requestedSize.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN),
                              SDL_DestroyWindow);
    if (!resized)
        Fail("resize the window");
    if (SDL_GL_MakeCurrent(resized.get(), _context.get()) != 0)
        Fail("take up the OpenGL context");
    _window = std::move(resized);
}

void Window::LetGoOfContext() const
{
    // A context can be current on one thread at a time, so this has to happen before another
    // thread calls TakeUpContext.
    if (_context && SDL_GL_MakeCurrent(_window.get(), nullptr) != 0)
        Fail("let go of the OpenGL context");
}

void Window::TakeUpContext() const
{
    if (_context && SDL_GL_MakeCurrent(_window.get(), _context.get()) != 0)
        Fail("take up the OpenGL context");
}

void Window::Present()
{
    // An offscreen surface is not swapped, so what was drawn stays in its back buffer.
    if (_mode == Mode::Visible)
        SDL_GL_SwapWindow(_window.get());
}
}
