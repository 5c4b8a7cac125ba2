#include "app/Bootstrap.h"
#include "engine/assets/Assets.h"
#include "model/battle/core/Core.h"
#include "screens/map/MapPanel.h"
#include "screens/map/MapPanelData.h"
#include "screens/map/nodes/SupportPlace.h"
#include "tests/tutorial/TutorialGame.h"
#include "tutorial/TutorialManager.h"
#include "ui/navigation/NavigationManager.h"

namespace Game
{
using namespace testing;

namespace
{
// Two steps of level 1: the map's opening, and after it one that does not ask for the wait to go on.
constexpr std::string_view OpeningChain = R"(
stepList:
  - name: opening
    isActive: true
    action: tutorial/actions/panel-opened
    conversationData: tutorial/conversations/ambush
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/map}
  - name: closing
    isActive: true
    action: tutorial/actions/previous-step-over
    conversationData: {extends: tutorial/conversations/departure, isHaveDependensStep: false}
    requirement: {extends: tutorial/stages/level-1, needCompletedNodeGuid: [episodes/shattered-lane, lane-1]}
)";

// The opening chain, and after it a hint that locks the map once it shows.
class SmallTutorial : public OwnTutorial
{
protected:
    void SetUp() override
    {
        UseLists(std::string(OpeningChain) + R"(
hintList:
  - name: leaving
    isActive: true
    isHint: true
    action: tutorial/actions/panel-closing
    conversationData: tutorial/conversations/shop
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/map}
  - name: settings
    isActive: true
    isHint: true
    action: tutorial/actions/panel-opened
    conversationData: tutorial/conversations/shop
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/settings}
  - name: back
    isActive: true
    isHint: true
    action: tutorial/actions/panel-opened
    conversationData: tutorial/conversations/boxes
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/map, BlockingMapAfterStep: true}
  - name: afterwards
    isActive: true
    isHint: true
    action: tutorial/actions/previous-step-over
    conversationData: tutorial/conversations/boxes
    requirement: {extends: tutorial/stages/level-1, BlockingMap: false, BlockingMapAfterStep: true}
)");
    }
};

// Entries that show the chest: a step with the map's opening, one with the chest's reward being ready, and a hint with
// that too. Only those that ask for it scroll the map to the chest, and a step on a panel's opening only when that
// panel is the map.
class ChestTutorial : public OwnTutorial
{
protected:
    void SetUp() override
    {
        UseLists(R"(
stepList:
  - name: tour
    isActive: true
    action: tutorial/actions/panel-opened
    conversationData: tutorial/conversations/threat
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/map, focusToSupportPlace: true}
  - name: look
    isActive: true
    action: tutorial/actions/chest-ready
    conversationData: tutorial/conversations/threat
    requirement: {extends: tutorial/stages/level-1, focusToSupportPlace: true}
  - name: plain
    isActive: true
    action: tutorial/actions/panel-opened
    conversationData: tutorial/conversations/threat
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/map}
  - name: elsewhere
    isActive: true
    action: tutorial/actions/panel-opened
    conversationData: tutorial/conversations/threat
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/settings, focusToSupportPlace: true}
hintList:
  - name: ready
    isActive: true
    isHint: true
    action: tutorial/actions/chest-ready
    conversationData: tutorial/conversations/boxes
    requirement: {extends: tutorial/stages/level-1, focusToSupportPlace: true}
)");
    }

    static MapPanel& Map() { return *Engine::Assets::Load<MapPanelRef>("refs/map").Panel(); }

    // The height of the first chest above the middle of the screen, less the map's focus line; also while the map is
    // hidden.
    static float OffFocus()
    {
        for (const Engine::Ref<SupportPlace>& place : Map().SupportPlaces)
            if (place->Owner().Name == "SP 1")
                return place->Owner().Position().y - Map().MapPanelData().focusedCoordY;
        ADD_FAILURE() << "no first chest";
        return NAN;
    }

    // Shown again, the map of a new player scrolls back to the first level, as near the focus line as it goes.
    void ShowTheMapAgain()
    {
        Await(Map().SetVisible(true));
        driver.Sleep(0.1f);
        ASSERT_GT(std::abs(OffFocus()), 1);
    }
};

// A hint that waits for a control, beside a step that waits for something else.
constexpr std::string_view PointingHintTutorialLists = R"(
stepList:
  - name: later
    isActive: true
    action: tutorial/actions/loot-box-opened
    endAction: tutorial/actions/path-accepted
    conversationData: tutorial/conversations/threat
    requirement: {extends: tutorial/stages/level-1}
hintList:
  - name: pointing
    isActive: true
    isHint: true
    action: tutorial/actions/panel-opened
    endAction: tutorial/actions/control-used
    conversationData: tutorial/conversations/first-path
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/settings}
)";
using PointingHintTutorial = TutorialOfLists<PointingHintTutorialLists>;

// A hint of level 1 and a step of level 3 that holds nothing back.
constexpr std::string_view PassedHintTutorialLists = R"(
stepList:
  - name: ahead
    isActive: true
    action: tutorial/actions/loot-box-opened
    conversationData: tutorial/conversations/threat
    requirement: {needActiveNodeGuid: [episodes/shattered-lane, lane-3], naviBardata: &bar {buttonsData: [[true, refs/map]]}}
hintList:
  - name: early
    isActive: true
    isHint: true
    action: tutorial/actions/chest-ready
    conversationData: tutorial/conversations/boxes
    requirement: {needActiveNodeGuid: [episodes/shattered-lane, lane-1], naviBardata: *bar}
)";
using PassedHintTutorial = TutorialOfLists<PassedHintTutorialLists>;
}

// The last step takes away what the map withholds, leaves the abilities as they were, and still lets a hint follow.
TEST_F(SmallTutorial, TheLastStepLiftsTheMapsRestrictionsButNotTheAbilities)
{
    WaitFor("opening");
    EXPECT_TRUE(Tutorial().IsWaitTutorial);
    pupil.Read("opening");
    EXPECT_EQ(Running(), "closing");
    EXPECT_FALSE(Tutorial().IsWaitTutorial) << "the next entry of the chain does not ask for the wait";
    EXPECT_TRUE(Tutorial().IsFogOfWar && Tutorial().IsBlockingOtherLevels && Tutorial().FogScale == 1);
    EXPECT_EQ(Tutorial().NeedCompletedNodeGuid.Level, "lane-1");

    pupil.Read("closing");
    WaitFor("afterwards");
    const TutorialManager& tutorial = Tutorial();
    EXPECT_TRUE(tutorial.Progress()->IsComplete());
    EXPECT_FALSE(tutorial.ActiveStep().isActive);
    EXPECT_FALSE(tutorial.IsWaitTutorial);
    EXPECT_FALSE(tutorial.IsFogOfWar || tutorial.IsBlockingMap || tutorial.IsBlockingOtherLevels ||
                 tutorial.IsCheckCompletedLevel || tutorial.IsBlockedWeaponInfoButton ||
                 tutorial.NeedFocusToSupportPlace);
    EXPECT_EQ(tutorial.FogScale, 0);
    EXPECT_EQ(tutorial.ActiveNeedNodeGuid, GameEngine::NodeGuid());
    EXPECT_EQ(tutorial.NeedCompletedNodeGuid, GameEngine::NodeGuid());
    EXPECT_TRUE(tutorial.IsBlockedAbilityUI && tutorial.IsBlockedAuxAbilityUI) << "as the last step left them";
    EXPECT_TRUE(tutorial.CommonBlockingMap()) << "the hint's own lock, from when it shows";

    pupil.Read("afterwards");
    driver.WaitUntil([] { return !Tutorial().IsRunning(); }, "the end of the hint");
    EXPECT_FALSE(tutorial.CommonBlockingMap());
    EXPECT_FALSE(tutorial.ActiveHint().isActive);
    driver.Sleep(1);
    EXPECT_THAT(Await(Profiles().ApiUserProfileGetTutorialDataGetAsync())->Data.value_or(""),
                AllOf(StartsWith(R"({"isComplete":true,)"), HasSubstr(R"("afterwards":true})")));
}

// A hint comes with the opening of its panel, never with a closing, and holds the navigation while it runs. One that
// the end of a level abandons lets go of it and of the map, and is not recorded.
TEST_F(SmallTutorial, AHintComesWithAPanelsOpeningAndHoldsTheNavigation)
{
    for (const char* entry : {"opening", "closing", "afterwards"})
        pupil.Read(entry);
    driver.WaitUntil([] { return !Tutorial().IsRunning(); }, "the end of the hint");

    driver.Tap("SettingsTab");
    WaitFor("settings");
    EXPECT_TRUE(Tutorial().IsWaitTutorial);
    pupil.Read("settings");
    driver.WaitUntil([] { return !Tutorial().IsRunning(); }, "the end of the hint");
    EXPECT_FALSE(Tutorial().IsWaitTutorial);
    const TutorialProgress::States& hints = Tutorial().Progress()->ProgressHintList();
    EXPECT_TRUE(hints.At("settings").isComplete);
    EXPECT_FALSE(hints.At("leaving").IsPassed());

    driver.Tap("MapTab");
    WaitFor("back");
    EXPECT_TRUE(IsPaused());
    EXPECT_TRUE(Tutorial().CommonBlockingMap());
    Tutorial().ResetInteractionPanel();
    EXPECT_FALSE(Tutorial().ActiveHint().isActive);
    EXPECT_FALSE(Tutorial().CommonBlockingMap()) << "the hint's own lock goes with it";
    EXPECT_FALSE(Tutorial().IsWaitTutorial);
    EXPECT_FALSE(IsPaused());
    driver.Sleep(1);
    EXPECT_FALSE(hints.At("back").IsPassed());
}

namespace
{
// A step that says nothing of the navigation bar.
constexpr std::string_view BarlessTutorialLists = R"(
stepList:
  - name: opening
    isActive: true
    action: tutorial/actions/panel-opened
    conversationData: tutorial/conversations/threat
    requirement: {needActiveNodeGuid: [episodes/shattered-lane, lane-1], needPanelRef: refs/map}
)";
using BarlessTutorial = TutorialOfLists<BarlessTutorialLists>;
}

TEST_F(BarlessTutorial, AStepWithoutABarSettingRunsAndLeavesTheBarAsItIs)
{
    pupil.Read("opening");
    driver.WaitUntil([] { return !Tutorial().IsRunning(); }, "the end of the step");
    driver.Tap("ShopTab");
    driver.WaitFor("Shop/Title");
}

TEST_F(ChestTutorial, AStepOrHintThatAsksForItScrollsToTheChestAndOnlyTheMapsOpeningWaits)
{
    WaitFor("tour");
    EXPECT_NEAR(OffFocus(), 0, 0.001f);
    EXPECT_TRUE(Tutorial().IsWaitTutorial);
    pupil.Read("tour");
    driver.WaitUntil([] { return !Tutorial().IsRunning(); }, "the end of the step");

    ShowTheMapAgain();
    Map().SPRewardReadyAction({});
    EXPECT_EQ(Running(), "look");
    EXPECT_NEAR(OffFocus(), 0, 0.001f);
    EXPECT_FALSE(Tutorial().IsWaitTutorial) << "a ready chest holds no navigation";
    pupil.Read("look");
    driver.WaitUntil([] { return !Tutorial().IsRunning(); }, "the end of the step");

    ShowTheMapAgain();
    NavigationManager& navigator = Bootstrap::Instance->NavigationManager();
    navigator.NavigationCompleted(navigator, {.NewPanelRef = &Engine::Assets::Load<GenericPanelRef>("refs/map")});
    EXPECT_EQ(Running(), "plain");
    EXPECT_GT(std::abs(OffFocus()), 1) << "a step that does not ask for the chest";
    pupil.Read("plain");
    driver.WaitUntil([] { return !Tutorial().IsRunning(); }, "the end of the step");

    driver.Tap("SettingsTab");
    WaitFor("elsewhere");
    EXPECT_GT(std::abs(OffFocus()), 1) << "only the map's own opening scrolls it";
    pupil.Read("elsewhere");
    driver.WaitUntil([] { return !Tutorial().IsRunning(); }, "the end of the step");
    driver.Tap("MapTab");

    ShowTheMapAgain();
    Map().SPRewardReadyAction({});
    EXPECT_EQ(Running(), "ready");
    EXPECT_NEAR(OffFocus(), 0, 0.001f) << "the hint's own wish";
    EXPECT_FALSE(Tutorial().IsWaitTutorial);
}

// Once the player is past its level, a hint that never came is done with at the next start.
TEST_F(PassedHintTutorial, AHintThatThePlayerIsPastIsDoneWithAtTheNextStart)
{
    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    Bootstrap& root = *Bootstrap::Instance;
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
    root.Core()->SetGameResult(GameEngine::GameResultType::Win);
    driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result");
    EXPECT_FALSE(Tutorial().Progress()->ProgressHintList().At("early").IsPassed());

    launcher.Relaunch();
    WaitForTheMap();
    const StepCompleteData& early = Tutorial().Progress()->ProgressHintList().At("early");
    EXPECT_TRUE(early.isComplete && early.isShown);
    EXPECT_EQ(Tutorial().ActiveStep().name, "ahead");
}

// Hints with conditions of their own: one that the list switches off but that stands first for the settings, and one
// that follows another hint.
class HintOrderTutorial : public OwnTutorial
{
protected:
    void SetUp() override
    {
        UseLists(std::string(OpeningChain) + R"(
hintList:
  - name: sleeping
    isActive: false
    isHint: true
    action: tutorial/actions/panel-opened
    conversationData: tutorial/conversations/shop
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/settings}
  - name: settings
    isActive: true
    isHint: true
    action: tutorial/actions/panel-opened
    conversationData: tutorial/conversations/shop
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/settings}
  - name: later
    isActive: true
    isHint: true
    action: tutorial/actions/previous-step-over
    conversationData: tutorial/conversations/shop
    requirement: {extends: tutorial/stages/level-1, needCompletedHint: tutorial/conversations/boxes}
  - name: boxes
    isActive: true
    isHint: true
    action: tutorial/actions/panel-opened
    conversationData: tutorial/conversations/boxes
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/map}
)");
    }
};

// The first hint that fits the moment decides, even one switched off; and a hint that follows another waits for it.
TEST_F(HintOrderTutorial, TheFirstFittingHintDecidesAndAFollowingOneWaitsForItsLead)
{
    pupil.Read("opening");
    pupil.Read("closing");
    driver.Sleep(1);
    EXPECT_EQ(Running(), "") << "the hint that follows 'boxes' waits for it";
    driver.Tap("SettingsTab");
    driver.Sleep(1.5f);
    EXPECT_EQ(Running(), "") << "the switched-off hint holds back the one after it";
    driver.Tap("MapTab");
    WaitFor("boxes");
    pupil.Read("boxes");
    WaitFor("later");
    pupil.Read("later");
    driver.WaitUntil([] { return !Tutorial().IsRunning(); }, "the end of the hint");
    const TutorialProgress::States& hints = Tutorial().Progress()->ProgressHintList();
    EXPECT_FALSE(hints.At("settings").IsPassed());
    EXPECT_TRUE(hints.At("later").isComplete);

    // With nothing running there is nothing to abandon, and the wait is left as it is.
    Tutorial().IsWaitTutorial = true;
    Tutorial().ResetInteractionPanel();
    EXPECT_TRUE(Tutorial().IsWaitTutorial);
    Tutorial().IsWaitTutorial = false;
}

// A control used while a hint waits for the player ends the hint by the hint's own end, whatever the step waits for.
TEST_F(PointingHintTutorial, AControlUsedLetsAHintThatWaitsForOneGoOn)
{
    driver.Tap("SettingsTab");
    pupil.Read("pointing");
    driver.Sleep(1);
    ASSERT_TRUE(Tutorial().IsRunning());
    Engine::Assets::Load<MapPanelRef>("refs/map").Panel()->OnCommonAnyAction({});
    driver.Sleep(0.5f);
    EXPECT_FALSE(Tutorial().IsRunning());
    EXPECT_TRUE(Tutorial().Progress()->ProgressHintList().At("pointing").isComplete);
}
}
