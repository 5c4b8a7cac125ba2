#include "tutorial/TutorialManager.h"
#include "app/Bootstrap.h"
#include "backend-client/client/ApiClient.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Time.h"
#include "tests/app/RunningGame.h"
#include "tests/backend-client/ScriptedServer.h"
#include "tests/server/Sandbox.h"
#include "tests/tutorial/TutorialGame.h"
#include "tutorial/conversation/InteractionPanel.h"
#include "ui/navigation/NavigationManager.h"

namespace Game
{
using namespace testing;

using DamagedTutorial = RunningGame;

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

// Steps and hints are found by name, each in its own list and in its list's order.
TEST_F(TutorialManagerTest, FindsItsStepsAndHintsByName)
{
    const auto steps = Tutorial().StepDic();
    const auto hints = Tutorial().HintDic();
    ASSERT_EQ(steps.size(), Tutorial().StepData().stepList.size());
    ASSERT_EQ(hints.size(), Tutorial().StepData().hintList.size());
    EXPECT_EQ(steps.begin()->first, Tutorial().StepData().stepList.front().name);
    EXPECT_EQ(steps.At("crew").name, "crew");
    EXPECT_FALSE(steps.At("crew").isHint);
    EXPECT_TRUE(hints.At("homecoming").isHint);
    EXPECT_FALSE(steps.Contains("homecoming"));
    EXPECT_FALSE(hints.Contains("crew"));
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

    Tutorial().IsWaitTutorial = true;
    Tutorial().ResetInteractionPanel();
    EXPECT_TRUE(Tutorial().IsWaitTutorial) << "with nothing running there is nothing to reset";
    Tutorial().IsWaitTutorial = false;
}

// A conversation that the panel gives up by itself leaves nothing to end its run: the run is abandoned as at the end
// of a level, so that the screen can be used again and the step can come again.
TEST_F(TutorialManagerTest, AConversationThatThePanelGivesUpAbandonsItsRun)
{
    WaitFor("ambush");
    ASSERT_TRUE(Tutorial().IsWaitTutorial);
    Engine::Assets::Load<GenericPanelRef>("refs/conversation").GetPanel<InteractionPanel>()->ConversationReset();
    driver.Sleep(1);
    EXPECT_FALSE(Tutorial().IsRunning());
    EXPECT_FALSE(Tutorial().IsWaitTutorial);
    EXPECT_THAT(Drive::FindVisible("Conversation/TapToGoOn"), IsEmpty());
    EXPECT_FALSE(StateOf("ambush").IsPassed());

    driver.Tap("SettingsTab");
    driver.Tap("MapTab");
    pupil.Read("ambush");
    EXPECT_EQ(Running(), "crew");
}

// No step clears what the map and the buttons withhold, but keeps the abilities as they were, and the wait.
TEST_F(TutorialManagerTest, NoStepClearsTheMapsRestrictionsButNotTheAbilitiesOrTheWait)
{
    WaitFor("ambush");
    TutorialManager& tutorial = Tutorial();
    const bool wait = tutorial.IsWaitTutorial;
    tutorial.IsBlockedAbilityUI = tutorial.IsBlockedAuxAbilityUI = true;
    tutorial.IsBlockedWeaponInfoButton = tutorial.IsBlockingMap = tutorial.IsBlockingMapAfterStep = true;
    tutorial.IsFogOfWar = tutorial.IsBlockingOtherLevels = tutorial.IsCheckCompletedLevel = true;
    tutorial.NeedFocusToSupportPlace = true;
    tutorial.FogScale = 2;
    tutorial.ActiveNeedNodeGuid = tutorial.NeedCompletedNodeGuid = {"episodes/shattered-lane", "lane-2"};

    tutorial.SetActiveStep({});
    EXPECT_FALSE(tutorial.ActiveStep().isActive);
    EXPECT_FALSE(tutorial.IsBlockedWeaponInfoButton || tutorial.CommonBlockingMap() || tutorial.IsFogOfWar ||
                 tutorial.IsBlockingOtherLevels || tutorial.IsCheckCompletedLevel || tutorial.NeedFocusToSupportPlace);
    EXPECT_EQ(tutorial.FogScale, 0);
    EXPECT_EQ(tutorial.ActiveNeedNodeGuid, GameEngine::NodeGuid());
    EXPECT_EQ(tutorial.NeedCompletedNodeGuid, GameEngine::NodeGuid());
    EXPECT_TRUE(tutorial.IsBlockedAbilityUI && tutorial.IsBlockedAuxAbilityUI);
    EXPECT_EQ(tutorial.IsWaitTutorial, wait);

    // With neither a hint nor a step, a conversation that begins locks nothing.
    tutorial.SetAfterStartStepData();
    EXPECT_FALSE(tutorial.IsBlockingMapAfterStep);
    tutorial.IsBlockedAbilityUI = tutorial.IsBlockedAuxAbilityUI = false;
}

// A save asked for while another is on its way is dropped, not queued; the next one sends the state of its moment.
TEST_F(TutorialManagerTest, ASaveAskedForWhileOneIsOnItsWayIsDropped)
{
    const auto stored = [&] { return Await(Profiles().ApiUserProfileGetTutorialDataGetAsync())->Data.value_or(""); };
    WaitFor("ambush");
    auto& progress = const_cast<TutorialProgress&>(*Tutorial().Progress());
    Tutorial().Save();
    progress.SetStepProgress("ambush", true, true);
    Tutorial().Save();
    driver.Sleep(1);
    EXPECT_THAT(stored(), HasSubstr(R"("ambush":false)"));

    Tutorial().Save();
    driver.Sleep(1);
    EXPECT_THAT(stored(), HasSubstr(R"("ambush":true)"));
}

// A save that gets no answer at all ends there; it does not hold back the saves after it.
TEST_F(TutorialManagerTest, ASaveThatFailsLetsTheNextOneGo)
{
    WaitFor("ambush");
    const auto server = Profiles().AsynchronousClient;
    const std::string gone = ScriptedServer({}).Url();
    Profiles().AsynchronousClient = std::make_shared<WebClient::ApiClient>(gone);
    driver.AllowError("Can't connect to server");
    Tutorial().Save();
    driver.Sleep(1);

    Profiles().AsynchronousClient = server;
    Tutorial().Progress()->SetStepProgress("ambush", true, true);
    Tutorial().Save();
    driver.Sleep(1);
    EXPECT_THAT(Await(Profiles().ApiUserProfileGetTutorialDataGetAsync())->Data.value_or(""),
                HasSubstr(R"("ambush":true)"));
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

// Switched off, it is never run, and the game goes on without it.
TEST_F(DamagedTutorial, AnEntrySwitchedOffNeedsNoAction)
{
    const std::string steps = "tutorial/steps";
    const std::string shipped = Server::ReadFile(Engine::Assets::Folder() / (steps + ".yaml"));
    const std::shared_ptr<void> restore(nullptr, [&](void*) { Engine::Assets::SetDocument(steps, shipped); });
    std::string switchedOff = shipped;
    for (const std::string line : {"    isActive: true\n", "    action: tutorial/actions/panel-opened\n"})
        switchedOff.erase(switchedOff.find(line), line.size());
    Engine::Assets::SetDocument(steps, switchedOff);

    launcher.WithTutorial = true;
    SignIn();
    EXPECT_THAT(Drive::FindVisible("text:Critical Error"), testing::IsEmpty());
}

namespace
{
// The shipped tutorial, switched off as a whole.
class SwitchedOffTutorial : public TutorialManagerTest
{
protected:
    void SetUp() override { SignIn(); }
};
}

// Switched off, the tutorial withholds nothing and takes up no trigger, not even one handed to it directly.
TEST_F(SwitchedOffTutorial, WithholdsNothingAndStartsNothing)
{
    TutorialManager& tutorial = Tutorial();
    EXPECT_FALSE(tutorial.IsActive());
    EXPECT_FALSE(tutorial.IsBlockedAbilityUI || tutorial.IsBlockedAuxAbilityUI || tutorial.IsBlockedWeaponInfoButton ||
                 tutorial.CommonBlockingMap() || tutorial.IsFogOfWar || tutorial.IsBlockingOtherLevels ||
                 tutorial.IsWaitTutorial);
    GameEngine::CoreRuntimeConfig config;
    config.DisabledAbilities = GameEngine::DisabledAbilities::All;
    tutorial.SetStartLevelAbilityConfig(config);
    EXPECT_EQ(config.DisabledAbilities, GameEngine::DisabledAbilities::None);

    const TutorialArgs shop{.panelRef = &Engine::Assets::Load<GenericPanelRef>("refs/shop")};
    EXPECT_FALSE(tutorial.GetHintStep(tutorial.ActionData().openPanelAction, shop).isActive);
    EXPECT_FALSE(tutorial.CheckHintsAndRun(tutorial.ActionData().openPanelAction, shop, true));
    EXPECT_FALSE(tutorial.GetNextStep().isActive);
    driver.Sleep(2);
    EXPECT_EQ(Running(), "");
}

namespace
{
// A chain whose second entry, which would hold the navigation on, asks for a level that the player has not won yet.
constexpr std::string_view UnreadyChainLists = R"(
stepList:
  - name: head
    isActive: true
    action: tutorial/actions/panel-opened
    conversationData: tutorial/conversations/ambush
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/map}
  - name: later
    isActive: true
    action: tutorial/actions/previous-step-over
    conversationData: tutorial/conversations/departure
    requirement:
      extends: tutorial/stages/level-1
      isForcedWaitTutorial: true
      isCheckCompletedLevel: true
      needCompletedNodeGuid: [episodes/shattered-lane, lane-2]
)";
using UnreadyChain = TutorialOfLists<UnreadyChainLists>;
}

// The wait is held on only for an entry that comes at once: one that cannot come yet would leave the game waiting for
// it, with nothing on screen to end the wait.
TEST_F(UnreadyChain, AChainsNextEntryThatCannotComeYetDoesNotHoldTheNavigation)
{
    pupil.Read("head");
    driver.Sleep(1);
    EXPECT_EQ(Running(), "");
    EXPECT_EQ(Tutorial().ActiveStep().name, "later");
    EXPECT_FALSE(Tutorial().IsWaitTutorial);
    driver.Tap("Level 1");
    driver.WaitFor("Hangar/Launch");
}

namespace
{
// One step, and after it two hints for its end, the first switched off and without a requirement.
constexpr std::string_view SwitchedOffHintLists = R"(
stepList:
  - name: hello
    isActive: true
    action: tutorial/actions/panel-opened
    conversationData: tutorial/conversations/threat
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/map}
hintList:
  - name: off
    isHint: true
    action: tutorial/actions/previous-step-over
    conversationData: tutorial/conversations/boxes
  - name: on
    isActive: true
    isHint: true
    action: tutorial/actions/previous-step-over
    conversationData: tutorial/conversations/shop
    requirement: {extends: tutorial/stages/free, isCheckCompletedLevel: false}
)";
using SwitchedOffHint = TutorialOfLists<SwitchedOffHintLists>;
}

// Hints are tried whether they are switched on or not, and the first that passes decides: switched off, it runs
// nothing, and needs no requirement to be passed over.
TEST_F(SwitchedOffHint, TheFirstHintThatPassesRunsNothingWhenSwitchedOff)
{
    WaitFor("hello");
    pupil.Read("hello");
    driver.Sleep(2);
    EXPECT_EQ(Running(), "");
    EXPECT_FALSE(Tutorial().Progress()->ProgressHintList().At("on").IsPassed());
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
}
