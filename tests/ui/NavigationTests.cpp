#include "tests/ui/InterfaceTest.h"

namespace Game
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;
using Navigation = InterfaceTest;

TEST_F(Navigation, BackRetracesTheHistoryWithEachScreensBars)
{
    for (const char* tab : {"Map", "Shop", "Shop", "Boxes"})
        Go(tab);
    EXPECT_THAT(History(), ElementsAre("Map", "Shop", "Boxes"));
    EXPECT_THAT(VisibleScreens(), ElementsAre("Boxes"));

    Go("Back");
    EXPECT_THAT(History(), ElementsAre("Map", "Shop"));
    EXPECT_THAT(VisibleScreens(), ElementsAre("Shop"));
    EXPECT_EQ(The<PlainHud>("Tabs").Shown, HudDisplayType::Top);
    EXPECT_EQ(The<PlainPanel>("Shop").PreviousPanelRef, RefOf("Boxes"));

    for (int times = 0; times < 3; ++times)
        Go("Back");
    EXPECT_THAT(VisibleScreens(), IsEmpty());
    EXPECT_FALSE(lastRequest->Result());
}

// Closing an overlay over a screen that never went away: the screen below takes over without being shown again.
TEST_F(Navigation, ABackThatSkipsTheShowStillHandsOverTheScreenAndItsBars)
{
    Go("Map");
    Go("Shop");
    PlainPanel& map = The<PlainPanel>("Map");
    map.PreviousPanelRef = {};

    const auto request = Navigator().Back(nullptr, {.NewShow = ExecutionType::NotExecute});
    driver.WaitUntil([&] { return request.IsDone(); }, "the back to end");

    EXPECT_EQ(request.Result().Get(), &map);
    EXPECT_EQ(Navigator().ActivePanel(), RefOf("Map"));
    EXPECT_EQ(The<PlainHud>("Tabs").Shown, HudDisplayType::All);
    EXPECT_THAT(VisibleScreens(), IsEmpty());
    EXPECT_FALSE(map.PreviousPanelRef);
    EXPECT_THAT(History(), ElementsAre("Map"));
}

TEST_F(Navigation, RulesRewriteARequestAndMayAddRulesWhileTheyRun)
{
    NavigationData& rules = Navigator().NavigationData();
    std::vector<std::string> ran;
    rules.AddHideRule(RefOf("Map"), [&](RuleContext& request) {
        ran.push_back("hide map");
        request.Args.PrevHide = ExecutionType::NotExecute;
    });
    rules.AddShowRule(RefOf("Shop"), [&](RuleContext& request) {
        ran.push_back("show shop");
        request.EventArgs.NewPanelRef = RefOf("Boxes");
        rules.AddShowRule(RefOf("Shop"), [&](RuleContext& same) { same.Args.ClearHistory = true; });
    });

    Go("Map");
    Go("Shop");

    EXPECT_THAT(ran, ElementsAre("hide map", "show shop"));
    EXPECT_THAT(VisibleScreens(), ElementsAre("Boxes", "Map"));
    EXPECT_THAT(History(), ElementsAre("Boxes"));
}

TEST_F(Navigation, ATapDuringANavigationFailsAndLeavesItAlone)
{
    driver.Tap("MapTab");
    driver.Tap("ShopTab");
    EXPECT_THROW(lastRequest->Result(), NavigationException);

    driver.Sleep(1);
    EXPECT_THAT(History(), ElementsAre("Map"));
    Go("Shop");
    EXPECT_THAT(VisibleScreens(), ElementsAre("Shop"));
}

TEST_F(Navigation, ARuleThatFailsEndsItsRequestAndLeavesTheNavigatorFree)
{
    Navigator().NavigationData().AddShowRule(RefOf("Boxes"), [](RuleContext&) { throw Utility::Exception("refused"); });
    Go("Boxes");
    EXPECT_THROW(lastRequest->Result(), Utility::Exception);
    EXPECT_FALSE(Navigator().IsBusy());

    Go("Map");
    EXPECT_THAT(VisibleScreens(), ElementsAre("Map"));
}

TEST_F(Navigation, AScreenTakesTapsOnlyWhileFullyShown)
{
    driver.Tap("MapTab");
    driver.WaitFor("Map");
    EXPECT_FALSE(TakesATap("Map"));
    driver.Sleep(1);
    EXPECT_TRUE(TakesATap("Map"));

    driver.Tap("BackTab");
    EXPECT_FALSE(TakesATap("Map"));
    EXPECT_THAT(VisibleScreens(), ElementsAre("Map"));
}

TEST_F(Navigation, TellsTheStartOfEverySwitchAndItsEndUnlessSilenced)
{
    std::vector<std::string> told;
    const auto tell = [&](const char* what) {
        return [&told, what](NavigationManager&, const NavigationEventArgs& args) {
            told.push_back(std::string(what) + " " + (args.NewPanelRef ? args.NewPanelRef->Value->Owner().Name : "-"));
        };
    };
    Navigator().NavigationStarted.Subscribe(tell("start"));
    Navigator().NavigationCompleted.Subscribe(tell("end"));
    const auto wait = [&](const Engine::Task<Engine::Ref<BasePanel>>& task) {
        driver.WaitUntil([&] { return task.IsDone(); }, "the navigation to end");
        return task.Result();
    };

    Go("Map");
    const auto silent = Navigator().Navigate(nullptr, RefOf("Shop"), {.Notify = ExecutionType::NotExecute});
    // The screen that is still active is given back at once, busy as the navigator is.
    const auto same = Navigator().Navigate(nullptr, RefOf("Map"));
    ASSERT_TRUE(same.IsDone());
    EXPECT_EQ(same.Result().Get(), &The<PlainPanel>("Map"));
    wait(silent);

    // Leaving every screen keeps the bars as they are and still leaves its mark in the history.
    The<PlainHud>("Tabs").Shown = HudDisplayType::Unspecified;
    EXPECT_FALSE(wait(Navigator().Navigate(nullptr, {})));
    EXPECT_EQ(The<PlainHud>("Tabs").Shown, HudDisplayType::Unspecified);
    EXPECT_THAT(VisibleScreens(), IsEmpty());
    ASSERT_EQ(Navigator().History().size(), 3);
    EXPECT_FALSE(Navigator().History().back());

    bool tutorialTalks = true;
    NavigationManager::IsWaitTutorial = [&] { return tutorialTalks; };
    const auto held = Navigator().Navigate(nullptr, RefOf("Boxes"));
    driver.Sleep(1);
    EXPECT_FALSE(held.IsDone());
    EXPECT_THAT(VisibleScreens(), IsEmpty());
    tutorialTalks = false;
    wait(held);
    NavigationManager::IsWaitTutorial = nullptr;
    EXPECT_THAT(VisibleScreens(), ElementsAre("Boxes"));

    EXPECT_THAT(told,
                ElementsAre("start Map", "end Map", "start Shop", "start -", "end -", "start Boxes", "end Boxes"));
}

TEST_F(Navigation, OfTwoRequestsToAPanelTheNewerWinsAndBothEnd)
{
    PlainPanel& map = The<PlainPanel>("Map");
    for (const bool visible : {false, true})
    {
        const auto older = map.SetVisible(!visible), newer = map.SetVisible(visible);
        driver.Sleep(1);
        EXPECT_TRUE(older.IsDone() && newer.IsDone());
        EXPECT_EQ(map.Owner().IsActive(), visible);
        // A show still in its first moment must not go on to fade in over the newer hide.
        const auto& group = *map.Owner().Get<Engine::AlphaGroup>();
        EXPECT_EQ(group.Interactable, visible);
        EXPECT_FLOAT_EQ(group.Alpha, visible ? 1.f : 0.f);
    }
}
}
}
