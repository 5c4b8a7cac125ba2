/*
 * Puts a battle core through starts, steps, wins, defeats and reuse. Most tests build a
 * ScriptedBattle, set its wave, tasks or limits, and call Start before the first Match or Tick. A
 * result that is asked for takes effect only in a later step, so the tests tick before they look
 * at GameResult or GameEnded. They watch the core through its event bus, its public fields and the
 * lines collected in Logged. As a core goes back to a pool and is taken from there again, several
 * tests also check what a finished battle may leave behind.
 */
#include "model/battle/board/Board.h"
#include "model/battle/board/Cell.h"
#include "model/battle/core/CoreRuntimeConfig.h"
#include "model/battle/core/DestroyType.h"
#include "model/battle/enemies/EnemyShip.h"
#include "model/battle/enemies/Group.h"
#include "model/battle/enemies/Level.h"
#include "model/battle/enemies/Line.h"
#include "model/battle/scripting/TaskConfig.h"
#include "model/battle/shapes/ShapeGeneratorRuleConfig.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/Shield.h"
#include "tests/model/battle/ScriptedBattle.h"
#include "tools/bot/HeadlessBattle.h"
#include "tools/bot/SampleBattle.h"

#include <gmock/gmock.h>

namespace GameEngine
{
using testing::ElementsAre;

// Levels name these in their data and filters combine them as bits, so names and values are both fixed.
namespace
{
template <class E>
std::string Members()
{
    // Each member adds its name, its value and a space, so the text for None and TowerGun begins
    // "None=0 TowerGun=1 ". The expected strings therefore end with a space too.
    std::string text;
    for (const auto& [name, value] : Utility::EnumMembers<E>())
        text += Utility::Format("{0}={1} ", name, value);
    return text;
}
}

TEST(Core, KnowsEachEndAndEachSwitchedOffGroupByNameAndBit)
{
    // The ends are powers of two, so that a filter can join them: Weapons with Matching gives 1 +
    // 8 = 9, which no single member has.
    EXPECT_EQ(Members<DestroyType>(), "None=0 Weapons=1 Collision=2 Lifetime=4 Matching=8 Replace=16 Explode=32 ");
    // All is -1, which has every bit set, so it covers the tower gun and the side guns whatever
    // else is joined to it.
    EXPECT_EQ(Members<DisabledAbilities>(), "None=0 TowerGun=1 SideGuns=2 All=-1 ");
}

TEST(Core, SpreadsItsLanesEvenlyAndFightsOnTheFirst)
{
    ScriptedBattle battle;
    // The circle is shared out among the lanes: 360 / 3 gives steps of 120, so the lanes lie at 0,
    // 120 and 240.
    battle.Common->Lines = 3;
    battle.Start();

    std::vector<float> angles;
    for (const Line* line : battle->Lines)
        angles.push_back(line->Angle);
    EXPECT_THAT(angles, ElementsAre(0, 120, 240));
    EXPECT_EQ(battle->CurrentLine(), battle->Lines[0]);
}

TEST(Core, RefusesToStartTwiceOrWithoutALane)
{
    ScriptedBattle battle;
    battle.Start();
    battle.Tick(2);
    // Null arguments do no harm here, because the refusal comes before they matter. The message
    // carries the core's clock, hence T=2 after the tick above.
    EXPECT_EQ(FailureOf([&] { battle->Start(nullptr, nullptr, nullptr, nullptr); }),
              "[Start] Fail! Entity Core (T=2) | Already started");

    // With no lanes the start itself throws, but by then the core has marked itself as started,
    // which the checks below rely on.
    battle.Common->Lines = 0;
    EXPECT_THROW(battle.Start(), Utility::ArgumentOutOfRangeException);
    // A battle that failed half-way through its start is not started again over its remains.
    EXPECT_TRUE(battle->Started);
    // T=0 shows that this is the new battle, which never got to a step, and not the one that had
    // reached 2.
    EXPECT_EQ(FailureOf([&] { battle->Start(nullptr, nullptr, nullptr, nullptr); }),
              "[Start] Fail! Entity Core (T=0) | Already started");
}

TEST(Core, AStepEndsWithDestructionsThenCreationsThenDelayedActions)
{
    ScriptedBattle battle;
    battle.AddWave(ScriptedBattle::Rock());
    battle.Start();
    battle.Tick();

    std::vector<std::string> done;
    // An action queued by a delayed action waits for the following step. If it ran in the same
    // step, an action that queues itself again would never let the step end.
    battle->DelayedActions.push_back([&] {
        done.push_back("delayed");
        battle->DelayedActions.push_back([&] { done.push_back("next step"); });
    });
    // An empty entry in the list must be passed over without ending the step.
    battle->DelayedActions.emplace_back();
    // The creation finds MetaEnitities empty only if the destructions came first. Unlike a delayed
    // action, a creation queued by a creation still runs in the same step, so the list may grow
    // while it is worked through.
    battle->CreateList.push_back([&] {
        done.push_back(battle->MetaEnitities.empty() ? "created" : "too early");
        battle->CreateList.push_back([&] { done.push_back("created by a creation"); });
    });
    battle->ScheduleDestroy(&battle.Enemy());
    // Queuing the same entity twice must destroy it once; a second destruction would be refused as
    // "Already destroyed".
    battle->ScheduleDestroy(&battle.Enemy());

    battle.Tick();
    EXPECT_THAT(done, ElementsAre("created", "created by a creation", "delayed"));
    battle.Tick();
    EXPECT_THAT(done, ElementsAre("created", "created by a creation", "delayed", "next step"));
}

// Whoever queues a destruction leaves it to the step: destroying the entity meanwhile as well is a fault of its own.
TEST(Core, RefusesToDestroyAQueuedEntityThatIsGoneAlready)
{
    ScriptedBattle battle;
    battle.AddWave(ScriptedBattle::Rock());
    battle.Start();
    battle.Tick();
    MetaEnitity& rock = battle.Enemy();
    battle->ScheduleDestroy(&rock);
    rock.DestroyToPool();

    EXPECT_THAT(FailureOf([&] { battle.Tick(); }), testing::EndsWith("| Already destroyed"));
}

TEST(Core, FinishingTheLastTaskWithTheLastMoveIsAWin)
{
    ScriptedBattle battle;
    battle.AddTask<MatchingCountTaskConfig>(1);
    battle.AddTask<MatchingCountTaskConfig>(2);
    // The second match both completes the second task and uses up the last move, so that one move
    // asks for a win and a defeat.
    battle.Level->MovesLimit = 2;
    battle.Start();
    std::vector<GameResultType> results;
    battle->EventBus->Subscribe<GameResultEvent>(
        [&](IEventSender*, const GameResultEventArgs& args) { results.push_back(args.GameResultType); });

    battle.Match();
    battle.Tick();
    battle.Match();
    // The match only asks for a result. The next step applies it, so the game has not ended yet.
    EXPECT_FALSE(battle->GameEnded);

    battle.Tick();
    EXPECT_THAT(results, ElementsAre(GameResultType::Win));
    // The first request wins. The later defeat is logged and dropped, and GameResultEvent is
    // published just once.
    EXPECT_THAT(battle.Logged, ElementsAre("Attempt to set game result (Defeat) after game end. Real gameRuslt: Win"));
}

// The scene builds a view for each announcement, so it must learn who made what, and that the battle has started only
// once everything in it is in place.
TEST(Core, AnnouncesItsStartOnceAndLastAndEachEntityByItsMaker)
{
    Bot::SampleBattle setup;
    setup.Level->TaskConfigs = {std::make_shared<MatchingCountTaskConfig>()};
    const auto rule = std::make_shared<ShapeGeneratorRuleConfig>();
    rule->ShapeConfig = setup.Pieces['b'];
    rule->TaskConfigs = {std::make_shared<MatchingCountTaskConfig>()};
    setup.Level->ShapeGeneratorRuleConfigs = {rule};
    // The core exists before it is started, so the handlers below are on its bus in time to hear
    // what the start creates.
    Bot::HeadlessBattle battle(setup, 1);
    Core& core = *battle;
    std::vector<std::pair<IEventSender*, bool>> tasks;
    core.EventBus->Subscribe<BaseEntity::CreatedEvent<GameTask>>(
        [&](IEventSender* maker, const auto& args) { tasks.emplace_back(maker, args.Entity->Hidden); });
    std::vector<IEventSender*> makers;
    // Repeated announcements by one maker are folded into one entry, so the many cells and shapes
    // add the board once. A maker that came back after another would be listed again, so the list
    // also proves the order.
    const auto note = [&](IEventSender* maker, const auto&) {
        if (makers.empty() || makers.back() != maker)
            makers.push_back(maker);
    };
    core.EventBus->Subscribe<BaseEntity::CreatedEvent<Board>>(note);
    core.EventBus->Subscribe<BaseEntity::CreatedEvent<Shield>>(note);
    core.EventBus->Subscribe<BaseEntity::CreatedEvent<Cell>>(note);
    core.EventBus->Subscribe<BaseEntity::CreatedEvent<Shape>>(note);
    std::vector<std::size_t> startedWithTasks;
    const auto token = core.BaseEntityEvent.Subscribe([&](BaseEntity&, const BaseEntity::BaseEntityEventArgs& args) {
        if (args.EventType == BaseEntity::BaseEventType::Started)
            startedWithTasks.push_back(core.Tasks.size());
    });

    battle.Start();
    // The handler refers to a local vector, and a pooled entity keeps its handlers, so it has to
    // be taken away before the test ends.
    core.BaseEntityEvent.Unsubscribe(token);

    // Two tasks are announced, one of them hidden, but core.Tasks holds a single one when Started
    // is raised.
    EXPECT_THAT(startedWithTasks, ElementsAre(1u));
    EXPECT_THAT(tasks, ElementsAre(std::pair<IEventSender*, bool>(core.Level, true),
                                   std::pair<IEventSender*, bool>(&core, false)));
    EXPECT_THAT(makers, ElementsAre(&core, core.PlayerShip, core.Board));
}

TEST(Core, HasStoppedEverythingWhenItAnnouncesTheResult)
{
    ScriptedBattle battle;
    // The stop action counts up a flag, so a value of 1 proves that the wave was stopped once and
    // before the result was heard.
    battle.AddWave(ScriptedBattle::Ship()).StopAction = {ScriptedBattle::Increment("stopped")};
    battle.Start();
    battle.Tick();
    // Without a focus set first, an empty FocusedEntity would prove nothing.
    battle->PlayerShip->SetFocusEntity(&battle.Enemy());
    std::string seen;
    // Each word is added only if that part has already stopped when the event arrives. Checking
    // after the tick would not show the order.
    battle->EventBus->Subscribe<GameResultEvent>([&](IEventSender*, const GameResultEventArgs&) {
        const EnemyShip& enemy = battle.Enemy<EnemyShip>();
        seen += battle->PlayerShip->IsEndGame && !battle->PlayerShip->FocusedEntity ? "ship " : "";
        seen += !enemy.Started && enemy.HoldFire ? "enemy " : "";
        seen += !battle->Level->Groups[0]->Started && battle.FlagValue("stopped") == 1 ? "wave" : "";
    });

    battle->SetGameResult(GameResultType::Defeat);
    battle.Tick();
    EXPECT_EQ(seen, "ship enemy wave");
}

TEST(Core, IsWonOnlyByCompletionsThatItHears)
{
    ScriptedBattle battle;
    battle.AddTask<MatchingCountTaskConfig>(1);
    battle.AddTask<MatchingCountTaskConfig>(2);
    battle.Start();

    // The tasks hear matches by themselves and still complete, but the core no longer hears them
    // do so.
    battle->EventsSubAction(Utility::SubAction::UnSubscribe);
    battle.Match();
    battle.Match();
    battle.Tick();
    EXPECT_TRUE(battle->Tasks[1]->Completed);
    EXPECT_FALSE(battle->GameEnded);

    battle->EventsSubAction(Utility::SubAction::Subscribe);
    // Subscribing again does not make up for the completions missed. Restarting the first task
    // lets it complete once more, and as the second is still complete, that one completion wins.
    battle->Tasks[0]->Restart();
    battle.Match();
    battle.Tick();
    EXPECT_EQ(battle->GameResult, GameResultType::Win);

    // Without a task there is nothing to complete, and the level is never won.
    battle.Level->TaskConfigs.clear();
    battle.Start();
    battle.Match();
    battle.Tick(4);
    EXPECT_TRUE(battle->Tasks.empty());
    EXPECT_FALSE(battle->GameEnded);
}

TEST(Core, ARequestMadeDuringInputComesBeforeOneMadeInTheNextStep)
{
    ScriptedBattle battle;
    const auto ship = ScriptedBattle::Ship();
    // The hull holds 100, so a single shot is enough to break it.
    ship->DamageConfig = ScriptedBattle::DamageOf(100);
    ship->FireIntervalType = FireIntervalType::MatchingCount;
    ship->FireIntervalValue = 1;
    battle.AddWave(ship);
    battle.AddTask<MatchingCountTaskConfig>(1);
    battle.Start();
    battle.Tick();

    // The winning move is answered by a shot that breaks the hull in the step that applies the win.
    battle.Match();
    battle.Tick();
    EXPECT_EQ(battle.Hull(), 0);
    EXPECT_EQ(battle->GameResult, GameResultType::Win);
    EXPECT_THAT(battle.Logged, ElementsAre("Attempt to set game result (Defeat) after game end. Real gameRuslt: Win"));
}

TEST(Core, TasksStillCountAfterTheEndButCannotChangeIt)
{
    ScriptedBattle battle;
    const auto rock = ScriptedBattle::Rock();
    rock->StartLineDistance = 10;
    // At 10 a second the rock needs about one second for its 10 units. It is still in flight after
    // the first half second and has crashed when the next two are over.
    rock->Speed = 10;
    rock->DamageConfig = ScriptedBattle::DamageOf(30);
    battle.AddWave(rock);
    battle.AddTask<DestoryTaskConfig>(1);
    battle.Start();
    battle.Tick();
    battle->SetGameResult(GameResultType::Defeat);

    // The rock flies on after the end, and its crash hurts nobody but still counts.
    battle.Tick(2);
    EXPECT_TRUE(battle->MetaEnitities.empty());
    EXPECT_EQ(battle.Hull(), 100);
    EXPECT_TRUE(battle->Tasks[0]->Completed);
    EXPECT_EQ(battle->GameResult, GameResultType::Defeat);
    // Destroying the rock completes the only task, which asks for a win that comes too late and is
    // logged.
    EXPECT_THAT(battle.Logged, ElementsAre("Attempt to set game result (Win) after game end. Real gameRuslt: Defeat"));
}

TEST(Core, NumbersEachChainFromZeroAndRunsTheMatchingActionOnce)
{
    ScriptedBattle battle;
    battle.Common->MatchingAction = {ScriptedBattle::Increment("matches")};
    battle.Start();
    std::vector<int> indices;
    battle->EventBus->Subscribe<MatchingChainEvent>(
        [&](IEventSender*, const MatchingChainEventArgs& args) { indices.push_back(args.ChainQueueIndex); });

    battle.Match();
    // Only the second chain is kept. If the numbers ran on from the first, it would begin at 11
    // instead of 0.
    indices.clear();
    battle.Match();

    EXPECT_THAT(indices, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    EXPECT_EQ(battle->MoveCount, 2);
    // Each match publishes eleven chain events, yet the action has run twice for two matches, so
    // it belongs to the match and not to the event.
    EXPECT_EQ(battle.FlagValue("matches"), 2);
}

TEST(Core, CarriesNothingIntoItsNextBattle)
{
    ScriptedBattle battle;
    battle.Common->MatchingAction = {ScriptedBattle::Increment("matches")};
    battle.Start();
    battle.Match();
    battle.Tick();
    // This handler fails the test if the next battle still has it on its bus.
    battle->EventBus->Subscribe<MatchingChainEvent>([](IEventSender*, const MatchingChainEventArgs&) { FAIL(); });
    // The request is left unapplied. If it were carried over, the first tick of the next battle
    // would end it.
    battle->SetGameResult(GameResultType::Defeat);
    battle->ControlsLocked = true;
    battle->SortedRaycasting.GlobalSortOrder = 5;
    battle->CurrentLineIndex = 1;
    battle->ChaingQueueIndex = 4;

    battle.Start();
    EXPECT_EQ(battle->SortedRaycasting.GlobalSortOrder, 0);
    EXPECT_EQ(battle->ChaingQueueIndex, 0);
    EXPECT_EQ(battle->CurrentLineIndex, 0);
    battle.Match();
    battle.Tick();

    EXPECT_FALSE(battle->GameEnded);
    // One tick is half a second, and the time, the move count and the flag below all show one
    // battle's worth and no more.
    EXPECT_EQ(battle->CurrentTime, 0.5f);
    EXPECT_EQ(battle->MoveCount, 1);
    EXPECT_EQ(battle.FlagValue("matches"), 1);
}

// Whoever hears the result may end the battle at once and start the next, which takes the same object from the pool.
TEST(Core, LeavesTheRestOfAStepToTheBattleThatEndedInIt)
{
    ScriptedBattle battle;
    battle.Start();
    Core* first = battle.operator->();
    // The handler replaces the battle from within the tick of the old one, so when it returns, the
    // step goes on in an object that already serves the next battle.
    first->EventBus->Subscribe<GameResultEvent>([&](IEventSender*, const GameResultEventArgs&) { battle.Start(); });
    first->SetGameResult(GameResultType::Win);
    // This second request is still waiting when the first is announced. It must be neither applied
    // to the new battle nor logged there.
    first->SetGameResult(GameResultType::Defeat);

    first->Tick();
    ASSERT_EQ(battle.operator->(), first);
    battle.Tick();
    EXPECT_FALSE(battle->GameEnded);
    EXPECT_THAT(battle.Logged, ElementsAre());
}

TEST(Core, CanBeDestroyedBeforeItStarts)
{
    ScriptedBattle battle;
    // Nothing that a start would make exists yet, so the destruction has to manage without it.
    Core* core = Core::Create(battle.Common, {});
    core->DestroyToPool();
    // The pool keeps the object, so the pointer can still be used to ask for the second
    // destruction, which is refused.
    EXPECT_EQ(FailureOf([&] { core->DestroyToPool(); }), "[DestroyToPool] Fail! Entity Core (T=0) | Already destroyed");
}
}
