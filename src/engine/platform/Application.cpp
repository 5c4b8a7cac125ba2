#include "engine/platform/Application.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Constraints.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/DropDown.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextField.h"
#include "engine/widgets/Toggle.h"
#include "utility/Errors.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace Engine
{
namespace
{
using Kind = InputEvent::Kind;
using Clock = std::chrono::steady_clock;

// Timers and requests go on while the window is minimized, at a pace that costs next to nothing. The game itself waits
// for the player: a battle does not go on unseen.
constexpr int MinimizedRate = 4;

std::optional<Key> KeyOf(const SDL_Keysym& key)
{
    switch (key.sym)
    {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_TAB: return Key::Tab;
    case SDLK_v: return key.mod & KMOD_CTRL ? std::optional(Key::Paste) : std::nullopt;
    default: return std::nullopt;
    }
}

// SDL counts left, middle, right from 1; the game counts left, right, middle from 0.
int ButtonOf(int button)
{
    return button == SDL_BUTTON_RIGHT ? 1 : button == SDL_BUTTON_MIDDLE ? 2 : button - 1;
}

// SDL gives the mouse as the window point that it is over, and a finger as a share of the window, 0 at its first point
// and 1 at its last. Either is taken at the middle of its point, so that the last row and column of the window, a
// finger pressed against a side of the glass among them, lie on the screen as the first ones do.
Vector2 OnScreen(const Window& window, Vector2 point)
{
    return window.ToScreen(point + 0.5f);
}

std::optional<InputEvent> Translate(const SDL_Event& event, const Window& window)
{
    const auto finger = [&](Kind kind) {
        const Vector2 point = Vector2(event.tfinger.x, event.tfinger.y) * Vector2(window.Size() - 1);
        return InputEvent{kind, OnScreen(window, point), static_cast<int>(event.tfinger.fingerId & INT32_MAX)};
    };
    const auto button = [&](Kind kind) {
        return InputEvent{kind, OnScreen(window, {event.button.x, event.button.y}), ButtonOf(event.button.button)};
    };

    // A touch is a touch, not also a click, and a click is not also a touch: the mouse events that SDL makes of a
    // finger, and the touches that it makes of the mouse, are left out, also where the environment has SDL make them.
    const bool copied =
        (event.type == SDL_MOUSEMOTION && event.motion.which == SDL_TOUCH_MOUSEID) ||
        ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
         event.button.which == SDL_TOUCH_MOUSEID) ||
        ((event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP) &&
         event.tfinger.touchId == SDL_MOUSE_TOUCHID);
    if (copied)
        return std::nullopt;

    switch (event.type)
    {
    case SDL_MOUSEMOTION: return InputEvent{Kind::MouseMove, OnScreen(window, {event.motion.x, event.motion.y})};
    case SDL_MOUSEBUTTONDOWN: return button(Kind::MouseDown);
    case SDL_MOUSEBUTTONUP: return button(Kind::MouseUp);
    case SDL_MOUSEWHEEL: return InputEvent{Kind::Wheel, {0, event.wheel.preciseY}};
    case SDL_FINGERDOWN: return finger(Kind::TouchDown);
    case SDL_FINGERMOTION: return finger(Kind::TouchMove);
    case SDL_FINGERUP: return finger(Kind::TouchUp);
    case SDL_TEXTINPUT: return InputEvent{.Type = Kind::Text, .Text = event.text.text};
    case SDL_QUIT: return InputEvent{Kind::Quit};
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A repeat of Return may be the press that launched the program.
        if (const auto key = KeyOf(event.key.keysym); key && !(event.key.repeat && key == Key::Return))
            return InputEvent{.Type = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp,
                              .Id = static_cast<int>(*key)};
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            return InputEvent{Kind::FocusGained};
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            return InputEvent{Kind::FocusLost};
        // The close button. SDL would quit only when the last window closes, and the hidden loader window stays.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            return InputEvent{Kind::Quit};
        break;
    }
    return std::nullopt;
}
}

void StartEngine()
{
    if (static bool started = false; std::exchange(started, true))
        return;

    RegisterRenderTypes();
    Types().Add<ParentConstraint, PositionConstraint, LookAtConstraint, SoundPlayer>();
    Types().Add<BoxCollider, CircleCollider, PolygonCollider>();
    Types().Add<Canvas, Box, AlphaGroup, Clip, Graphic, Image, Label, Row, Column, Grid, FitText, IgnoreLayout>();
    Types().Add<Button, Toggle, ToggleGroup, ScrollView, TextField, DropDown>();

    TextField::ListenToInput();
    Frame::On(Phase::Input).Subscribe(Input::Process);
    Frame::On(Phase::Layout).Subscribe(Canvas::FollowCameras);
    Frame::On(Phase::Layout).Subscribe(Layout::RebuildAll);
}

Application::Application(const Window::Options& options)
{
    // A touch is a touch, not also a click (SDL need not make the clicks that the input would leave out); and the click
    // that focuses the window counts.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A closed window quits through its own close event, so SDL must not send a second quit for it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (options.Mode == Window::Mode::None)
    {
        StartEngine();
        _window.emplace(options);
        return;
    }
    if (options.Mode == Window::Mode::Visible && !Window::HasDisplay())
        throw Utility::InvalidOperationException("Cannot open a window: there is no display");
    // Nothing else calls SDL until the window is open, and the scene does not need it before its first frame.
    _windowOpened = _windowMade.get_future();
    _opening = std::async(std::launch::async, [this, options] {
        const SdlThreadData threadData;
        try
        {
            _window.emplace(options);
            _window->OpenLoader();
        }
        catch (...)
        {
            _windowMade.set_value(false);
            throw;
        }
        _windowMade.set_value(true);
        _drawer.emplace(*_window);
        _drawer->Warm();
        _window->LetGoOfContext();
    });
    // The window's thread is the longer way to the first frame, so it starts first and the engine's types are
    // registered meanwhile: that thread uses none of them.
    StartEngine();
}

Application::~Application()
{
    if (_opening.valid())
        _opening.wait();
    Scene::Unload(true);
    Mixer::Instance().Close();
}

Window& Application::OpenWindow()
{
    if (_opening.valid())
    {
        GraphicsDevice::Pictures pictures;
        if (_opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        {
            pictures = SceneDrawer::DrawAhead();
            // The window's thread is still building programs, and the pictures go up meanwhile.
            if (_windowOpened.get() && _window->TakeUpLoader())
            {
                GraphicsDevice::Upload(pictures);
                _window->LetGoOfLoader();
            }
        }
        _opening.get();
        _window->TakeUpContext();
        _drawer->Preload(std::move(pictures));
        // The second context stays: the drawer's picture loader takes it up from here on.
        _drawer->ListenForPrefetches();
    }
    return Utility::Require(_window, "The window");
}

SceneDrawer& Application::Drawer()
{
    OpenWindow();
    return Utility::Require(_drawer, "A window that can draw");
}

void Application::Quit()
{
    Input::Push({Kind::Quit});
}

void Application::Run()
{
    bool quitting = false;
    // Let go also when a window that failed to open ends the loop with its error, since the handler points into this
    // frame and a later request to quit would otherwise write to it.
    const struct Subscription
    {
        bool& Quitting;
        Utility::EventToken Token = Input::Quitting.Subscribe([this] { Quitting = true; });
        ~Subscription() { Input::Quitting.Unsubscribe(Token); }
    } subscription{quitting};
    Clock::time_point last = Clock::now();
    bool wasMinimized = _minimized;
    while (!quitting)
    {
        const Clock::time_point start = Clock::now();
        // The first frame runs while the window may still be opening, and it has no events to read yet.
        if (!_opening.valid())
            ReadWindowEvents();
        // The frame in which the window comes back covers a stretch that nobody saw, so it takes no game time either.
        const bool wasAway = std::exchange(wasMinimized, _minimized);
        const bool played = !_minimized && !wasAway;
        Frame::Run(std::chrono::duration<float>(start - std::exchange(last, start)).count(), played);
        OpenWindow();
        Mixer::Instance().Update();
        if (_drawer && !_minimized)
        {
            Guarded([&] { _drawer->Draw(); });
            _window->Present();
        }

        // Where the display sets the pace, sleep a little less than a frame, so as never to miss it.
        const float share = _window->WaitsForDisplay() ? 0.8f : 1;
        const int rate = _minimized ? MinimizedRate : std::max(Frame::TargetRate, 1);
        std::this_thread::sleep_until(start + std::chrono::duration<double>(share / static_cast<double>(rate)));
    }
}

void Application::ReadWindowEvents()
{
    for (SDL_Event event; SDL_PollEvent(&event);)
    {
        if (const auto input = Translate(event, *_window))
            Input::Push(*input);
        if (event.type == SDL_WINDOWEVENT)
            _minimized = SDL_GetWindowFlags(SDL_GetWindowFromID(event.window.windowID)) & SDL_WINDOW_MINIMIZED;
    }
}
}
