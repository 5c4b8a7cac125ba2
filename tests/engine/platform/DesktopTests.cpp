// The windowed loop on a real X server, worked from outside by xdotool.
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextField.h"
#include "tests/engine/platform/VirtualDisplay.h"
#include "tests/engine/widgets/WidgetFixture.h"

#include <SDL.h>

using namespace Engine;

namespace
{
class DesktopTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        if (std::system("(command -v Xvfb && command -v xdotool) >/dev/null") != 0)
            GTEST_SKIP() << "This needs Xvfb and xdotool: see packages.txt";
        _display.emplace();
        _application.emplace(Window::Options{.Size = {360, 640}});
    }

    // In the commands, %1 is the game's window. Runs the real loop until they have had the effect.
    void Work(const std::string& commands, const std::function<bool()>& hadEffect)
    {
        const std::string line = "xdotool search --sync --onlyvisible --name Ionweave " + commands;
        ASSERT_EQ(std::system(line.c_str()), 0) << line;

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool quitting = false;
        const auto watch = Frame::On(Phase::Layout).Subscribe([&] {
            const bool over = hadEffect() || std::chrono::steady_clock::now() > deadline;
            if (over && !std::exchange(quitting, true))
                Application::Quit();
        });
        _application->Run();
        Frame::On(Phase::Layout).Unsubscribe(watch);
        EXPECT_TRUE(hadEffect()) << commands;
    }

    Application& App() { return *_application; }

private:
    std::optional<Engine::VirtualDisplay> _display;
    std::optional<Application> _application;
};
}

TEST_F(DesktopTest, ClicksLandAtEveryWindowSizeAndKeysReachAField)
{
    Show(R"(
  Corner: {Box: {Anchor: top-left, At: [96, -196], Size: [8, 8]}, Button: }
  Field:
    Box: [400, 80]
    TextField: {Display: Typed}
    children:
      Typed: {Label: {Align: Left}})");
    int clicks = 0;
    The<Button>("Corner").Clicked.Subscribe([&] { ++clicks; });

    Work("mousemove --window %1 50 100 click 1", [&] { return clicks == 1; });
    // Bars at the sides, then above and below.
    Work("windowmove %1 0 0 windowsize --sync %1 1140 960 mousemove 375 150 click 1", [&] { return clicks == 2; });
    Work("windowsize --sync %1 360 900 mousemove 50 230 click 1", [&] { return clicks == 3; });

    const TextField& field = The<TextField>("Field");
    Work("windowfocus --sync %1 mousemove 180 450 click 1", [&] { return field.HasFocus(); });
    Work("key --window 0 a b Left BackSpace c", [&] { return field.Text() == "cb"; });
}

TEST_F(DesktopTest, TheDesktopsEditingKeysAndWheelDoWhatTheySay)
{
    Show(R"(
  Field:
    Box: {At: [0, 300], Size: [400, 80]}
    TextField: {Display: Typed}
    children:
      Typed: {Label: {Align: Left}}
  List:
    Box: {At: [0, -300], Size: [400, 400]}
    ScrollView: {Content: Rows}
    children:
      Rows: {Box: {Anchor: stretch-top, Size: [0, 5000]}})");
    TextField& field = The<TextField>("Field");
    std::vector<std::string> submitted;
    field.Submitted.Subscribe([&](std::string text) { submitted.push_back(text); });
    const std::string focus = "windowfocus --sync %1 mousemove --window %1 180 170 click 1";

    Work(focus, [&] { return field.HasFocus(); });
    Work("key --window 0 a b c Home Delete End Left Left Right d", [&] { return field.Text() == "bdc"; });
    Clipboard::SetText("xy");
    Work("key --window 0 v ctrl+v", [&] { return field.Text() == "bdvxyc"; });
    for (const std::string leave : {"Tab", "Escape", "Return", "KP_Enter"})
    {
        Work(focus, [&] { return field.HasFocus(); });
        Work("key --window 0 " + leave, [&] { return !field.HasFocus(); });
    }
    EXPECT_THAT(submitted, testing::ElementsAre("bdvxyc", "bdvxyc"));

    // The wheel turned towards the player goes down the list.
    const ScrollView& list = The<ScrollView>("List");
    Work("mousemove --window %1 180 470 click 5", [&] { return list.Position() > 0; });
    Work("click --repeat 20 4", [&] { return list.Position() == 0; });
}

// Out of sight, the window waits: real time goes on for timers and requests, at a few frames a second, and game time
// stands still, also in the frame in which the window comes back.
TEST_F(DesktopTest, AMinimizedWindowHoldsGameTimeAndRealTimeGoesOn)
{
    Show("  Spot: {Box: [8, 8]}");
    // Unmapping is what a window manager does to minimize a window. It comes back while the loop runs, and meanwhile
    // most of a second of real time is watched.
    const double real = Time::RealNow();
    double game = -1, gameLater = -1;
    float longest = 0;
    int framesUnseen = 0;
    Work("windowunmap --sync %1 sleep 2 windowmap %1 &", [&] {
        if (game < 0 && Time::RealNow() > real + 1)
            game = Time::Now();
        if (gameLater < 0 && Time::RealNow() > real + 1.8)
            gameLater = Time::Now();
        if (game >= 0 && gameLater < 0)
            ++framesUnseen;
        if (game >= 0)
            longest = std::max(longest, Time::Delta());
        return Time::RealNow() > real + 3;
    });
    EXPECT_LT(gameLater - game, 0.1);
    EXPECT_LT(longest, 0.2f);
    // A full frame rate would make some fifty of them in that stretch.
    EXPECT_LE(framesUnseen, 10);

    const double shown = Time::Now();
    Work("sleep 0", [&] { return Time::Now() > shown + 0.5; });
}

// The close button of the window (the desktop's WM_DELETE_WINDOW, as SDL reports it) ends the game.
TEST_F(DesktopTest, TheCloseButtonEndsTheLoopOnce)
{
    Show("  Spot: {Box: [8, 8]}");
    int quits = 0;
    const auto counted = Input::Quitting.Subscribe([&] { ++quits; });
    int frames = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto watch = Frame::On(Phase::Layout).Subscribe([&] {
        if (++frames == 3)
        {
            SDL_Event close{};
            close.type = SDL_WINDOWEVENT;
            close.window.event = SDL_WINDOWEVENT_CLOSE;
            SDL_PushEvent(&close);
        }
        if (std::chrono::steady_clock::now() > deadline)
            Application::Quit();
    });
    App().Run();
    Frame::On(Phase::Layout).Unsubscribe(watch);
    Input::Quitting.Unsubscribe(counted);
    EXPECT_TRUE(std::chrono::steady_clock::now() < deadline) << "The close button did not end the loop";
    EXPECT_EQ(quits, 1);
}
