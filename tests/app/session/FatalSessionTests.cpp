#include "app/BSExtensions.h"
#include "app/CriticalException.h"
#include "app/Environment.h"
#include "app/Messages.h"
#include "app/session/Net.h"
#include "app/ShellData.h"
#include "engine/assets/Assets.h"
#include "engine/platform/SettingsStore.h"
#include "tests/app/session/Session.h"
#include "tests/server/Sandbox.h"
#include "tests/utility/LineCollector.h"

namespace Game
{
// Support reads the copied report by its headings, so their order and the padded context titles are fixed.
TEST_F(Session, TheCrashReportKeepsItsSectionsAndContextInOrder)
{
    SignIn();
    const std::string report = *CriticalException::GenerateReport(std::runtime_error("boom"));
    const std::string lines[] = {"-----MESSAGE-----\nboom\n\n-----STACK TRACE-----\n",
                                 "\n\n-----CONTEXT-----\nVersion        : " +
                                     Bootstrap::Instance->AppVersions->DisplayVersion,
                                 "\nPlatform       : Linux",
                                 "\nServerUrl      : " + *Net::Instance().Configuration->BasePath,
                                 "\nServerTime     : ",
                                 "\nAppTime        : ",
                                 "\nCurrentPanel   : Map\n\n-----ACCOUNT-----\n{\"id\":\"" + *Login::Account()->Id,
                                 "\"isGuest\":true,\"roles\":[\"Basic\"],",
                                 "}\n\n-----PROFILE-----\n{"};
    std::size_t at = 0;
    for (const std::string& line : lines)
    {
        const std::size_t found = report.find(line, at);
        ASSERT_NE(found, std::string::npos) << "after " << at << ": " << line;
        at = found + line.size();
    }
    EXPECT_TRUE(report.starts_with(lines[0]) && report.ends_with("}\n\n"));
}

// A report made while the game is still loading has no server, account or player to name yet.
TEST_F(Session, ACrashReportBeforeTheConnectionLeavesItsPartsEmpty)
{
    launcher.Launch();
    driver.Step();
    const auto report = CriticalException::GenerateReport(std::runtime_error("early"));
    ASSERT_TRUE(report);
    EXPECT_THAT(*report, testing::HasSubstr("\nServerUrl      : \n"));
    EXPECT_THAT(*report, testing::HasSubstr("\nCurrentPanel   : Loading\n"));
    EXPECT_THAT(*report, testing::HasSubstr("-----ACCOUNT-----\nnull\n\n-----PROFILE-----\nnull\n\n"));
}

TEST_F(Session, ASceneWithoutItsBackdropIsFatalRatherThanBlank)
{
    // The template as an emptied file leaves it.
    const std::string backdrop = "battle/backdrop/backdrop";
    const std::string shipped = Server::ReadFile(Engine::Assets::Folder() / (backdrop + ".yaml"));
    const std::shared_ptr<void> restore(nullptr, [&](void*) { Engine::Assets::SetDocument(backdrop, shipped); });
    Engine::Assets::SetDocument(backdrop, "{}");
    driver.AllowError("Error in initialization");

    launcher.Launch();

    EXPECT_EQ(FatalMessage(), "The backdrop of battle/backdrop/data/ref is not set");
}

TEST_F(Session, ATemplateFirstBuiltDeepInAScreenIsFatalRatherThanHalfShown)
{
    // The hangar builds the ship's weapons, and no earlier screen needs them.
    const std::string weapon = "battle/weapons/ember-cannon";
    const std::string shipped = Server::ReadFile(Engine::Assets::Folder() / (weapon + ".yaml"));
    const std::shared_ptr<void> restore(nullptr, [&](void*) { Engine::Assets::SetDocument(weapon, shipped); });
    std::string damaged = shipped;
    damaged.replace(damaged.find("  Barrel:"), 9, "  Barel:");
    Engine::Assets::SetDocument(weapon, damaged);
    driver.AllowError("there is no object Barel");

    SignIn();
    driver.Tap("Level 1");

    EXPECT_EQ(FatalMessage(), weapon + ".yaml:5: ember-cannon: there is no object Barel to override");
}

TEST_F(Session, AFatalErrorWaitsForAnOpenMessageUnlessItIsHandled)
{
    // One raised before the game started has no game to restart.
    CriticalException("before the run");
    SignIn();
    driver.Sleep(2);
    EXPECT_TRUE(Drive::FindVisible("text:Critical Error").empty());

    BSExtensions::Run(MessagePanel::MessageOptions::Simple("News", "", "Fine"));
    CriticalException("handled").SetHandled();
    EXPECT_THROW(BSExtensions::ThrowIfError(WebClient::GenericGameplayResponse({}, false, "why"), "First"),
                 CriticalException);
    EXPECT_THROW(BSExtensions::ThrowIfError(nullptr, "Second"), CriticalException);
    driver.Sleep(2);
    driver.Tap("text:Fine");

    EXPECT_EQ(FatalMessage(), "First: why");
    driver.Tap("text:Ok, Restart Game");
    WaitForTheMap();
    driver.Sleep(2);
    EXPECT_FALSE(Bootstrap::Instance->MessagePanel().IsRunningMessage());
}

// When the root goes, the start-up ends where it next asks for its token: after the loading screen's pause has run
// its full length, or at once in the wait of the server chooser (which then stores nothing) or the login panel. No
// root is left to show a fatal dialog on.
TEST_F(Session, ARootDestroyedDuringTheStartUpEndsItWithoutADialog)
{
    const struct
    {
        const char* waitingFor; // none: the loading screen's pause
        bool debugBuild;
    } cases[] = {{nullptr, false}, {"ServerChooser/Select", true}, {"Login/Guest", false}};
    std::vector<std::string> logged;
    const auto collector = std::make_shared<Utility::LineCollector>(logged);
    Utility::Log::LOGGERS.push_back(collector);
    // The game adds a sink of its own at its first launch.
    const std::shared_ptr<void> unhook(nullptr, [&](void*) { std::erase(Utility::Log::LOGGERS, collector); });
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.waitingFor ? c.waitingFor : "the loading screen's pause");
        logged.clear();
        Engine::SettingsStore::Instance().Remove("ServerPanel_Servers");
        launcher.Environment.DebugBuild = c.debugBuild;
        launcher.Launch();
        c.waitingFor ? static_cast<void>(driver.WaitFor(c.waitingFor)) : driver.Sleep(0.05f);
        Bootstrap::Instance->Owner().Destroy();
        if (!c.waitingFor)
            driver.Sleep(0.1f); // a failure logged here would fail the step
        driver.AllowError("Error in initialization The operation was canceled.");
        driver.Sleep(3);
        EXPECT_TRUE(Drive::FindVisible("text:Critical Error").empty());
        EXPECT_FALSE(Bootstrap::Instance);
        EXPECT_FALSE(Engine::SettingsStore::Instance().Has("ServerPanel_Servers"));
        EXPECT_THAT(logged, testing::Contains("Error in initialization The operation was canceled."));
    }
}
}
