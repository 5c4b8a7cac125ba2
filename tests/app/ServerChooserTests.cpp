#include "engine/input/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/widgets/TextField.h"
#include "tests/app/RunningGame.h"

namespace Game
{
using testing::IsEmpty;

// The debug build first asks which server to play on.
using ServerChooser = RunningGame;

TEST_F(ServerChooser, KeepsItsSelectionWithinItsList)
{
    Engine::SettingsStore& settings = Engine::SettingsStore::Instance();
    launcher.Environment.DebugBuild = true;
    launcher.Launch();
    settings.SetInt("ServerPanel_Selected", 7);
    driver.WaitFor("ServerChooser/Select");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Address/Typed")), "https://localhost:7443");

    driver.Tap("ServerChooser/Remove");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("ServerChooser/Servers")), "https://test.ionweave.example");
    // Nothing typed is the game's own server, and a new entry.
    driver.WaitFor("ServerChooser/Address").Get<Engine::TextField>()->SetText("");
    driver.Tap("ServerChooser/Select");
    driver.WaitFor("Login/Guest");
    EXPECT_EQ(
        settings.GetString("ServerPanel_Servers"),
        R"(["https://play.ionweave.example","https://backup.ionweave.example","https://test.ionweave.example",""])");
    EXPECT_EQ(settings.GetInt("ServerPanel_Selected"), 2);
}

// The Return that launched the program from a terminal is released in the game's window.
TEST_F(ServerChooser, TakesOnlyAWholePressOfReturnAsConfirmation)
{
    using Kind = Engine::InputEvent::Kind;
    const auto key = [](Kind kind) {
        Engine::Input::Push({.Type = kind, .Id = static_cast<int>(Engine::Key::Return)});
    };
    launcher.Environment.DebugBuild = true;
    launcher.Launch();
    driver.WaitFor("ServerChooser/Select");
    key(Kind::KeyUp);
    driver.Sleep(0.2f);
    EXPECT_THAT(Drive::FindVisible("Login/Guest"), IsEmpty());
    // The game's own server.
    driver.WaitFor("ServerChooser/Address").Get<Engine::TextField>()->SetText("");

    key(Kind::KeyDown);
    driver.Step();
    key(Kind::KeyUp);
    driver.WaitFor("Login/Guest");
}
}
