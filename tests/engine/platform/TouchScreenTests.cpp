// A touch screen's events as SDL reports them, read by the real loop from an offscreen window.
#include "engine/input/Input.h"
#include "engine/widgets/Control.h"
#include "tests/engine/widgets/WidgetFixture.h"

#include <SDL.h>

using namespace Engine;

namespace
{
class TouchScreenTest : public WidgetFixture
{
protected:
    // Each entry is what SDL reports in one frame.
    using Frames = std::vector<std::vector<SDL_Event>>;

    // SDL keeps no events until its window is open.
    void Open(glm::ivec2 size)
    {
        _application.emplace(Window::Options{.Mode = Window::Mode::Offscreen, .Size = size});
        _application->OpenWindow();
    }

    // Runs the loop over the frames, and a few more for what they set going.
    void Play(const Frames& frames)
    {
        std::size_t frame = 0;
        const auto feed = Frame::On(Phase::Layout).Subscribe([&] {
            if (frame < frames.size())
                for (SDL_Event event : frames[frame])
                    SDL_PushEvent(&event);
            if (++frame == frames.size() + 4)
                Application::Quit();
        });
        _application->Run();
        Frame::On(Phase::Layout).Unsubscribe(feed);
    }

    // x and y as a share of the window, from its top left.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger = {.type = type, .touchId = device, .fingerId = finger, .x = x, .y = y, .pressure = 1};
        return event;
    }

    // In window points, from the top left.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION)
            event.motion = {.type = type, .which = which, .x = x, .y = y};
        else
            event.button = {.type = type,
                            .which = which,
                            .button = SDL_BUTTON_LEFT,
                            .state = Uint8(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                            .clicks = 1,
                            .x = x,
                            .y = y};
        return event;
    }

    static Frames Tap(SDL_FingerID finger, float x, float y)
    {
        return {{Finger(SDL_FINGERDOWN, finger, x, y)}, {Finger(SDL_FINGERUP, finger, x, y)}};
    }

    std::optional<Application> _application;
};

// A button in each corner of the screen.
constexpr const char* Corners = R"(
  TopLeft: {Box: {Anchor: top-left, Size: [40, 40]}, Button: }
  TopRight: {Box: {Anchor: top-right, Size: [40, 40]}, Button: }
  BottomLeft: {Box: {Anchor: bottom-left, Size: [40, 40]}, Button: }
  BottomRight: {Box: {Anchor: bottom-right, Size: [40, 40]}, Button: })";
}

// A finger pressed against a side of the glass reports 0 or 1 there, and the last row or column of the window's own
// points belongs to the window as much as the first.
TEST_F(TouchScreenTest, AFingerOrTheMouseAtTheVeryEdgeOfTheWindowPressesWhatLiesThere)
{
    Open({360, 640});
    Show(Corners);
    std::map<std::string, int> clicks;
    for (const char* name : {"TopLeft", "TopRight", "BottomLeft", "BottomRight"})
        The<Button>(name).Clicked.Subscribe([&clicks, name] { ++clicks[name]; });

    const struct
    {
        float X, Y;
        int PointX, PointY;
        const char* Corner;
    } cases[] = {{0, 0, 0, 0, "TopLeft"},
                 {1, 0, 359, 0, "TopRight"},
                 {0, 1, 0, 639, "BottomLeft"},
                 {1, 1, 359, 639, "BottomRight"}};
    for (const auto& at : cases)
    {
        clicks.clear();
        Play(Tap(3, at.X, at.Y));
        EXPECT_EQ(clicks, (std::map<std::string, int>{{at.Corner, 1}})) << "finger at " << at.X << ", " << at.Y;

        clicks.clear();
        Play({{Mouse(SDL_MOUSEMOTION, at.PointX, at.PointY), Mouse(SDL_MOUSEBUTTONDOWN, at.PointX, at.PointY)},
              {Mouse(SDL_MOUSEBUTTONUP, at.PointX, at.PointY)}});
        EXPECT_EQ(clicks, (std::map<std::string, int>{{at.Corner, 1}}))
            << "mouse at " << at.PointX << ", " << at.PointY;
    }
}

// SDL makes mouse events of the first finger, and touches of the mouse, where it is asked to, also by the
// environment, and marks them so.
TEST_F(TouchScreenTest, AFingersTapAndAClickPressAButtonOnceWhateverSdlMakesOfThem)
{
    Open({360, 640});
    Show(Corners);
    int clicks = 0;
    The<Button>("TopLeft").Clicked.Subscribe([&] { ++clicks; });

    Play({{Finger(SDL_FINGERDOWN, 1, 0.02f, 0.02f), Mouse(SDL_MOUSEMOTION, 7, 12, SDL_TOUCH_MOUSEID),
           Mouse(SDL_MOUSEBUTTONDOWN, 7, 12, SDL_TOUCH_MOUSEID)},
          {Finger(SDL_FINGERUP, 1, 0.02f, 0.02f), Mouse(SDL_MOUSEBUTTONUP, 7, 12, SDL_TOUCH_MOUSEID)}});
    EXPECT_EQ(clicks, 1);
    Play({{Mouse(SDL_MOUSEMOTION, 7, 12), Mouse(SDL_MOUSEBUTTONDOWN, 7, 12),
           Finger(SDL_FINGERDOWN, 0, 0.02f, 0.02f, SDL_MOUSE_TOUCHID)},
          {Mouse(SDL_MOUSEBUTTONUP, 7, 12), Finger(SDL_FINGERUP, 0, 0.02f, 0.02f, SDL_MOUSE_TOUCHID)}});
    EXPECT_EQ(clicks, 2);
}

// What the first lift starts can cover the screen at once, and a second finger lifting in the same frame then lifts
// from the cover, not from the button.
TEST_F(TouchScreenTest, TwoFingersLiftingTogetherFromAButtonThatCoversTheScreenPressItOnce)
{
    Open({360, 640});
    Show(R"(
  Buy: {Box: [200, 200], Button: }
  Cover: {active: false, Box: {Anchor: stretch}, Graphic: {Blocks: true}})");
    int clicks = 0;
    The<Button>("Buy").Clicked.Subscribe([&] {
        ++clicks;
        Named("Cover").SetActive(true);
    });

    Play({{Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)},
          {Finger(SDL_FINGERDOWN, 2, 0.52f, 0.5f)},
          {Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 2, 0.52f, 0.5f)}});
    EXPECT_EQ(clicks, 1);
}

// The portrait screen in a landscape window stands between bars, and a finger is placed by its share of the window.
TEST_F(TouchScreenTest, AFingerInALandscapeWindowLandsOnTheScreenBetweenTheBars)
{
    Open({1140, 960});
    Show(Corners);
    int clicks = 0;
    The<Button>("TopLeft").Clicked.Subscribe([&] { ++clicks; });

    // The screen is 540 points wide there, from 300 on; its top-left button covers the first 30 points each way.
    Play(Tap(1, 290.f / 1139, 10.f / 959));
    EXPECT_EQ(clicks, 0) << "a finger on the bar";
    Play(Tap(1, 310.f / 1139, 10.f / 959));
    EXPECT_EQ(clicks, 1);
}
