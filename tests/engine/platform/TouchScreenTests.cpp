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
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger = {.type = type, .touchId = 1, .fingerId = finger, .x = x, .y = y, .pressure = 1};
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
