#include "app/Bootstrap.h"
#include "app/ShellData.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Time.h"
#include "engine/widgets/TextField.h"
#include "tests/app/RunningGame.h"

namespace Game
{
using StartUpStages = RunningGame;

// The loading screen names each stage of the start-up as it begins, and hides the line while the player chooses how
// to sign in. Its own waits are on the clock of the world, which a paused game does not stop.
TEST_F(StartUpStages, TheLoadingScreenNamesEachStage)
{
    const auto status = [] {
        const auto shown = Drive::FindVisible("Loading/Status");
        return shown.empty() ? std::string("(hidden)") : Drive::TextWithin(*shown.front());
    };
    launcher.Environment.DebugBuild = true;
    launcher.WithWelcome = true;
    launcher.Launch();
    driver.Step();
    EXPECT_EQ(status(), "Loading..");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Loading/Version")),
              "Version: " + Bootstrap::Instance->AppVersions->DisplayVersion);

    Engine::Time::SetScale(0);
    const std::shared_ptr<void> resume(nullptr, [](void*) { Engine::Time::SetScale(1); });
    driver.WaitFor("ServerChooser/Select");
    Engine::Time::SetScale(1);
    EXPECT_EQ(status(), "Connecting..");
    // The game's own server.
    driver.WaitFor("ServerChooser/Address").Get<Engine::TextField>()->SetText("");
    driver.Tap("ServerChooser/Select");
    driver.WaitFor("Login/Guest");
    EXPECT_EQ(status(), "(hidden)");
    driver.Tap("Login/Guest");
    EXPECT_EQ(status(), "Signing in..");
    driver.WaitUntil([&] { return status() == "Warming up the engines.."; }, "the last stage");

    // The welcome greets the player over the map until it is sent away.
    WaitForTheMap();
    driver.WaitFor("Welcome/Continue");
    driver.Tap("Welcome/Continue");
    EXPECT_TRUE(Drive::FindVisible("Welcome/Continue").empty());

    // A start-up that fails leaves its stage on the screen.
    Environment::Current().DebugBuild = false;
    launcher.Relaunch();
    Engine::Assets::Load<AppVersions>("app/versions").API_Version = "0";
    driver.AllowError("Error in initialization Version missmatch");
    FatalMessage();
    EXPECT_EQ(status(), "Checking the version..");
}
}
