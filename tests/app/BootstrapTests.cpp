#include "app/Bootstrap.h"
#include "app/BootstrapLogger.h"
#include "app/BSExtensions.h"
#include "app/CriticalException.h"
#include "app/panels/GameLoadingPanel.h"
#include "app/session/Net.h"
#include "app/ShellData.h"
#include "backend-client/client/ApiClient.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/widgets/TextField.h"
#include "engine/widgets/Widget.h"
#include "model/meta/conditions/CachedConditionPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/IKey.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/LevelProgress.h"
#include "tests/app/RunningGame.h"
#include "tutorial/steps/TutorialProgress.h"
#include "tutorial/TutorialManager.h"
#include "ui/EswitchMode.h"
#include "ui/Refs.h"

#include <unistd.h>

namespace Game
{
// Traces go to the console's output, warnings and errors to its error stream, each line as it was logged.
TEST(BootstrapLogger, WritesEachLineUnchangedToTheStreamOfItsLevel)
{
    BootstrapLogger logger;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    logger.T("a trace: 100%", nullptr);
    logger.W("a warning {0}", nullptr);
    logger.E("an error\nin two lines", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a trace: 100%\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "a warning {0}\nan error\nin two lines\n");
}

// A console whose reader has gone away, as when the game's output was piped into a program that has ended.
TEST(BootstrapLoggerDeathTest, AConsoleThatNobodyReadsDoesNotEndTheGame)
{
    EXPECT_EXIT(
        {
            Bootstrap::SetUp();
            int ends[2];
            if (pipe(ends) != 0 || close(ends[0]) != 0 || dup2(ends[1], STDOUT_FILENO) < 0)
                std::_Exit(2);
            Utility::Log::T("nobody reads this");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
}

using StartUpStages = RunningGame;

// The loading screen names each stage of the start-up as it begins, and hides the line while the player chooses how
// to sign in. Its own waits are on the clock of the world, which a paused game does not stop.
TEST_F(StartUpStages, TheLoadingScreenNamesEachStage)
{
    const auto status = [] { return ShownText("Loading/Status"); };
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
    Bootstrap::Instance->LoadingPanel().SetBusyBar(static_cast<EswitchMode>(2));
    EXPECT_EQ(status(), "Connecting..") << "a switch that is neither on nor off";
    // The game's own server.
    driver.WaitFor("ServerChooser/Address").Get<Engine::TextField>()->SetText("");
    driver.Tap("ServerChooser/Select");
    driver.WaitFor("Login/Guest");
    EXPECT_EQ(status(), "(hidden)");
    driver.Tap("Login/Guest");
    EXPECT_EQ(status(), "Signing in..");
    driver.WaitUntil([&] { return status() == "Warming up the engines.."; }, "the last stage");

    // The welcome greets the player at once, with no fade, and stays over the map until it is sent away.
    const auto& welcome = Engine::Assets::Load<GenericPanelRef>("refs/welcome").GetPanel<WelcomePanel>()->Owner();
    driver.WaitUntil([&] { return welcome.IsActive(); }, "the welcome");
    driver.Step();
    driver.Step();
    EXPECT_EQ(welcome.Get<Engine::AlphaGroup>()->Alpha, 1);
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

// The loading screen holds the start for its first time and the map for its second, both on the clock of the world, so
// that a paused game waits just as long. The greeting comes only when it is asked for, and without it the map waits
// all the same.
TEST_F(StartUpStages, TheLoadingScreenHoldsTheStartAndTheMapForItsTimes)
{
    struct Case
    {
        float Hold;
        float BeforeTheMap;
        bool Welcome;
        float Scale;
    };
    const Case cases[] = {{0.3f, 0.2f, true, 1}, {0.5f, 0.45f, false, 0}};
    const auto status = [] { return ShownText("Loading/Status"); };
    const std::shared_ptr<void> resume(nullptr, [](void*) { Engine::Time::SetScale(1); });
    constexpr float Frame = Drive::Driver::FrameTime;
    for (const Case& test : cases)
    {
        if (&test == cases)
            launcher.Launch();
        else
        {
            launcher.Relaunch();
            driver.Step();
        }
        auto& times = Engine::Assets::Load<LoadingPanelData>("app/start-up");
        const std::shared_ptr<void> restore(
            nullptr, [&, hold = times.commonLoadingTime, after = times.afterWelcomeShowTime](void*) {
                times.commonLoadingTime = hold;
                times.afterWelcomeShowTime = after;
            });
        times.commonLoadingTime = test.Hold;
        times.afterWelcomeShowTime = test.BeforeTheMap;
        times.isShowWelcomePanel = test.Welcome;
        Engine::Time::SetScale(test.Scale);
        driver.Step();
        ASSERT_EQ(status(), "Loading..");

        const double start = Engine::Time::RealNow();
        driver.WaitUntil([&] { return status() != "Loading.."; }, "the end of the hold");
        EXPECT_NEAR(Engine::Time::RealNow() - start, test.Hold, 1.5 * Frame);
        const auto last = [&] { return status() == "Warming up the engines.."; };
        driver.WaitUntil([&] { return last() || !Drive::FindVisible("Login/Guest").empty(); }, "the sign-in");
        if (!last())
            driver.Tap("Login/Guest");
        driver.WaitUntil(last, "the last stage");

        const double lastStage = Engine::Time::RealNow();
        bool greeted = false;
        driver.WaitUntil(
            [&] {
                greeted |= !Drive::FindVisible("Welcome/Continue").empty();
                return Drive::FindVisible("Loading/Logo").empty();
            },
            "the map");
        EXPECT_NEAR(Engine::Time::RealNow() - lastStage, test.BeforeTheMap, 1.5 * Frame) << test.Welcome;
        EXPECT_EQ(greeted, test.Welcome);
    }
}

// The choice of fit is read as it was stored, even beyond the fits there are; the late handlers of a new user hear of
// it after all the others; and a pause is held only by the two switches.
TEST_F(StartUpStages, TheRootKeepsTheStoredFitTheOrderOfUpdatesAndItsPause)
{
    std::filesystem::create_directories(launcher.Environment.DataFolder);
    std::ofstream(DataFile("settings.json")) << R"({"Integers": {"User_SelectedFit": 7}})";
    SignIn();
    EXPECT_EQ(BSExtensions::SelectedFit(), 7);

    Bootstrap& root = *Bootstrap::Instance;
    std::vector<std::string> heard;
    root.UserUpdatedLate.Subscribe([&](const GameEngine::UserUpdateEventArgs&) { heard.push_back("late"); });
    root.UserUpdated.Subscribe([&](const GameEngine::UserUpdateEventArgs&) { heard.push_back("first"); });
    root.NotifyUserUpdated({Login::User});
    EXPECT_THAT(heard, testing::ElementsAre("first", "late"));
    // Answers remembered about the last player are asked anew of the next.
    GameEngine::CachedConditionPrototype::SetUseCache(true);
    const std::shared_ptr<void> uncached(nullptr,
                                         [](void*) { GameEngine::CachedConditionPrototype::SetUseCache(false); });
    const auto condition = GameEngine::Database::Get<GameEngine::ConditionPrototype>("conditions/level-2");
    ASSERT_FALSE(condition->IsMet(*Login::User));
    Login::User = std::make_shared<GameEngine::User>(*Login::User);
    GameEngine::Add(Login::User->Levels, std::make_shared<GameEngine::LevelProgress>(GameEngine::LevelProgress{
                                             {"episodes/shattered-lane", "lane-2"}, true, true}));
    ASSERT_FALSE(condition->IsMet(*Login::User)) << "remembered";
    root.NotifyUserUpdated({Login::User});
    EXPECT_TRUE(condition->IsMet(*Login::User));

    root.SetPause(EswitchMode::On);
    driver.Step();
    EXPECT_EQ(Engine::Time::Scale(), 0);
    root.SetPause(static_cast<EswitchMode>(2));
    driver.Step();
    EXPECT_EQ(Engine::Time::Scale(), 0);
    root.SetPause(EswitchMode::Off);
    driver.Step();
    EXPECT_EQ(Engine::Time::Scale(), 1);
}

// The loading screen fades in the time the others take to hide and out in the time they take to show; at once, it
// calls nobody.
TEST_F(StartUpStages, TheLoadingScreenFadesInItsOwnTimes)
{
    SignIn();
    GameLoadingPanel& loading = Bootstrap::Instance->LoadingPanel();
    bool called = false;
    loading.SetVisible(true, [&] { called = true; }, true);
    driver.Sleep(0.5f);
    EXPECT_FALSE(called);
    for (const auto& [visible, seconds] : {std::pair{false, 0.2}, {true, 0.15}})
    {
        const double start = Engine::Time::Now();
        bool faded = false;
        loading.SetVisible(visible, [&] { faded = true; }, false);
        driver.WaitUntil([&] { return faded; }, "the fade");
        EXPECT_NEAR(Engine::Time::Now() - start, seconds, 0.02) << visible;
    }

    // A change stops the one still running, which then never ends.
    bool shown = false;
    loading.SetVisible(true, [&] { shown = true; }, false);
    driver.Sleep(0.05f);
    loading.SetVisible(false, {}, true);
    driver.Sleep(0.5f);
    EXPECT_FALSE(shown);
    EXPECT_THAT(Drive::FindVisible("Loading/Logo"), testing::IsEmpty());
}

// When the window loses the focus the player may be about to close the game, so the tutorial's progress is saved with
// the settings. Getting the focus back saves nothing.
TEST_F(StartUpStages, LosingTheFocusAlsoSavesTheTutorialAndGettingItBackSavesNothing)
{
    using Kind = Engine::InputEvent::Kind;
    launcher.WithTutorial = true;
    SignIn();
    TutorialManager& tutorial = *TutorialManager::Instance;
    driver.WaitUntil([&] { return tutorial.IsRunning(); }, "a step");
    const std::string step = tutorial.ActiveStep().name;
    BSExtensions::SELECTED_FIT_PROVIDER.SetSelectedFit(3);
    const_cast<TutorialProgress&>(*tutorial.Progress()).SetStepProgress(step, true, true);

    Engine::Input::Push({.Type = Kind::FocusGained});
    driver.Sleep(0.5f);
    EXPECT_THAT(Contents("settings.json"), testing::Not(testing::HasSubstr("User_SelectedFit")));

    Engine::Input::Push({.Type = Kind::FocusLost});
    driver.Sleep(0.5f);
    EXPECT_THAT(Await(Net::Instance().UserProfileApi->ApiUserProfileGetTutorialDataGetAsync())->Data.value_or(""),
                testing::HasSubstr("\"" + step + "\":true"));
}

// Closing the window sends the tutorial's progress on its way, and the game takes up the answer before it ends, also
// when the token ran out while the game stood open and the save must wait for new ones.
TEST_F(StartUpStages, ClosingTheWindowAfterTheTokenRanOutStillSavesTheTutorial)
{
    launcher.WithTutorial = true;
    launcher.Environment.ServerOptions.insert(launcher.Environment.ServerOptions.end(), {"--token-lifetime", "60"});
    SignIn();
    TutorialManager& tutorial = *TutorialManager::Instance;
    driver.WaitUntil([&] { return tutorial.IsRunning(); }, "a step");
    const std::string step = tutorial.ActiveStep().name;
    const_cast<TutorialProgress&>(*tutorial.Progress()).SetStepProgress(step, true, true);
    launcher.Pass(Utility::TimeSpan::FromSeconds(120));

    launcher.Quit(driver);
    launcher.Launch();
    WaitForTheMap();
    EXPECT_THAT(Await(Net::Instance().UserProfileApi->ApiUserProfileGetTutorialDataGetAsync())->Data.value_or(""),
                testing::HasSubstr("\"" + step + "\":true"));
}

// A restart of the game, unlike the focus going, keeps only the settings: the tutorial is not saved on the way out.
TEST_F(StartUpStages, ARestartSavesTheSettingsButNotTheTutorial)
{
    launcher.WithTutorial = true;
    SignIn();
    TutorialManager& tutorial = *TutorialManager::Instance;
    driver.WaitUntil([&] { return tutorial.IsRunning(); }, "a step");
    const std::string step = tutorial.ActiveStep().name;
    BSExtensions::SELECTED_FIT_PROVIDER.SetSelectedFit(3);
    const_cast<TutorialProgress&>(*tutorial.Progress()).SetStepProgress(step, true, true);

    CriticalException("Lost the thread");
    driver.Tap("text:Ok, Restart Game");
    WaitForTheMap();
    EXPECT_THAT(Contents("settings.json"), testing::HasSubstr(R"("User_SelectedFit": 3)"));
    EXPECT_THAT(Await(Net::Instance().UserProfileApi->ApiUserProfileGetTutorialDataGetAsync())->Data.value_or(""),
                testing::Not(testing::HasSubstr("\"" + step + "\":true")));
}

// A screen that content names but that no scene holds would leave whatever opens it dead: the navigator switches to a
// reference that no panel has taken. Every one that is loaded has its panel once the map shows.
TEST_F(StartUpStages, EveryScreenThatIsNamedIsThereOnceTheMapShows)
{
    SignIn();
    std::vector<std::string> missing;
    for (const Engine::Asset* asset : Engine::Assets::Loaded())
        if (const auto* screen = dynamic_cast<const GenericPanelRef*>(asset); screen && !screen->Value)
            missing.push_back(screen->Path());
    EXPECT_THAT(missing, testing::IsEmpty())
        << "list each screen in content/scenes/main.yaml, or in a list of screens that it names";
}
}
