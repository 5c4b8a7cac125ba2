/*
 * Plays short scripted battles against enemy ships and asteroids and checks when they fire, move,
 * take damage, crash and leave. A test sets up waves, starts the battle and advances it in steps
 * with Tick, and between steps it can act on the enemies with Hit or Match. A wave without a delay
 * brings in its first enemy at the first step, and a ship can fire from the second on, so many
 * tests begin with two steps. Ships take their nodes from a shared EnemyPathController, while
 * asteroids fly at the player's ship.
 */
#include "model/battle/core/DeterministicRandom.h"
#include "model/battle/enemies/Asteroid.h"
#include "model/battle/enemies/EnemyPathController.h"
#include "model/battle/enemies/EnemyShip.h"
#include "model/battle/enemies/Level.h"
#include "model/battle/scripting/ActionConfig.h"
#include "model/battle/scripting/GameTask.h"
#include "model/battle/scripting/TaskConfig.h"
#include "model/battle/scripting/TriggerConfig.h"
#include "model/battle/ship/PlayerShip.h"
#include "tests/model/battle/ScriptedBattle.h"

#include <gmock/gmock.h>

#include <set>

namespace GameEngine
{
using testing::ElementsAre;

TEST(EnemyShip, FiresWhenItsCounterIsFullAndLosesTheExcess)
{
    using enum FireIntervalType;
    // Before each of six steps comes a match, which yields 3 resources and takes 10% of the ship.
    const std::tuple<FireIntervalType, float, std::string> cases[] = {
        {Time, 2, "...x.."},
        {Time, 0, "xxxxxx"},
        {MatchingCount, 3, "..x..x"},
        {ResourceCount, 4, ".x.x.x"},
        {HPLossPercentage, 0.45f, "....x."},
    };
    // A full counter goes back to 0. Resources count 3, then 6, which fires at the second step,
    // and then 3 and 6 again. Were the excess of 2 kept, steps 3 and 4 would both fire. The loss
    // of strength passes 0.45 at the fifth step, with 0.5.
    for (const auto& [type, threshold, expected] : cases)
    {
        ScriptedBattle battle;
        const auto ship = ScriptedBattle::Ship();
        ship->InitialStrength = 300;
        ship->DamageConfig = ScriptedBattle::DamageOf(1);
        ship->FireIntervalType = type;
        ship->FireIntervalValue = threshold;
        battle.AddWave(ship);
        battle.Start();
        battle.Tick();

        std::string shots;
        for (int step = 0; step < 6; ++step)
        {
            const float hull = battle.Hull();
            battle.Match();
            battle.Tick();
            shots += battle.Hull() < hull ? 'x' : '.';
        }
        EXPECT_EQ(shots, expected);
    }
}

namespace
{
// A battle against one ship that fires at every step, two steps in.
void StartAgainstAShipFiringAtEveryStep(ScriptedBattle& battle, float damage)
{
    const auto ship = ScriptedBattle::Ship();
    ship->DamageConfig = ScriptedBattle::DamageOf(damage);
    // An interval of 0 is full at each step. The first step brings the ship in and the second has
    // its first shot, so one hit of this damage has landed on return.
    ship->FireIntervalValue = 0;
    battle.AddWave(ship);
    battle.Start();
    battle.Tick(2);
}
}

TEST(EnemyShip, TheShotThatBreaksTheHullEndsTheBattleInTheSameStep)
{
    ScriptedBattle battle;
    StartAgainstAShipFiringAtEveryStep(battle, 100);

    EXPECT_TRUE(battle->GameEnded);
    EXPECT_EQ(battle->GameResult, GameResultType::Defeat);
    // The end of the battle also stops the ship, so no further shot follows the decisive one.
    EXPECT_TRUE(battle.Enemy<EnemyShip>().HoldFire);
}

TEST(EnemyShip, HoldsItsFireOnceStopped)
{
    ScriptedBattle battle;
    StartAgainstAShipFiringAtEveryStep(battle, 1);
    const float hull = battle.Hull();
    battle.Enemy().Stop();
    battle.Tick(3);
    EXPECT_EQ(battle.Hull(), hull);
    EXPECT_THAT(battle->MetaEnitities, testing::SizeIs(1)) << "though it stays in the battle";
}

TEST(EnemyShip, OneShotDownDuringInputNeitherFiresNorMovesInItsLastStep)
{
    ScriptedBattle battle;
    StartAgainstAShipFiringAtEveryStep(battle, 1);
    const float hull = battle.Hull();

    // The hit lands between two steps, and in the next one the ship must count as dead before its
    // turn to fire, although its interval is full.
    battle.Hit(battle.Enemy(), 100);
    battle.Tick();
    EXPECT_EQ(battle.Hull(), hull);
    EXPECT_THAT(battle->MetaEnitities, ElementsAre());
}

TEST(EnemyShip, FlinchesAtEveryHitButTheOneThatKillsIt)
{
    ScriptedBattle battle;
    battle.AddWave(ScriptedBattle::Ship());
    battle.Start();
    battle.Tick(2);
    auto& ship = battle.Enemy<EnemyShip>();
    std::string diary;
    const Utility::EventToken token = ship.Event.Subscribe([&](EnemyShip&, const EnemyShip::EventArgs& args) {
        diary += args.EventType == EnemyShip::PEventType::Damaged ? "hit " : "other ";
    });
    int kills = 0;
    battle->EventBus->Subscribe<DestroyedEvent>([&](IEventSender*, const DestroyedEventArgs&) { ++kills; });

    battle.Hit(ship, 40);
    battle.Hit(ship, 60);
    battle.Hit(ship, 10);
    // The hits of 40 and 60 have used up the strength of 100, so neither the third hit nor this
    // collision may report another kill.
    ship.GameplayDestroy(nullptr, DestroyType::Collision);
    EXPECT_EQ(diary, "hit hit ");
    EXPECT_EQ(kills, 1) << "a ship dies once";
    ship.Event.Unsubscribe(token);
}

TEST(EnemyShip, CarriesItsWavesMarkAndStartsALateTriggerAtOnce)
{
    ScriptedBattle battle;
    GroupConfig& wave = battle.AddWave(ScriptedBattle::Ship());
    wave.IsTarget = true;
    wave.TargetColor = {.r = 200};
    battle.Start();
    battle.Tick(2);
    EXPECT_TRUE(battle.Enemy().IsTargetGroup);
    EXPECT_EQ(battle.Enemy().TargetColor.r, 200);

    std::vector<std::shared_ptr<MetaEntityActionConfig>> sayings;
    for (const char* message : {"first", "second"})
    {
        const auto say = std::make_shared<LogActionConfig>();
        say->Message = message;
        sayings.push_back(say);
    }
    for (const bool startOnCreate : {false, true})
    {
        const auto every = std::make_shared<TimeTriggerConfig>();
        every->StartOnCreate = startOnCreate;
        // Both triggers share the two actions, but only the one with StartOnCreate runs them in
        // the next step, so each message appears once.
        battle.Enemy().AddTrigger({every, sayings});
    }
    battle.Logged.clear();
    battle.Tick();
    EXPECT_THAT(battle.Logged, ElementsAre(testing::EndsWith("first"), testing::EndsWith("second")));
}

TEST(EnemyShip, StartsOnceAndHasNothingToStopBeforeIt)
{
    ScriptedBattle battle;
    const auto config = ScriptedBattle::Ship();
    config->FireIntervalType = FireIntervalType::MatchingCount;
    battle.AddWave(config);
    battle.Start();
    battle.Tick(2);
    auto& ship = battle.Enemy<EnemyShip>();
    battle.Hit(ship, 40);
    const float distance = ship.LineDistance;

    // A second start must change nothing: the strength stays at 60 rather than 100, the target
    // mark is not taken over, and the counter is not subscribed again, which would make one match
    // count 2.
    ship.Start(battle->CurrentLine(), true, {.r = 9});
    EXPECT_EQ(ship.CurrentStrength, 60);
    EXPECT_EQ(ship.LineDistance, distance);
    EXPECT_FALSE(ship.IsTargetGroup);
    battle.Match();
    EXPECT_EQ(ship.FireIntervalValue, 1) << "its counter listens once";

    // A ship that was never started ignores a stop, and fires once it starts.
    config->FireIntervalType = FireIntervalType::Time;
    config->FireIntervalValue = 0;
    config->DamageConfig = ScriptedBattle::DamageOf(5);
    auto& late = dynamic_cast<EnemyShip&>(*MetaEnitity::Create(battle->Level->GetEntityCreateArgs(), config));
    late.Stop();
    // The multiplier is set before the start, which then gives 100 * 1.2 = 120. After a hit of 60
    // the normalized strength is 60 / 120, measured against the raised strength; against the plain
    // 100 it would be 0.6.
    late.SetDifficulty(std::nullopt, 1.2f);
    late.Start(battle->CurrentLine(), false, {});
    EXPECT_FALSE(late.HoldFire);
    EXPECT_FLOAT_EQ(late.CurrentStrength, 120) << "a harder wave's ship is stronger";
    battle.Hit(late, 60);
    EXPECT_FLOAT_EQ(late.NormalizedStrength(), 0.5f);
    const float hull = battle.Hull();
    battle.Tick();
    EXPECT_LT(battle.Hull(), hull);
}

TEST(EnemyShip, OnlyShipsAndAsteroidsCanBeMade)
{
    // Create chooses the class by the type of the configuration, so one it does not know has to
    // throw.
    struct Ghost : MetaEntityConfig
    {
    };
    ScriptedBattle battle;
    battle.Start();
    EXPECT_THROW(MetaEnitity::Create(battle->Level->GetEntityCreateArgs(), std::make_shared<Ghost>()),
                 GameEngineException);
}

TEST(EnemyShip, RestsAfterEachArrivalAndHoldsBothNodesWhileItFlies)
{
    ScriptedBattle battle;
    const auto config = ScriptedBattle::Ship();
    config->WaitInterval = 1;
    battle.AddWave(config);
    battle.Start();
    battle.Tick(5);
    auto& ship = battle.Enemy<EnemyShip>();
    EnemyPathController& lattice = *battle->enemyPathController;
    PathNode* first = ship.destPathNode;
    EXPECT_EQ(ship.LineDistance, 10);
    EXPECT_FALSE(ship.MainReached);

    // The test reports the arrival itself. The rest of 1 then lasts two steps: the ship keeps its
    // node after one and has a new one after the next.
    ship.DestionationReached(true, first);
    battle.Tick();
    EXPECT_EQ(ship.destPathNode, first);
    battle.Tick();
    EXPECT_NE(ship.destPathNode, first);
    // The lattice has two nodes. The one left behind stays busy until the arrival, so none is free
    // in flight.
    EXPECT_THAT(lattice.GetEmptyNode(), ElementsAre());
    // Its rest is not counted down in flight.
    PathNode* second = ship.destPathNode;
    battle.Tick(4);
    EXPECT_EQ(ship.destPathNode, second);

    ship.DestionationReached(false, ship.destPathNode);
    // The arrival has freed the node the ship came from.
    EXPECT_THAT(lattice.GetEmptyNode(), ElementsAre(first));
    EXPECT_EQ(ship.ToString(), "EnemyShip (HP=100 D=10 F=5/1000 A=Orbiting)");
    ship.LineDistance = 10.126f;
    EXPECT_EQ(ship.ToString(), "EnemyShip (HP=100 D=10.13 F=5/1000 A=Orbiting)");

    // A move that finds every node taken is tried again after another rest, not at every step.
    first->isBusy = true;
    battle.Tick(2);
    EXPECT_EQ(ship.destPathNode, nullptr);
    first->isBusy = false;
    battle.Tick();
    EXPECT_EQ(ship.destPathNode, nullptr);
    battle.Tick();
    EXPECT_EQ(ship.destPathNode, first);
}

TEST(EnemyShip, StaysAfarWhenTheDeadHoldEveryNode)
{
    ScriptedBattle battle;
    // These two ships take both nodes and are shot down, yet the nodes stay busy. The late third
    // ship finds none, so it has no destination and waits at 50 instead of closing in to 10.
    battle.AddWave(ScriptedBattle::Ship(), 2);
    battle.AddWave(ScriptedBattle::Ship()).FirstSpawnDelay = 3;
    battle.Start();
    battle.Tick(3);
    battle.Hit(battle.Enemy(0), 100);
    battle.Hit(battle.Enemy(1), 100);
    battle.Tick(10);

    EXPECT_EQ(battle.Enemy().LineDistance, 50);
    EXPECT_EQ(battle.Enemy<EnemyShip>().destPathNode, nullptr);
}

TEST(EnemyPathController, ListsItsNodesWithDepthChangingFastest)
{
    ScriptedBattle battle;
    *battle.Common->EnemyPathConfig = {2, 1, 2, 5, 0, 2, -1, 3, 10};
    battle.Start();

    std::vector<std::array<float, 3>> places;
    for (const PathNode* node : battle->enemyPathController->GetEmptyNode())
        places.push_back({node->x, node->y, node->z});
    // Two by one by two nodes with steps of 5, 0 and 2 from (-1, 3, 10): x is -1 or 4, z is 10 or
    // 12, and z changes first.
    EXPECT_THAT(places, ElementsAre(ElementsAre(-1, 3, 10), ElementsAre(-1, 3, 12), ElementsAre(4, 3, 10),
                                    ElementsAre(4, 3, 12)));

    // A node is one draw over the free ones in that order; the pick itself takes nothing.
    EnemyPathController& lattice = *battle->enemyPathController;
    lattice.GetEmptyNode()[1]->isBusy = true;
    battle->Random->Load(4);
    const ScopedRandom twin;
    twin->Load(4);
    for (int pick = 0; pick < 6; ++pick)
    {
        const std::vector<PathNode*> free = lattice.GetEmptyNode();
        ASSERT_EQ(free.size(), 3u);
        EXPECT_EQ(lattice.GetRandomNode(), free[twin->IntRange(3)]) << pick;
    }

    // Without depth there is nowhere to go.
    battle.Common->EnemyPathConfig->zDim = 0;
    battle.Start();
    EXPECT_THAT(battle->enemyPathController->GetEmptyNode(), ElementsAre());
    EXPECT_EQ(battle->enemyPathController->GetRandomNode(), nullptr);
}

TEST(Asteroid, AndShipsSpreadToEitherSideOfTheirLane)
{
    constexpr int Count = 40;
    const auto rock = ScriptedBattle::Rock();
    rock->MaxLineOffset = 10;
    rock->MaxHeightOffset = 4;
    rock->VisualIdVariations = {VisualId(1), VisualId(2), VisualId(3)};
    const auto ship = ScriptedBattle::Ship();
    ship->MaxLineOffset = 6;
    ScriptedBattle battle;
    battle.AddWave(rock, Count);
    battle.AddWave(ship, Count);
    battle.Start();
    battle->Random->Load(3);
    // Each wave sends one enemy a step, so 41 steps are enough for both sets of 40.
    battle.Tick(Count + 1);
    ASSERT_EQ(battle->MetaEnitities.size(), 2u * Count);

    std::vector<float> rockSides, rockHeights, shipSides, shipHeights;
    std::set<int> looks;
    for (const MetaEnitity* enemy : battle->MetaEnitities)
    {
        const auto* isRock = dynamic_cast<const Asteroid*>(enemy);
        (isRock ? rockSides : shipSides).push_back(enemy->LineOffset);
        (isRock ? rockHeights : shipHeights).push_back(enemy->HeightOffset);
        if (isRock)
            looks.insert(isRock->VisualId.Id);
    }
    EXPECT_THAT(looks, ElementsAre(1, 2, 3)) << "each rock draws its look from the variations";
    // Each offset is drawn anew, from the lower bound up to short of the upper one.
    const auto reachesBothHalves = [](const std::vector<float>& offsets, float max) {
        const auto [low, high] = std::ranges::minmax(offsets);
        return low >= -max && low < -max / 2 && high > max / 2 && high < max;
    };
    EXPECT_TRUE(reachesBothHalves(rockSides, 10));
    EXPECT_TRUE(reachesBothHalves(rockHeights, 4));
    EXPECT_TRUE(reachesBothHalves(shipSides, 6));
    EXPECT_THAT(shipHeights, testing::Each(0)) << "ships keep to the height of the lane";
}

TEST(Asteroid, HitsTheShipUnlessItIsShotDownFirst)
{
    for (const bool shotDown : {false, true})
    {
        ScriptedBattle battle;
        const auto rock = ScriptedBattle::Rock();
        rock->Speed = 15;
        rock->PlayerShipCollisionDistance = 5;
        rock->DamageConfig = ScriptedBattle::DamageOf(25);
        battle.AddWave(rock);
        battle.Start();
        std::vector<std::pair<DestroyType, const BaseEntity*>> ends;
        std::string diary;
        battle->EventBus->Subscribe<DestroyedEvent>([&](IEventSender*, const DestroyedEventArgs& args) {
            ends.emplace_back(args.DestroyType, args.DestroyerSource);
            diary += "end ";
        });
        const Utility::EventToken hurt =
            battle->PlayerShip->Event.Subscribe([&](PlayerShip&, const PlayerShip::PlayerShipEventArgs& args) {
                // The ship sends different kinds of news through one event, so the type of the
                // arguments tells damage apart.
                if (dynamic_cast<const PlayerShip::DamageArgs*>(&args))
                    diary += "hull ";
            });
        battle.Tick(2);
        EXPECT_EQ(battle.Enemy().ToString(), "Asteroid (HP=100 D=12.5 DAMAGE)");
        // Puts in a distance only to see it rounded to two decimals, and keeps the real one, which
        // has to be back before the next step moves the rock.
        const float distance = std::exchange(battle.Enemy().LineDistance, 12.4567f);
        EXPECT_EQ(battle.Enemy().ToString(), "Asteroid (HP=100 D=12.46 DAMAGE)");
        battle.Enemy().LineDistance = distance;
        // The rock is in focus when it goes, and the ship must not hold on to it: no target may be
        // found at the end.
        battle->PlayerShip->SetFocusEntity(&battle.Enemy());

        // The second hit strikes a rock that is already dead and must add no second end.
        for (int shot = 0; shotDown && shot < 2; ++shot)
            battle.Hit(battle.Enemy(), 100);
        battle.Tick();

        EXPECT_EQ(battle.Hull(), shotDown ? 100 : 75);
        EXPECT_EQ(diary, shotDown ? "end " : "hull end ") << "a crash hurts the ship before the rock is gone";
        battle->PlayerShip->Event.Unsubscribe(hurt);
        // Shot down, the damage's source killed it; crashed, the ship did.
        EXPECT_THAT(ends, ElementsAre(std::pair<DestroyType, const BaseEntity*>(
                              shotDown ? DestroyType::Weapons : DestroyType::Collision, battle->PlayerShip)));
        EXPECT_THAT(battle->MetaEnitities, ElementsAre());
        EXPECT_EQ(battle->PlayerShip->FindNearestTarget(), nullptr);
    }

    ScriptedBattle battle;
    battle.AddWave(ScriptedBattle::Rock());
    battle.Start();
    battle.Tick(2);
    EXPECT_EQ(battle.Enemy().ToString(), "Asteroid (HP=100 D=20 )") << "one that does no harm";
}

// The crash hurts the ship before the rock is gone, so the loss is asked for before the win and is the one that counts.
TEST(Asteroid, ACrashThatBreaksTheHullAndFinishesTheLastTaskLosesTheBattle)
{
    ScriptedBattle battle;
    const auto rock = ScriptedBattle::Rock();
    rock->Speed = 40;
    rock->PlayerShipCollisionDistance = 5;
    rock->DamageConfig = ScriptedBattle::DamageOf(100);
    battle.AddWave(rock);
    // The crash counts as a destroyed enemy, so the step that breaks the hull also finishes this
    // task.
    battle.AddTask<DestoryTaskConfig>(1);
    battle.Start();
    battle.Tick(2);

    EXPECT_TRUE(battle->Tasks.at(0)->Completed);
    EXPECT_EQ(battle.Hull(), 0);
    EXPECT_TRUE(battle->GameEnded);
    EXPECT_EQ(battle->GameResult, GameResultType::Defeat);
}

// Taps cycle through overlapping enemies. One that arrives later, even in the body of one tapped before, comes first.
TEST(Asteroid, ANewcomerIsPickedBeforeEveryTappedTarget)
{
    ScriptedBattle battle;
    battle.AddWave(ScriptedBattle::Rock(), 3);
    battle.Start();
    battle.Tick(2);
    MetaEnitity* first = &battle.Enemy(0);
    MetaEnitity* second = &battle.Enemy(1);
    // The second is tapped before the first, so of these two the second would come up sooner.
    SortedRaycastingExtensions::PushBack(second);
    SortedRaycastingExtensions::PushBack(first);
    // The removal frees the body in the same step that brings in the third rock.
    battle->ScheduleDestroy(first);

    battle.Tick();
    ASSERT_EQ(battle->MetaEnitities.size(), 2u);
    MetaEnitity* third = &battle.Enemy(1);
    ASSERT_EQ(third, first) << "the pool hands out the body of the first again";
    // A tap order left over in the reused body would place the newcomer behind the second.
    EXPECT_EQ(SortedRaycastingExtensions::FindFront<MetaEnitity>({second, third}), third);
}
}
