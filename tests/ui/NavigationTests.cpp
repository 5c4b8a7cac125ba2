#include "tests/ui/InterfaceTest.h"

#include "engine/assets/ContentFields.h"
#include "engine/scene/Time.h"
#include "ui/dialogs/MessagePanel.h"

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

// The history and the end of a switch follow what the rules left, not what the caller asked.
TEST_F(Navigation, ARuleMayMakeARequestABackOrSilenceItsEnd)
{
    int ended = 0;
    Navigator().NavigationCompleted.Subscribe([&](auto&, auto&) { ++ended; });
    Navigator().NavigationData().AddShowRule(RefOf("Shop"), [](RuleContext& request) { request.IsBack = true; });
    Navigator().NavigationData().AddShowRule(
        RefOf("Boxes"), [](RuleContext& request) { request.Args.Notify = ExecutionType::NotExecute; });
    Go("Map");
    Go("Shop");
    EXPECT_THAT(History(), ElementsAre("Map"));
    EXPECT_EQ(Navigator().ActivePanel(), RefOf("Shop"));
    EXPECT_EQ(ended, 2);
    Go("Boxes");
    EXPECT_THAT(History(), ElementsAre("Map", "Boxes"));
    EXPECT_EQ(ended, 2);
}

// A screen's own rule may keep it from showing, whatever the caller asked: it becomes the active screen unseen, with
// its bars, and records no screen before it.
TEST_F(Navigation, ARuleMayKeepItsScreenFromShowing)
{
    Navigator().NavigationData().AddShowRule(RefOf("Shop"), [](RuleContext& request) {
        request.Args.NewShow = ExecutionType::NotExecute;
        request.EventArgs.NewPanelRef->Value->HudDisplayType = HudDisplayType::Bot;
    });
    Go("Map");
    Go("Shop");
    EXPECT_EQ(Navigator().ActivePanel(), RefOf("Shop"));
    EXPECT_THAT(VisibleScreens(), IsEmpty());
    EXPECT_EQ(The<PlainHud>("Tabs").Shown, HudDisplayType::Bot);
    EXPECT_FALSE(The<PlainPanel>("Shop").PreviousPanelRef);
    EXPECT_THAT(History(), ElementsAre("Map", "Shop"));
}

// A back records nothing, so one that clears the history leaves it empty.
TEST_F(Navigation, ABackThatClearsTheHistoryLeavesNoEntry)
{
    Go("Map");
    Go("Shop");
    const auto request = Navigator().Back(nullptr, {.ClearHistory = true});
    driver.WaitUntil([&] { return request.IsDone(); }, "the back to end");
    EXPECT_EQ(Navigator().ActivePanel(), RefOf("Map"));
    EXPECT_THAT(VisibleScreens(), ElementsAre("Map"));
    EXPECT_THAT(History(), IsEmpty());
}

// The end is told once the switch is recorded: a listener that fails then fails the request, not the switch.
TEST_F(Navigation, AListenerThatFailsAtTheEndLeavesTheSwitchMade)
{
    Go("Map");
    std::vector<std::string> seen;
    Navigator().NavigationCompleted.Subscribe([&](auto&, auto&) {
        seen = History();
        throw Utility::Exception("refused");
    });
    const auto request = Navigator().Navigate(nullptr, RefOf("Shop"));
    driver.WaitUntil([&] { return request.IsDone(); }, "the navigation to end");
    EXPECT_THROW(request.Result(), Utility::Exception);
    EXPECT_THAT(seen, ElementsAre("Map", "Shop"));
    EXPECT_EQ(Navigator().ActivePanel(), RefOf("Shop"));
    EXPECT_FALSE(Navigator().IsBusy());
}

// A screen that fails to show fails the request; what was done before stays, and nothing after it is done.
TEST_F(Navigation, AScreenThatFailsToShowLeavesTheSwitchHalfMade)
{
    Go("Map");
    The<PlainPanel>("Shop").FailsToShow = true;
    int completions = 0;
    Navigator().NavigationCompleted.Subscribe([&](auto&, auto&) { ++completions; });
    const auto request = Navigator().Navigate(nullptr, RefOf("Shop"));
    driver.WaitUntil([&] { return request.IsDone(); }, "the navigation to end");
    EXPECT_THROW(request.Result(), Utility::Exception);
    EXPECT_EQ(Navigator().ActivePanel(), RefOf("Shop"));
    EXPECT_THAT(VisibleScreens(), IsEmpty());
    EXPECT_THAT(History(), ElementsAre("Map"));
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Navigator().IsBusy());
}

TEST_F(Navigation, ABusyNavigatorSaysWhetherItTurnedAwayANavigationOrABack)
{
    const auto first = Navigator().Navigate(nullptr, RefOf("Map"));
    const auto second = Navigator().Navigate(nullptr, RefOf("Shop"));
    const auto back = Navigator().Back(nullptr);
    EXPECT_THAT([&] { second.Result(); },
                testing::ThrowsMessage<NavigationException>(testing::StrEq("Дублирование во время навигации")));
    EXPECT_THAT([&] { back.Result(); },
                testing::ThrowsMessage<NavigationException>(testing::StrEq("Дублирование во время  возврата")));

    driver.WaitUntil([&] { return first.IsDone(); }, "the first navigation to end");
    EXPECT_THAT(History(), ElementsAre("Map"));
}

// A back hears the screen that it leaves before the one below, and speaks even when there is nothing to go back to.
TEST_F(Navigation, ABackRunsTheRulesOfTheScreenItLeavesFirstAndIsToldAlsoFromNowhere)
{
    std::vector<std::string> heard;
    const auto listen = [&](const std::string& screen) {
        Navigator().NavigationData().AddRule(RefOf(screen), [&heard, screen](RuleContext& request) {
            heard.push_back(screen + (request.NavigateAction == NavigateAction::Hide ? " hides" : " shows") +
                            (request.IsBack ? " back" : ""));
        });
    };
    listen("Map");
    listen("Shop");
    // Neither of these may speak on the way back from the shop; a rule without an action is no rule.
    Navigator().NavigationData().AddShowRule(RefOf("Shop"), [&](RuleContext&) { heard.push_back("Shop show rule"); });
    Navigator().NavigationData().AddRule(RefOf("Map"), {});
    Go("Map");
    Go("Shop");
    heard.clear();
    Go("Back");
    EXPECT_THAT(heard, ElementsAre("Shop hides back", "Map shows back"));

    Go("Back");
    int told = 0;
    Navigator().NavigationStarted.Subscribe([&](auto&, auto&) { ++told; });
    Navigator().NavigationCompleted.Subscribe([&](auto&, auto&) { ++told; });
    Go("Back");
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(lastRequest->Result());
    EXPECT_THAT(History(), IsEmpty());
}

// A screen that is destroyed while it fades in is no screen: the switch is still recorded and told.
TEST_F(Navigation, AScreenDestroyedWhileItShowsStillEndsTheSwitch)
{
    Go("Map");
    int ended = 0;
    Navigator().NavigationCompleted.Subscribe([&](auto&, auto&) { ++ended; });
    const auto request = Navigator().Navigate(nullptr, RefOf("Shop"));
    driver.WaitFor("Shop");
    The<PlainPanel>("Shop").Owner().Destroy();
    driver.WaitUntil([&] { return request.IsDone(); }, "the navigation to end");

    EXPECT_FALSE(request.Result());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Navigator().ActivePanel(), RefOf("Shop"));
    EXPECT_THAT(Navigator().History(), ElementsAre(RefOf("Map"), RefOf("Shop")));
    EXPECT_FALSE(Navigator().IsBusy());
}

// Taken from the game's clock, so that a paused game holds a screen that is on its way in.
TEST_F(Navigation, AScreenWaitsForTheGameToRunAgainBeforeItShows)
{
    PlainPanel& map = The<PlainPanel>("Map");
    Engine::Time::SetScale(0);
    const auto fade = map.SetVisible(true);
    const auto moment = map.BasePanel::SetVisible(true);
    driver.Sleep(1);
    EXPECT_FALSE(fade.IsDone() || moment.IsDone());
    Engine::Time::SetScale(1);
    driver.Sleep(1);
    EXPECT_TRUE(fade.IsDone() && moment.IsDone());
}

// Each screen refreshes the one it was opened from, and previous screens can form a circle.
TEST_F(Navigation, ARebuildWalksBackThroughPreviousScreensOnce)
{
    PlainPanel& map = The<PlainPanel>("Map");
    PlainPanel& shop = The<PlainPanel>("Shop");
    map.PreviousPanelRef = RefOf("Shop");
    shop.PreviousPanelRef = RefOf("Map");
    map.RebuildPanel();
    EXPECT_EQ(shop.Rebuilds, 1);

    const int mapRebuilds = map.Rebuilds;
    shop.PreviousPanelRef = {};
    shop.RebuildPanel();
    EXPECT_EQ(map.Rebuilds, mapRebuilds);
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

// The navigator stays busy while it tells of a switch, so a listener cannot start another one.
TEST_F(Navigation, AListenerThatNavigatesMeetsTheBusyNavigator)
{
    std::optional<Engine::Task<Engine::Ref<BasePanel>>> atStart, atEnd;
    Navigator().NavigationStarted.Subscribe([&](auto&, auto&) {
        if (!atStart)
            atStart = Navigator().Navigate(nullptr, RefOf("Shop"));
    });
    Navigator().NavigationCompleted.Subscribe([&](auto&, auto&) {
        if (!atEnd)
            atEnd = Navigator().Back(nullptr);
    });
    Go("Map");
    ASSERT_TRUE(atStart && atEnd);
    EXPECT_THROW(atStart->Result(), NavigationException);
    EXPECT_THROW(atEnd->Result(), NavigationException);
    EXPECT_THAT(History(), ElementsAre("Map"));
}

// The screen that goes is the one that was active, whatever a rule calls the old one; the show rules that run are
// those of the screen named once the hide rules are done, and the name a rule gave the old screen is what the
// listeners hear and the new screen records.
TEST_F(Navigation, TheActiveScreenGoesWhateverARuleCallsTheOldOne)
{
    std::vector<std::string> heard;
    NavigationData& rules = Navigator().NavigationData();
    rules.AddHideRule(RefOf("Map"), [](RuleContext& request) {
        request.EventArgs.OldPanelRef = RefOf("Shop");
        request.EventArgs.NewPanelRef = RefOf("Boxes");
    });
    rules.AddShowRule(RefOf("Shop"), [&](RuleContext&) { heard.push_back("shop"); });
    rules.AddShowRule(RefOf("Boxes"), [&](RuleContext&) { heard.push_back("boxes"); });
    Go("Map");
    std::string left;
    Navigator().NavigationStarted.Subscribe(
        [&](auto&, const NavigationEventArgs& args) { left = args.OldPanelRef->Value->Owner().Name; });
    heard.clear();
    Go("Shop");

    EXPECT_THAT(heard, ElementsAre("boxes"));
    EXPECT_EQ(left, "Shop");
    EXPECT_THAT(VisibleScreens(), ElementsAre("Boxes"));
    EXPECT_EQ(The<PlainPanel>("Boxes").PreviousPanelRef, RefOf("Shop"));
    EXPECT_THAT(History(), ElementsAre("Map", "Boxes"));
}

// A back has taken its entry off the history before the rules run, and one that a rule refuses leaves it off.
TEST_F(Navigation, ABackThatARuleRefusesHasStillTakenItsEntry)
{
    Go("Map");
    Go("Shop");
    Navigator().NavigationData().AddHideRule(RefOf("Shop"), [](RuleContext&) { throw Utility::Exception("refused"); });
    Go("Back");
    EXPECT_THROW(lastRequest->Result(), Utility::Exception);
    EXPECT_THAT(History(), ElementsAre("Map"));
    EXPECT_EQ(Navigator().ActivePanel(), RefOf("Shop"));
    EXPECT_THAT(VisibleScreens(), ElementsAre("Shop"));
    EXPECT_FALSE(Navigator().IsBusy());
}

// The rules run before anything is told or moved: the listeners hear the request as the rules left it, and the bars
// are those that a rule gave the screen.
TEST_F(Navigation, ListenersAndBarsFollowWhatTheRulesMade)
{
    Navigator().NavigationData().AddShowRule(RefOf("Shop"), [](RuleContext& request) {
        request.EventArgs.NewPanelRef->Value->HudDisplayType = HudDisplayType::Bot;
    });
    Navigator().NavigationData().AddShowRule(
        RefOf("Boxes"), [&](RuleContext& request) { request.EventArgs.NewPanelRef = RefOf("Map"); });
    std::string heard;
    Navigator().NavigationStarted.Subscribe([&](NavigationManager& sender, const NavigationEventArgs& args) {
        EXPECT_EQ(&sender, &Navigator());
        heard = args.NewPanelRef ? args.NewPanelRef->Value->Owner().Name : "-";
    });
    Go("Shop");
    EXPECT_EQ(The<PlainHud>("Tabs").Shown, HudDisplayType::Bot);
    Go("Boxes");
    EXPECT_EQ(heard, "Map");
}

// From nowhere to nowhere is no switch at all; a screen asked for as another kind is shown and given back as none.
TEST_F(Navigation, NowhereToNowhereIsNoSwitch)
{
    int told = 0;
    Navigator().NavigationStarted.Subscribe([&](auto&, auto&) { ++told; });
    const auto nowhere = Navigator().Navigate(nullptr, {});
    ASSERT_TRUE(nowhere.IsDone());
    EXPECT_FALSE(nowhere.Result());
    EXPECT_EQ(told, 0);
    EXPECT_THAT(History(), IsEmpty());

    const auto typed = Navigator().Navigate<MessagePanel>(nullptr, RefOf("Map"));
    driver.WaitUntil([&] { return typed.IsDone(); }, "the navigation to end");
    EXPECT_FALSE(typed.Result());
    EXPECT_EQ(Navigator().ActivePanel(), RefOf("Map"));
}

// Of two entries for one tab, the first says whether it takes input.
TEST_F(Navigation, OfTwoEntriesForATabTheFirstCounts)
{
    NaviBarData data;
    data.buttonsData = {{false, RefOf("Map")}, {true, RefOf("Map")}, {true, RefOf("Shop")}, {false, RefOf("Shop")}};
    EXPECT_FALSE(data.GetStatus(RefOf("Map")));
    EXPECT_TRUE(data.GetStatus(RefOf("Shop")));
    EXPECT_FALSE(data.GetStatus(RefOf("Boxes")));
}

// Asked to be instant, the old screen is gone before the call returns and the new one is whole after its first moment;
// an instant end is still told.
TEST_F(Navigation, AnInstantSwitchNeedsNoFadeAndStillTellsItsEnd)
{
    Go("Map");
    int ended = 0;
    Navigator().NavigationCompleted.Subscribe([&](auto&, auto&) { ++ended; });
    const auto instant = ExecutionType::InstantExecute;
    const auto request = Navigator().Navigate(nullptr, RefOf("Shop"), {instant, instant, instant, false});
    EXPECT_FALSE(The<PlainPanel>("Map").Owner().IsActive());

    driver.Sleep(0.01f);
    ASSERT_TRUE(request.IsDone());
    EXPECT_FLOAT_EQ(The<PlainPanel>("Shop").Owner().Get<Engine::AlphaGroup>()->Alpha, 1.f);
    EXPECT_EQ(ended, 1);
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

// A screen's stand-in that adds its rule while it wakes.
struct EarlyRule : Engine::Component
{
    DESCRIBED(EarlyRule);
    Engine::AssetRef<NavigationData> Rules;
    Engine::AssetRef<GenericPanelRef> Panel;
    int Runs = 0;

    void Wake() override
    {
        Rules->AddRule(Panel, [this](RuleContext&) { ++Runs; });
    }
};

DESCRIBE(EarlyRule)
{
    BASE(Engine::Component);
    FIELDS(Rules, Panel);
}

// The navigator forgets the rules of the last scene before any screen adds its own, even one that stands before it.
TEST_F(Navigation, TheRulesOfAScreenThatWakesBeforeTheNavigatorAreKept)
{
    if (!Engine::Types().Find("EarlyRule"))
        Engine::Types().Add<EarlyRule>();
    Engine::Assets::LoadText<NavigationData>("tests/rules", "type: NavigationData");
    Engine::Assets::LoadText<NavigationManagerRef>("tests/second-navigator", "type: NavigationManagerRef");
    Engine::Assets::SetDocument("tests/early-rules",
                                "children:\n"
                                "  Early: {EarlyRule: {Rules: tests/rules, Panel: refs/map}}\n"
                                "  Second: {NavigationManager: {_ref: tests/second-navigator, _hudRef: refs/hud, "
                                "_navigationData: tests/rules}}");
    const EarlyRule& early = *Engine::Scene::Load("tests/early-rules").Find("Early")->Get<EarlyRule>();
    RuleContext step{.EventArgs = {.NewPanelRef = RefOf("Map")}};
    Engine::Assets::Load<NavigationData>("tests/rules").Execute(step);
    EXPECT_EQ(early.Runs, 1);
}
}
}
