#include "app/Bootstrap.h"
#include "battle-scene/root/MatchingChainViewEvent.h"
#include "battle-scene/weapons/WeaponAbilityVisual.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"
#include "model/battle/core/Core.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/WeaponItem.h"
#include "screens/hangar/PreLevelPanel.h"
#include "tests/tutorial/TutorialGame.h"

#include <string>
#include <string_view>

namespace Game
{
using namespace testing;

namespace
{
// In battle: a pointer step that a control ends, and after it one for a defeat in a level that must be won first.
constexpr std::string_view BattleTutorialLists = R"(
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
)";
using BattleTutorial = TutorialOfLists<BattleTutorialLists>;

// A step that belongs to the battle of level 2 only.
constexpr std::string_view LaterLevelTutorialLists = R"(
stepList:
  - name: elsewhere
    isActive: true
    action: tutorial/actions/level-opened
    conversationData: tutorial/conversations/colours
    requirement:
      needActiveNodeGuid: [episodes/shattered-lane, lane-2]
      isCheckActiveLevel: true
      naviBardata: {buttonsData: [[true, refs/map]]}
)";
using LaterLevelTutorial = TutorialOfLists<LaterLevelTutorialLists>;

// A step in the hangar, and after it one that blocks no ability.
class HangarTutorial : public OwnTutorial
{
protected:
    void SetUp() override
    {
        UseLists(R"(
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

// A step of level 1 that comes with the end of a chain in its battle.
constexpr std::string_view ChainTutorialLists = R"(
stepList:
  - name: chain
    isActive: true
    action: tutorial/actions/chain-over
    conversationData: tutorial/conversations/threat
    requirement: {extends: tutorial/stages/level-1, isCheckActiveLevel: true}
)";
using ChainTutorial = TutorialOfLists<ChainTutorialLists>;

// A step that greets a win.
constexpr std::string_view WinTutorialLists = R"(
stepList:
  - name: cheer
    isActive: true
    action: tutorial/actions/won
    conversationData: tutorial/conversations/threat
    requirement: tutorial/stages/level-1
)";
using WinTutorial = TutorialOfLists<WinTutorialLists>;

// A step that greets the result screen; `more` adds to its requirement.
std::string ResultStep(std::string_view more)
{
    return R"(
stepList:
  - name: results
    isActive: true
    action: tutorial/actions/panel-opened
    conversationData: tutorial/conversations/threat
    requirement: {extends: tutorial/stages/level-1, needPanelRef: refs/result)" +
           std::string(more) + "}\n";
}

class ResultTutorial : public OwnTutorial
{
protected:
    void SetUp() override { UseLists(ResultStep("")); }
};

// The same step, bound to the battle of its level.
class BattleBoundResultTutorial : public OwnTutorial
{
protected:
    void SetUp() override { UseLists(ResultStep(", isCheckActiveLevel: true")); }
};
}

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
    WaitForTheResult();
    ASSERT_NE(Login::User->FindLevel(root.LastStartConfig().LevelGuid()), nullptr);
    driver.Sleep(2);
    EXPECT_EQ(Running(), "");
    EXPECT_FALSE(StateOf("revenge").IsPassed());
}

TEST_F(LaterLevelTutorial, AStepOfOneLevelDoesNotStartInAnother)
{
    ASSERT_EQ(Tutorial().ActiveStep().name, "elsewhere");
    IntoTheFirstBattle();
    driver.Sleep(2);
    EXPECT_EQ(Running(), "");
}

// A step that belongs to its level's battle comes with a chain played to its end there, not with one that is only
// counted.
TEST_F(ChainTutorial, AStepOfALevelComesWithAChainPlayedToItsEndInIt)
{
    IntoTheFirstBattle();
    const auto chain = [](GameEngine::MatchingChainState state) {
        Bootstrap::Instance->Core()->EventBus->Publish<MatchingChainViewEvent>(nullptr, {.State = state});
    };
    chain(GameEngine::MatchingChainState::CountMatching);
    driver.Sleep(1);
    EXPECT_EQ(Running(), "");
    chain(GameEngine::MatchingChainState::Complete);
    pupil.Read("chain");
}

// The last chain of a battle is still played after the battle is over. What it would bring waits for a battle that
// could go on with it: on the result screen it would wait for ever.
TEST_F(ChainTutorial, AChainPlayedAfterTheBattleIsOverBringsNothing)
{
    Bootstrap& root = *Bootstrap::Instance;
    IntoTheFirstBattle();
    root.Core()->SetGameResult(GameEngine::GameResultType::Win);
    driver.WaitUntil([&] { return root.IsBusy; }, "the end of the battle");
    root.Core()->EventBus->Publish<MatchingChainViewEvent>(nullptr,
                                                           {.State = GameEngine::MatchingChainState::Complete});
    EXPECT_EQ(Running(), "");

    WaitForTheResult();
    EXPECT_EQ(Running(), "");
    EXPECT_FALSE(StateOf("chain").IsPassed());
    EXPECT_EQ(Tutorial().ActiveStep().name, "chain");
}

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

// The battle is built without the abilities whose bars the step blocks. It stays on screen, and the result is not
// sent, until the step that greets the win is over.
TEST_F(WinTutorial, AStepThatGreetsTheWinHoldsTheEndOfTheLevel)
{
    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    Bootstrap& root = *Bootstrap::Instance;
    driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
    EXPECT_EQ(root.Core()->RuntimeConfig.DisabledAbilities, GameEngine::DisabledAbilities::All)
        << "the step blocks both ability bars";
    root.Core()->SetGameResult(GameEngine::GameResultType::Win);
    WaitFor("cheer");
    EXPECT_TRUE(Tutorial().IsWaitTutorial);
    driver.Sleep(3);
    EXPECT_TRUE(root.Core());

    pupil.Read("cheer");
    WaitForTheResult();
    EXPECT_FALSE(Tutorial().IsWaitTutorial);
}

// The result screen brings its step only when it shows a win: after a defeat it passes the step by.
TEST_F(ResultTutorial, TheResultsStepComesOnlyWithAWin)
{
    Bootstrap& root = *Bootstrap::Instance;
    const auto play = [&](GameEngine::GameResultType result) {
        WaitForTheBattle();
        root.Core()->SetGameResult(result);
        WaitForTheResult();
    };
    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    play(GameEngine::GameResultType::Defeat);
    driver.WaitFor("Result/Replay");
    driver.Sleep(2);
    EXPECT_EQ(Running(), "");
    EXPECT_FALSE(StateOf("results").IsPassed());

    driver.Tap("Result/Replay");
    play(GameEngine::GameResultType::Win);
    pupil.Read("results");
    EXPECT_TRUE(StateOf("results").isComplete);
}

// Only the battle's own moments can meet a step that is bound to its level: the screen after it cannot, even after a
// win of that very level.
TEST_F(BattleBoundResultTutorial, AScreenNeverStartsAStepBoundToALevelsBattle)
{
    Bootstrap& root = *Bootstrap::Instance;
    IntoTheFirstBattle();
    root.Core()->SetGameResult(GameEngine::GameResultType::Win);
    WaitForTheResult();
    driver.Sleep(2);
    ASSERT_EQ(root.LastStartConfig().LevelGuid(),
              Engine::Assets::Load<StepRequirementData>("tutorial/stages/level-1").needActiveNodeGuid.NodeGuid());
    EXPECT_EQ(Running(), "");
    EXPECT_FALSE(StateOf("results").IsPassed());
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
