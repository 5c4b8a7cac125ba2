#include "tutorial/TutorialManager.h"
#include "app/Bootstrap.h"
#include "app/session/Net.h"
#include "battle-scene/pause/PauseManager.h"
#include "battle-scene/root/MatchingChainViewEvent.h"
#include "battle-scene/weapons/WeaponAbilityVisual.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Image.h"
#include "model/battle/core/Core.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/WeaponItem.h"
#include "screens/hangar/PreLevelPanel.h"
#include "screens/map/MapPanel.h"
#include "screens/map/MapPanelData.h"
#include "screens/map/nodes/SupportPlace.h"
#include "tests/app/RunningGame.h"
#include "tests/server/Sandbox.h"
#include "tools/drive/game/Pupil.h"
#include "ui/navigation/NavigationManager.h"

namespace Game
{
using namespace testing;

namespace
{
// A new player whom the tutorial greets on the map with its first chain: a comic, a dialogue, a comic and a hint.
class TutorialManagerTest : public RunningGame
{
protected:
    void SetUp() override
    {
        launcher.WithTutorial = true;
        SignIn();
    }

    static TutorialManager& Tutorial() { return *TutorialManager::Instance; }

    static std::string Running()
    {
        if (!Tutorial().IsRunning())
            return {};
        return Tutorial().ActiveHint().isActive ? Tutorial().ActiveHint().name : Tutorial().ActiveStep().name;
    }

    static const StepCompleteData& StateOf(const std::string& step)
    {
        return Tutorial().Progress()->ProgressList().At(step);
    }

    // A new one after every start.
    static auto& Profiles() { return *Net::Instance().UserProfileApi; }

    static bool IsPaused() { return PauseManager::Instanse->Paused(); }

    void WaitFor(const std::string& step)
    {
        driver.WaitUntil([&] { return Running() == step; }, "the conversation " + step);
    }

    // The chain up to its last entry, a hint that pauses the game.
    void ReadUpToTheHint()
    {
        for (const char* step : {"ambush", "crew", "departure"})
            pupil.Read(step);
        WaitFor("first-level");
    }

    Drive::Pupil pupil{driver};
};

TEST_F(TutorialManagerTest, AChainHoldsNavigationUntilItsLastEntryAndIsCompletedAsAWhole)
{
    WaitFor("ambush");
    EXPECT_TRUE(Tutorial().IsWaitTutorial) << "a step that a panel's opening starts holds the navigation";

    pupil.Read("ambush");
    EXPECT_EQ(Running(), "crew") << "the next entry of a chain starts at once";
    EXPECT_TRUE(Tutorial().IsWaitTutorial) << "the entry asks for the wait to go on";
    EXPECT_TRUE(StateOf("ambush").isShown);
    EXPECT_FALSE(StateOf("ambush").isComplete) << "a chain is complete only with its last entry";

    pupil.Read("crew");
    pupil.Read("departure");
    WaitFor("first-level");
    EXPECT_TRUE(IsPaused());
    pupil.Read("first-level");
    driver.WaitUntil([] { return !Tutorial().IsRunning(); }, "the end of the chain");

    EXPECT_EQ(Tutorial().ActiveStep().name, "launch");
    EXPECT_FALSE(Tutorial().IsWaitTutorial) << "the next step is not part of the chain";
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(Engine::Time::Scale(), 1);
    for (const char* step : {"ambush", "crew", "departure", "first-level"})
        EXPECT_TRUE(StateOf(step).isComplete) << step;
    EXPECT_FALSE(StateOf("launch").IsPassed());
}

// The trigger of the running entry, raised again meanwhile, starts nothing over it.
TEST_F(TutorialManagerTest, AStepDoesNotStartWhileAConversationRuns)
{
    WaitFor("ambush");
    NavigationManager& navigator = Bootstrap::Instance->NavigationManager();
    navigator.NavigationCompleted(navigator, {.NewPanelRef = &Engine::Assets::Load<GenericPanelRef>("refs/map")});
    driver.Step();
    EXPECT_EQ(Running(), "ambush");

    ReadUpToTheHint();
    pupil.Read("first-level");
    driver.WaitUntil([] { return !Tutorial().IsRunning(); }, "the end of the chain");
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(Tutorial().ActiveStep().name, "launch");
}

// What the end of a level does to a conversation that is still on screen.
TEST_F(TutorialManagerTest, AnAbandonedConversationLetsGoOfThePauseAndTheWaitAndCanRunAgain)
{
    ReadUpToTheHint();
    ASSERT_TRUE(IsPaused());

    Tutorial().ResetInteractionPanel();
    EXPECT_FALSE(Tutorial().IsRunning());
    EXPECT_FALSE(Tutorial().IsWaitTutorial);
    EXPECT_FALSE(IsPaused());
    EXPECT_EQ(Engine::Time::Scale(), 1);

    driver.Sleep(2);
    EXPECT_EQ(Tutorial().ActiveStep().name, "first-level");
    EXPECT_FALSE(StateOf("first-level").IsPassed()) << "the interrupted entry is not recorded";
    EXPECT_TRUE(StateOf("departure").isShown);
    EXPECT_THAT(Drive::FindVisible("Conversation/TapToGoOn"), IsEmpty());

    Tutorial().ResetInteractionPanel();
    EXPECT_FALSE(Tutorial().IsWaitTutorial) << "with nothing running there is nothing to reset";
}

// A new player's record is on the server before the first step shows; a player whose record says the tutorial is done
// is left alone for the whole run, hints included.
TEST_F(TutorialManagerTest, ANewRecordIsSavedAtOnceAndACompleteOneLeavesTheTutorialOff)
{
    const std::string fresh = Await(Profiles().ApiUserProfileGetTutorialDataGetAsync())->Data.value_or("");
    EXPECT_THAT(fresh, StartsWith(R"({"isComplete":false,"isHintComplete":false,"version":"test","hintVersion":)"
                                  R"("hintTest","tutorialProgressList":{"ambush":false,)"));
    EXPECT_THAT(fresh, Not(HasSubstr("true")));

    const std::string done = R"({"isComplete":true,"isHintComplete":false,"version":"test","hintVersion":"hintTest",)"
                             R"("tutorialProgressList":{},"hintProgressList":{}})";
    ASSERT_TRUE(Await(Profiles().ApiUserProfileSetTutorialDataPostAsync(done))->Succeeded);
    launcher.Relaunch();
    WaitForTheMap();
    EXPECT_FALSE(Tutorial().IsActive());
    driver.Sleep(2);
    EXPECT_EQ(Running(), "");
    EXPECT_FALSE(Tutorial().IsWaitTutorial);
    EXPECT_FALSE(Tutorial().CommonBlockingMap());
}

// A tutorial of the test's own in place of the shipped one.
class OwnTutorial : public TutorialManagerTest
{
protected:
    void Use(const std::string& tutorial)
    {
        Engine::Assets::SetDocument(Steps, tutorial);
        TutorialManagerTest::SetUp();
    }

    void TearDown() override { Engine::Assets::SetDocument(Steps, Shipped); }

    const std::string Steps = "tutorial/steps";
    const std::string Shipped = Server::ReadFile(Engine::Assets::Folder() / (Steps + ".yaml"));
};

// A chain of two steps whose second one does not ask for the wait to go on, and after it a hint that locks the map
// once it shows.
class SmallTutorial : public OwnTutorial
{
protected:
    void SetUp() override
    {
        Use(R"(
type: TutorialStepData
isActive: true
_previousStepEndAction: tutorial/actions/previous-step-over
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
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/map}
  - name: afterwards
    isActive: true
    isHint: true
    action: tutorial/actions/previous-step-over
    conversationData: tutorial/conversations/boxes
    requirement: {extends: tutorial/stages/level-1, BlockingMap: false, BlockingMapAfterStep: true}
)");
    }
};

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
// the end of a level abandons lets go of it and is not recorded.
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
    Tutorial().ResetInteractionPanel();
    EXPECT_FALSE(Tutorial().ActiveHint().isActive);
    EXPECT_FALSE(Tutorial().IsWaitTutorial);
    EXPECT_FALSE(IsPaused());
    driver.Sleep(1);
    EXPECT_FALSE(hints.At("back").IsPassed());
}

// Hints with conditions of their own: one that the list switches off but that stands first for the settings, and one
// that follows another hint.
class HintOrderTutorial : public OwnTutorial
{
protected:
    void SetUp() override
    {
        Use(R"(
type: TutorialStepData
isActive: true
_previousStepEndAction: tutorial/actions/previous-step-over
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

// Entries that show the chest: a step with the map's opening, one with the chest's reward being ready, and a hint with
// that too. Only those that ask for it scroll the map to the chest, and a step on a panel's opening only when that
// panel is the map.
class ChestTutorial : public OwnTutorial
{
protected:
    void SetUp() override
    {
        Use(R"(
type: TutorialStepData
isActive: true
_previousStepEndAction: tutorial/actions/previous-step-over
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

// In battle: a pointer step that a control ends, and after it one for a defeat in a level that must be won first.
class BattleTutorial : public OwnTutorial
{
protected:
    void SetUp() override
    {
        Use(R"(
type: TutorialStepData
isActive: true
_previousStepEndAction: tutorial/actions/previous-step-over
stepList:
  - name: aim
    isActive: true
    action: tutorial/actions/level-opened
    endAction: tutorial/actions/control-used
    conversationData: tutorial/conversations/first-path
    requirement: {extends: tutorial/stages/level-1, isCheckActiveLevel: true, isBlockedAbilityUI: false, isBlockedAuxAbilityUI: false}
  - name: revenge
    isActive: true
    action: tutorial/actions/lost
    conversationData: tutorial/conversations/threat
    requirement:
      extends: tutorial/stages/level-1
      isCheckCompletedLevel: true
      needCompletedNodeGuid: [episodes/shattered-lane, lane-1]
      isBlockedAbilityUI: false
)");
    }
};

// An accepted path goes on only with a step that waits for one; the next step hides the abilities of the mounted
// weapons at once, and only theirs; a step for a level that must be completed does not start after a defeat in it.
TEST_F(BattleTutorial, OnlyItsOwnEndLetsAStepGoOnAndALostLevelIsNotACompletedOne)
{
    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    pupil.Read("aim");
    Bootstrap& root = *Bootstrap::Instance;
    root.Core()->EventBus->Publish<MatchingChainViewEvent>(nullptr,
                                                           {.State = GameEngine::MatchingChainState::CountMatching});
    driver.Sleep(1);
    EXPECT_EQ(Running(), "aim") << "it waits for a control";

    Engine::Assets::Load<PreLevelPanelRef>("refs/hangar").Panel()->OnCommonAnyAction({});
    driver.WaitUntil([] { return Running().empty(); }, "the end of the step");
    EXPECT_EQ(Tutorial().ActiveStep().name, "revenge");
    std::map<bool, int> hidden;
    for (const WeaponVisual* gun : Engine::Scene::Root().GetAllInChildren<WeaponVisual>())
    {
        const bool embedded = gun->Config->RequirePrototype<GameEngine::WeaponPrototype>().IsEmbeded;
        hidden[embedded] += gun->AbilityVisual().IsAbilityHide() != embedded ? 1 : -1000;
    }
    EXPECT_GT(hidden[true], 0);
    EXPECT_GT(hidden[false], 0);

    root.Core()->SetGameResult(GameEngine::GameResultType::Defeat);
    driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result");
    ASSERT_NE(Login::User->FindLevel(root.LastStartConfig().LevelGuid()), nullptr);
    driver.Sleep(2);
    EXPECT_EQ(Running(), "");
    EXPECT_FALSE(StateOf("revenge").IsPassed());
}

// A step that belongs to the battle of level 2 only.
class LaterLevelTutorial : public OwnTutorial
{
protected:
    void SetUp() override
    {
        Use(R"(
type: TutorialStepData
isActive: true
_previousStepEndAction: tutorial/actions/previous-step-over
stepList:
  - name: elsewhere
    isActive: true
    action: tutorial/actions/level-opened
    conversationData: tutorial/conversations/colours
    requirement:
      needActiveNodeGuid: [episodes/shattered-lane, lane-2]
      isCheckActiveLevel: true
      naviBardata: {buttonsData: [[true, refs/map]]}
)");
    }
};

TEST_F(LaterLevelTutorial, AStepOfOneLevelDoesNotStartInAnother)
{
    ASSERT_EQ(Tutorial().ActiveStep().name, "elsewhere");
    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    driver.WaitUntil([] { return Bootstrap::Instance->Core() && !Bootstrap::Instance->IsBusy; }, "the battle");
    driver.Sleep(2);
    EXPECT_EQ(Running(), "");
}

// A step in the hangar, and after it one that blocks no ability.
class HangarTutorial : public OwnTutorial
{
protected:
    void SetUp() override
    {
        Use(R"(
type: TutorialStepData
isActive: true
_previousStepEndAction: tutorial/actions/previous-step-over
stepList:
  - name: hangar
    isActive: true
    action: tutorial/actions/panel-opened
    endAction: tutorial/actions/control-used
    conversationData: tutorial/conversations/launch
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/hangar}
  - name: abilities
    isActive: true
    action: tutorial/actions/previous-step-over
    conversationData: tutorial/conversations/first-level
    requirement: {extends: tutorial/stages/level-1, isBlockedAbilityUI: false, isBlockedAuxAbilityUI: false}
)");
    }

    static std::vector<std::string> AbilityPictures()
    {
        std::vector<std::string> pictures;
        for (const Engine::SceneObject* piece : Drive::FindVisible("Hangar/AbilityPiece"))
            pictures.emplace_back(piece->Get<Engine::Image>()->Sprite.Path());
        return pictures;
    }
};

// The hangar on screen shows the abilities as soon as the step that blocked them has given way to one that does not.
TEST_F(HangarTutorial, TheHangarOnScreenShowsTheAbilitiesOnceTheyAreNoLongerBlocked)
{
    driver.Tap("Level 1");
    pupil.Read("hangar");
    const std::vector<std::string> blocked = AbilityPictures();
    ASSERT_THAT(blocked, Not(IsEmpty()));

    Engine::Assets::Load<PreLevelPanelRef>("refs/hangar").Panel()->OnCommonAnyAction({});
    WaitFor("abilities");
    EXPECT_NE(AbilityPictures(), blocked);
}

// A hint of level 1 and a step of level 3 that holds nothing back.
class PassedHintTutorial : public OwnTutorial
{
protected:
    void SetUp() override
    {
        Use(R"(
type: TutorialStepData
isActive: true
_previousStepEndAction: tutorial/actions/previous-step-over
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
)");
    }
};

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

// A step that greets a win.
class WinTutorial : public OwnTutorial
{
protected:
    void SetUp() override
    {
        Use(R"(
type: TutorialStepData
isActive: true
_previousStepEndAction: tutorial/actions/previous-step-over
stepList:
  - name: cheer
    isActive: true
    action: tutorial/actions/won
    conversationData: tutorial/conversations/threat
    requirement: tutorial/stages/level-1
)");
    }
};

// The battle stays on screen, and the result is not sent, until the step that greets the win is over.
TEST_F(WinTutorial, AStepThatGreetsTheWinHoldsTheEndOfTheLevel)
{
    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    Bootstrap& root = *Bootstrap::Instance;
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
    root.Core()->SetGameResult(GameEngine::GameResultType::Win);
    WaitFor("cheer");
    EXPECT_TRUE(Tutorial().IsWaitTutorial);
    driver.Sleep(3);
    EXPECT_TRUE(root.Core());

    pupil.Read("cheer");
    driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result");
    EXPECT_FALSE(Tutorial().IsWaitTutorial);
}

using DamagedTutorial = RunningGame;

TEST_F(DamagedTutorial, AnEntryWithoutAnActionIsFatalRatherThanWaitingForEver)
{
    const std::string steps = "tutorial/steps";
    const std::string shipped = Server::ReadFile(Engine::Assets::Folder() / (steps + ".yaml"));
    const std::shared_ptr<void> restore(nullptr, [&](void*) { Engine::Assets::SetDocument(steps, shipped); });
    const std::string action = "    action: tutorial/actions/panel-opened\n";
    std::string damaged = shipped;
    damaged.erase(damaged.find(action), action.size());
    Engine::Assets::SetDocument(steps, damaged);
    driver.AllowError("is not set");

    launcher.WithTutorial = true;
    launcher.Launch();
    driver.Tap("Login/Guest");

    EXPECT_EQ(FatalMessage(), steps + ".yaml:8: " + steps + ": stepList[0].action is not set");
}

TEST_F(TutorialManagerTest, AnUnreadableRecordLeavesTheTutorialOffAndTheRecordAsItIs)
{
    WaitFor("ambush");
    for (const std::string damaged : {R"({"isComplete": "no")", R"({"tutorialProgressList": [true]})", "null"})
    {
        SCOPED_TRACE(damaged);
        ASSERT_TRUE(Await(Profiles().ApiUserProfileSetTutorialDataPostAsync(damaged))->Succeeded);
        driver.AllowError("The tutorial's progress");
        launcher.Relaunch();
        WaitForTheMap();

        EXPECT_FALSE(Tutorial().IsActive());
        EXPECT_FALSE(Tutorial().IsWaitTutorial);
        driver.Sleep(2);
        EXPECT_EQ(Running(), "");
        Tutorial().Save();
        EXPECT_EQ(Await(Profiles().ApiUserProfileGetTutorialDataGetAsync())->Data, damaged);
    }
}

TEST_F(TutorialManagerTest, ABattleLosesTheAbilitiesWhoseBarsTheStepBlocks)
{
    using enum GameEngine::DisabledAbilities;
    const struct
    {
        bool main, aux;
        GameEngine::DisabledAbilities expected;
    } cases[] = {{false, false, None}, {true, false, TowerGun}, {false, true, SideGuns}, {true, true, All}};

    for (const auto& [main, aux, expected] : cases)
    {
        Tutorial().IsBlockedAbilityUI = main;
        Tutorial().IsBlockedAuxAbilityUI = aux;
        GameEngine::CoreRuntimeConfig config;
        config.DisabledAbilities = expected == None ? All : None;
        Tutorial().SetStartLevelAbilityConfig(config);
        EXPECT_EQ(config.DisabledAbilities, expected) << "main " << main << ", auxiliary " << aux;
    }
}
}
}
