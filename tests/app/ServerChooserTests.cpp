#include "engine/input/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/DropDown.h"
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

// A list edited by hand into something other than JSON is named in the log with what it held, so that the addresses
// can be put back after the next choice has replaced them.
TEST_F(ServerChooser, SaysWhichSettingItCannotReadAndWhatItHeld)
{
    Engine::SettingsStore& settings = Engine::SettingsStore::Instance();
    const LevelledLog log;
    launcher.Environment.DebugBuild = true;
    launcher.Launch();
    settings.SetString("ServerPanel_Servers", "https://mine.example:8443");
    driver.WaitFor("ServerChooser/Select");
    EXPECT_THAT(driver.WaitFor("ServerChooser/Servers").Get<Engine::DropDown>()->Options(), IsEmpty());
    EXPECT_THAT(log.Lines(),
                testing::Contains(testing::AllOf(testing::StartsWith("W "), testing::HasSubstr("ServerPanel_Servers"),
                                                 testing::HasSubstr("https://mine.example:8443"))));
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

// The list and the choice outlive the run; a known address is not added twice, a typed one is added at the end
// without moving the choice. The session that can be ended is that of the chosen server.
TEST_F(ServerChooser, RemembersItsListAndChoiceAndEndsTheChosenServersSession)
{
    Engine::SettingsStore& settings = Engine::SettingsStore::Instance();
    launcher.Environment.DebugBuild = true;
    launcher.Launch();
    const auto field = [&] { return driver.WaitFor("ServerChooser/Address").Get<Engine::TextField>(); };
    const auto list = [&] { return driver.WaitFor("ServerChooser/Servers").Get<Engine::DropDown>(); };
    const auto logOut = [&] { return driver.WaitFor("ServerChooser/LogOut").Get<Engine::Button>(); };
    const std::vector<std::string> known{"https://play.ionweave.example", "https://backup.ionweave.example",
                                         "https://test.ionweave.example", "https://localhost:7443"};
    EXPECT_EQ(list()->Options(), known);
    driver.Step();
    EXPECT_FALSE(logOut()->Interactable());

    // The game's own server, reached by confirming in the field.
    field()->SetText("");
    field()->Submitted("");
    driver.Tap("Login/Guest");
    WaitForTheMap();
    auto withOwn = known;
    withOwn.push_back("");
    const std::string stored = R"(["https://play.ionweave.example","https://backup.ionweave.example",)"
                               R"("https://test.ionweave.example","https://localhost:7443",""])";
    EXPECT_EQ(settings.GetString("ServerPanel_Servers"), stored);

    launcher.Relaunch();
    EXPECT_EQ(list()->Options(), withOwn);
    EXPECT_EQ(field()->Text(), known[0]);
    driver.Step();
    EXPECT_FALSE(logOut()->Interactable()) << "no session on that server";
    list()->SetValue(1);
    EXPECT_EQ(field()->Text(), known[1]);
    list()->SetValue(4);
    driver.Step();
    ASSERT_TRUE(logOut()->Interactable());
    driver.Tap("ServerChooser/LogOut");
    driver.Step();
    EXPECT_FALSE(logOut()->Interactable());
    EXPECT_FALSE(Login::HaveSavedLoginData());

    list()->SetValue(1);
    field()->Submitted(known[1]);
    driver.Step();
    EXPECT_EQ(settings.GetString("ServerPanel_Servers"), stored);
    EXPECT_EQ(settings.GetInt("ServerPanel_Selected"), 1);
}
}
