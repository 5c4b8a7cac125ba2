#include "app/Environment.h"
#include "app/services/AdsManager.h"
#include "app/services/Metrics.h"
#include "app/session/Login.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Scene.h"
#include "tests/app/services/Services.h"
#include "ui/Refs.h"

namespace Game
{
using namespace GameEngine;

// The real ad unit pays, so a developer, a tester or an account that is not known never sees it.
TEST_F(Services, TheRealAdUnitIsOnlyForAReleaseBuildAndAnAccountThatWantsNoTestAds)
{
    SignIn();
    const std::shared_ptr<void> restore(nullptr, [](void*) {
        Environment::Current().DebugBuild = false;
        AdsManager::_ONLY_TEST_ADS = false;
    });
    struct Case
    {
        std::string Real;
        bool DebugBuild, OnlyTestAds;
        std::optional<bool> IsTestAds; // none: no settings
        std::string Loaded;
    };
    const Case cases[] = {{"real", false, false, false, "real"},        {"real", false, false, true, "test"},
                          {"real", false, false, std::nullopt, "test"}, {"real", true, false, false, "test"},
                          {"real", false, true, false, "test"},         {"", false, false, false, "test"}};
    for (const Case& test : cases)
    {
        Environment::Current().DebugBuild = test.DebugBuild;
        AdsManager::_ONLY_TEST_ADS = test.OnlyTestAds;
        Login::LoginData->Account->Settings =
            test.IsTestAds ? WebClient::Nullable(WebClient::UserAccountSettings{.IsTestAds = *test.IsTestAds})
                           : nullptr;
        EXPECT_EQ(AdsManager::Ids("test", test.Real).GetVideoId(), test.Loaded)
            << test.Real << test.DebugBuild << test.OnlyTestAds << test.IsTestAds.value_or(-1);
    }
    Login::LoginData = nullptr;
    EXPECT_EQ(AdsManager::Ids("test", "real").GetVideoId(), "test") << "without a session";
}

TEST_F(Services, AVideoEarnsItsRewardOnlyWhenTheNetworkSaysSo)
{
    using enum AdEvent::Kind;
    const auto network = std::make_shared<ScriptedAdNetwork>();
    const auto desktop = OnThePhoneWith(network);
    SignIn();
    EXPECT_EQ(network->Alive, 3);

    const std::pair<std::vector<AdEvent>, Result> cases[] = {
        {{{Opening}, {Closed}, {EarnedReward}}, Result::GetSucceded()},
        {{{Opening}, {Closed}}, Result::GetCanceled()},
        {{{FailedToShow, "no"}}, Result::GetError("Failed to show: no")},
        {{}, Result::GetError("Failed to show: UNKNOWN REASON")},
    };
    for (const auto& [events, expected] : cases)
    {
        network->WhenShown = events;
        const auto show = AdsManager::TryShowVideoAdAsync();
        EXPECT_EQ(AdsManager::TryShowVideoAdAsync().Result().Error, "Dublicate execution");
        const Result result = Await(show);
        EXPECT_EQ(result.Type, expected.Type);
        EXPECT_EQ(result.Error, expected.Error);
        driver.Sleep(0.5f);
    }
    EXPECT_EQ(network->Alive, 1) << "an ad that fails is not replaced";

    AdsManager::Init({});
    AdsManager::Init({});
    driver.Sleep(0.5f);
    EXPECT_EQ(network->Alive, 3);
}

// The network has five seconds to open a video, and after it closes half a second more to grant the reward. Money
// earned by an impression is reported as it comes.
TEST_F(Services, AVideoWaitsForTheNetworkWithinItsTimes)
{
    using enum AdEvent::Kind;
    const auto network = std::make_shared<ScriptedAdNetwork>();
    const auto desktop = OnThePhoneWith(network);
    SignIn();
    const auto events = std::make_shared<EventList>();
    Metrics::Instance->_eventLoggers = {events};

    struct Case
    {
        float OpensAfter, RewardAfterClosing;
        ResultType Expected;
    };
    for (const Case& test : {Case{4.7f, 0.4f, ResultType::Succeded}, Case{0.1f, 0.6f, ResultType::Canceled}})
    {
        network->WhenShown = {};
        const auto show = AdsManager::TryShowVideoAdAsync();
        driver.Sleep(test.OpensAfter);
        ASSERT_FALSE(show.IsDone());
        network->Shown({Opening});
        network->Shown({Paid, "", 12'000, "EUR", "Precise"});
        network->Shown({Closed});
        driver.Sleep(test.RewardAfterClosing);
        network->Shown({EarnedReward});
        EXPECT_EQ(Await(show).Type, test.Expected) << test.OpensAfter;
    }
    EXPECT_THAT(events->Lines, testing::Each("paid_ad af_revenue=0.012 af_currency=EUR ad_precission_type=Precise"));
    EXPECT_EQ(events->Lines.size(), 2u);

    // One that never opens is given up five seconds after it was shown.
    network->WhenShown = {};
    const auto silent = AdsManager::TryShowVideoAdAsync();
    driver.Sleep(4.9f);
    EXPECT_FALSE(silent.IsDone());
    driver.Sleep(0.2f);
    ASSERT_TRUE(silent.IsDone());
    EXPECT_EQ(silent.Result().Error, "Failed to show: UNKNOWN REASON");

    // The pool is emptied all the same.
    network->DestroyFails = true;
    driver.AllowError("Error destroying ad already gone");
    const LevelledLog log;
    AdsManager::Init({});
    network->DestroyFails = false;
    EXPECT_THAT(log.Lines(), testing::Contains("E Error destroying ad already gone"));
    driver.Sleep(0.5f);
    EXPECT_EQ(network->Alive, 3);
}

// A video that its caller gives up on, or that finds no ad loaded within five seconds, ends in a cancelled task. An
// ad that it took is gone for good: no replacement is loaded, the cover lifts, and the next video may start.
TEST_F(Services, AVideoGivenUpOnLeavesNoAdAndNoCoverBehind)
{
    using enum AdEvent::Kind;
    const auto network = std::make_shared<ScriptedAdNetwork>();
    const auto desktop = OnThePhoneWith(network);
    bool launched = false;
    const auto startAgain = [&] {
        if (!std::exchange(launched, true))
            return SignIn();
        launcher.Relaunch();
        WaitForTheMap();
    };

    for (const bool callerGivesUp : {true, false})
    {
        SCOPED_TRACE(callerGivesUp ? "the caller gives up" : "no ad loads");
        network->Loads = callerGivesUp;
        startAgain();
        const int alive = network->Alive;
        network->WhenShown = {{Opening}};
        Engine::CancellationSource caller;
        const auto show = AdsManager::TryShowVideoAdAsync(caller.Token());
        driver.Sleep(4.8f);
        EXPECT_FALSE(Drive::FindVisible("Fade").empty());
        ASSERT_FALSE(show.IsDone());
        if (callerGivesUp)
            caller.Cancel();
        driver.Sleep(0.5f);
        ASSERT_TRUE(show.IsDone());
        EXPECT_THROW(show.Result(), Engine::OperationCanceledException);
        EXPECT_EQ(network->Alive, alive - (callerGivesUp ? 1 : 0));
        EXPECT_TRUE(Drive::FindVisible("Fade").empty());
    }

    network->Loads = true;
    startAgain();
    network->WhenShown = {{Opening}, {Closed}, {EarnedReward}};
    EXPECT_EQ(Await(AdsManager::TryShowVideoAdAsync()).Type, ResultType::Succeded);
}

// A restart of the game empties the pool, but the video on screen is no part of it: it plays on, gives its outcome and
// is destroyed only then.
TEST_F(Services, AVideoOnScreenOutlivesARestartOfTheService)
{
    using enum AdEvent::Kind;
    const auto [network, phone, show] = StartAVideo();
    AdsManager::Init(&Engine::Assets::Load<GenericPanelRef>("refs/fade"));
    driver.Sleep(0.5f);
    EXPECT_EQ(network->Alive, 4) << "a full pool, and the video";

    network->Shown({Closed});
    network->Shown({EarnedReward});
    EXPECT_EQ(Await(show).Type, ResultType::Succeded);
    EXPECT_EQ(network->Alive, 3);
}

// After a restart of the service another video may start, and the end of the one from before the restart neither
// lifts its cover nor lets a third start beside it.
TEST_F(Services, AVideoFromBeforeARestartEndsWithoutDisturbingTheNextOne)
{
    using enum AdEvent::Kind;
    auto [network, phone, first] = StartAVideo();
    const auto firstShown = network->Shown;
    AdsManager::Init(&Engine::Assets::Load<GenericPanelRef>("refs/fade"));
    driver.Sleep(0.5f);
    const auto second = AdsManager::TryShowVideoAdAsync();
    driver.Sleep(0.5f);
    ASSERT_FALSE(second.IsDone());

    firstShown({Closed});
    firstShown({EarnedReward});
    EXPECT_EQ(Await(first).Type, ResultType::Succeded);
    driver.Sleep(0.5f);
    EXPECT_FALSE(Drive::FindVisible("Fade").empty()) << "the second video is still on";
    const Result third = Await(AdsManager::TryShowVideoAdAsync());
    EXPECT_EQ(third.Error, "Dublicate execution");

    network->Shown({Closed});
    network->Shown({EarnedReward});
    EXPECT_EQ(Await(second).Type, ResultType::Succeded);
    driver.Sleep(0.5f);
    EXPECT_TRUE(Drive::FindVisible("Fade").empty());
}

// A restart of the game ends the show where it waits; the video goes with it and the next show is free to run.
TEST_F(Services, AVideoOnScreenWhenTheGameRestartsGoesWithTheShow)
{
    using enum AdEvent::Kind;
    const auto [network, phone, show] = StartAVideo();
    Engine::Scene::Reload();
    WaitForTheMap();
    EXPECT_TRUE(show.IsDone());
    EXPECT_EQ(network->Alive, 3) << "a full pool, and no video";

    network->WhenShown = {{Opening}, {Closed}, {EarnedReward}};
    EXPECT_EQ(Await(AdsManager::TryShowVideoAdAsync()).Type, ResultType::Succeded);
}

// A failed load is not tried again on its own, but a video asked for with an empty pool loads one.
TEST_F(Services, AVideoAskedForWithAnEmptyPoolLoadsOne)
{
    using enum AdEvent::Kind;
    const auto network = std::make_shared<ScriptedAdNetwork>();
    network->Loads = false;
    network->LoadError = "no fill";
    const auto phone = OnThePhoneWith(network);
    SignIn();
    network->Loads = true;
    network->WhenShown = {{Opening}, {Closed}, {EarnedReward}};
    EXPECT_EQ(Await(AdsManager::TryShowVideoAdAsync()).Type, ResultType::Succeded);
}

// A pool whose every load failed says why the last one did, and without a network there is nothing to show.
TEST_F(Services, AVideoThatCannotBeShownSaysWhy)
{
    const auto network = std::make_shared<ScriptedAdNetwork>();
    network->Loads = false;
    network->LoadError = "no fill";
    const auto phone = OnThePhoneWith(network);
    SignIn();
    for (const std::string expected : {"Ad failed to load: no fill", "Not available on this platform"})
    {
        const Result result = Await(AdsManager::TryShowVideoAdAsync());
        EXPECT_EQ(result.Type, ResultType::Error);
        EXPECT_EQ(result.Error, expected);
        EXPECT_TRUE(Drive::FindVisible("Fade").empty());

        Environment::Current().Platform = RuntimePlatform::Linux;
        AdsManager::Reset();
        launcher.Relaunch();
        WaitForTheMap();
    }
}
}
