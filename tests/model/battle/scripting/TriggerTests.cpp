/*
 * Plays short scripted battles to check when an enemy's triggers count, fire and start over. A
 * test puts triggers and their actions into an enemy's config, adds it as a wave and calls Start;
 * the first Tick then brings the enemy in, so hits and matches have to come after it. Hits and
 * matches raise counters, while the actions run in the following Tick, and the log, the hull or
 * the events show what happened. Two of the tests drive triggers and a collection by hand instead.
 */
#include "model/battle/board/Board.h"
#include "model/battle/core/DeterministicRandom.h"
#include "model/battle/enemies/Drop.h"
#include "model/battle/enemies/EnemyShip.h"
#include "model/battle/enemies/Group.h"
#include "model/battle/enemies/Level.h"
#include "model/battle/scripting/ActionConfig.h"
#include "model/battle/scripting/TriggerCollection.h"
#include "model/battle/scripting/TriggerConfig.h"
#include "model/battle/scripting/Triggers.h"
#include "model/battle/shapes/ResourceCollection.h"
#include "model/battle/ship/Damage.h"
#include "model/battle/ship/PlayerShip.h"
#include "tests/model/battle/ScriptedBattle.h"
#include "utility/ClassName.h"

#include <gmock/gmock.h>

namespace GameEngine
{
namespace
{
using testing::ElementsAre;
using testing::EndsWith;
using testing::UnorderedElementsAre;

// The type_identity_t keeps the second parameter out of deduction, so Value comes from the field
// alone. A caller can then pass 4 or std::nullopt, and it converts to the field's type, such as an
// optional.
template <class TConfig, class Value>
std::shared_ptr<TConfig> Trigger(Value TConfig::* field, std::type_identity_t<Value> value)
{
    const auto trigger = std::make_shared<TConfig>();
    trigger->StartOnCreate = true;
    (*trigger).*field = value;
    return trigger;
}

std::shared_ptr<LogActionConfig> Say(std::string message, bool afterDestroy = false)
{
    const auto action = std::make_shared<LogActionConfig>();
    action->Message = std::move(message);
    action->CanRunAfterDestroy = afterDestroy;
    return action;
}

// One match yields 3, so a threshold of 4 needs a second one. An empty resource makes the trigger
// count the whole yield.
std::shared_ptr<ResourceCountTriggerConfig> AfterFour(std::optional<ResourceId> resource)
{
    const auto trigger = Trigger(&ResourceCountTriggerConfig::Resources, 4);
    trigger->ResourceId = resource;
    return trigger;
}
}

// A counter restarts from zero after firing and drops any excess. At 10% a match, the loss trigger
// of 0.25 sees 0.1, 0.2 and 0.3 and fires on the third step; carrying 0.05 over would make it fire
// again on the fifth step, not the sixth. Likewise 6 red pass 4 on the second step, and the third
// begins again at 3.
TEST(Triggers, FireEachTimeTheirThresholdIsReachedAnew)
{
    const auto idle = Trigger(&TimeTriggerConfig::Duration, 0);
    idle->StartOnCreate = false;
    // Before each of six steps comes a match, which yields 3 red and takes 10% of the enemy.
    const std::pair<std::shared_ptr<MetaEntityTriggerConfig>, std::string> cases[] = {
        {Trigger(&TimeTriggerConfig::Duration, 1.5f), "..x..x"},
        {Trigger(&TimeTriggerConfig::Duration, 0), "xxxxxx"},
        {Trigger(&MatchingCountTriggerConfig::Matchings, 2), ".x.x.x"},
        {Trigger(&StrengthLossTriggerConfig::LostPercentage, 0.25f), "..x..x"},
        {AfterFour(std::nullopt), ".x.x.x"},
        {AfterFour(ScriptedBattle::Red), ".x.x.x"},
        {AfterFour(ResourceId(99)), ".x.x.x"},
        {idle, "......"},
    };
    for (const auto& [trigger, expected] : cases)
    {
        ScriptedBattle battle;
        const auto enemy = ScriptedBattle::Ship();
        // A match takes 30 of these 300, so the ship outlives all six matches, which cost it 180.
        enemy->InitialStrength = 300;
        enemy->TriggerActions = {{trigger, {Say("now")}}};
        battle.AddWave(enemy);
        battle.Start();
        // The enemy enters in this step; without it the first match would come before there is a
        // trigger to count it.
        battle.Tick();

        std::string fired;
        for (int step = 0; step < 6; ++step)
        {
            battle.Match();
            battle.Tick();
            // Emptying the log keeps one step's lines out of the next. An x means that something
            // fired, not how often.
            fired += std::exchange(battle.Logged, {}).empty() ? '.' : 'x';
        }
        EXPECT_EQ(fired, expected);
    }
}

// 60 of 100 is a loss of 0.6, past both thresholds. The triggers keep separate counters, so the
// first to fire does not use up the loss for the second, and two of one kind fire in script order.
TEST(Triggers, OneHitPastTwoThresholdsSetsOffBoth)
{
    const auto enemy = ScriptedBattle::Ship();
    enemy->TriggerActions = {{Trigger(&StrengthLossTriggerConfig::LostPercentage, 0.5f), {Say("one")}},
                             {Trigger(&StrengthLossTriggerConfig::LostPercentage, 0.5f), {Say("two")}}};
    ScriptedBattle battle;
    battle.AddWave(enemy);
    battle.Start();
    battle.Tick(2);
    battle.Hit(battle.Enemy(), 60);
    EXPECT_THAT(battle.Logged, ElementsAre());
    battle.Tick();
    EXPECT_THAT(battle.Logged, ElementsAre(EndsWith("one"), EndsWith("two")));
}

// The group doubles the ship's 100, so the trigger and the fire counter must both measure against
// 200. Against 100 the first hit of 60 would be 0.6 and set off both. Against 200 it is 0.3, and
// the second hit brings the loss to exactly 0.5, which is enough.
TEST(Triggers, WeighALossAgainstTheStrengthThatTheWaveGaveTheEnemyAsItsFireCounterDoes)
{
    const auto enemy = ScriptedBattle::Ship();
    enemy->DamageConfig = ScriptedBattle::DamageOf(1);
    enemy->FireIntervalType = FireIntervalType::HPLossPercentage;
    enemy->FireIntervalValue = 0.5f;
    enemy->TriggerActions = {{Trigger(&StrengthLossTriggerConfig::LostPercentage, 0.5f), {Say("hurt")}}};
    ScriptedBattle battle;
    battle.AddWave(enemy);
    battle.Start();
    // This has to be set before the first step, because the enemy gets its strength as the wave
    // brings it in.
    battle->Level->Groups[0]->StrengthMult = 2;
    battle.Tick(2);

    // 60 of 200 is not yet half.
    battle.Hit(battle.Enemy(), 60);
    battle.Tick();
    EXPECT_EQ(battle.Hull(), 100);
    EXPECT_THAT(battle.Logged, ElementsAre());
    battle.Hit(battle.Enemy(), 40);
    battle.Tick();
    EXPECT_EQ(battle.Hull(), 99);
    EXPECT_THAT(battle.Logged, ElementsAre(EndsWith("hurt")));
}

// Red gains 2 a step and needs two steps to reach 4, while blue passes it at once with 5. Resource
// 99 is not in the yield, so its trigger falls back on the total of 7 instead of counting nothing.
TEST(Triggers, AResourceTriggerCountsItsOwnResourceWhereTheYieldHoldsIt)
{
    constexpr ResourceId Blue{12};
    ResourceCollection yield;
    yield.Add({ScriptedBattle::Red, 2});
    yield.Add({Blue, 5});
    // Before each of four steps comes a yield of 2 red and 5 blue.
    const std::pair<std::optional<ResourceId>, std::string> cases[] = {
        {std::nullopt, "xxxx"}, {ScriptedBattle::Red, ".x.x"}, {Blue, "xxxx"}, {ResourceId(99), "xxxx"}};
    for (const auto& [resource, expected] : cases)
    {
        ScriptedBattle battle;
        const auto enemy = ScriptedBattle::Ship();
        enemy->TriggerActions = {{AfterFour(resource), {Say("now")}}};
        battle.AddWave(enemy);
        battle.Start();
        battle.Tick();

        std::string fired;
        for (int step = 0; step < 4; ++step)
        {
            // A match of this battle yields red alone, so the mixed yield is published straight to
            // the bus.
            battle->EventBus->Publish<Board::ResourceEvent>(battle->Board, {yield.Total(), &yield});
            battle.Tick();
            fired += std::exchange(battle.Logged, {}).empty() ? '.' : 'x';
        }
        EXPECT_EQ(fired, expected) << (resource ? resource->Id : 0);
    }
}

// The hit alone runs nothing; the next step runs the marked actions and then removes the ship. A
// trigger without a DestroyType is not tied to one kind of end, while the Collision one stays
// silent because this ship was shot.
TEST(Triggers, AKilledEnemyRunsOnlyWhatIsMarkedToOutliveIt)
{
    const auto loot = std::make_shared<DropStuffActionConfig>();
    loot->CanRunAfterDestroy = true;
    loot->Chance = 1;
    loot->Amount = 5;
    loot->DropConfig = std::make_shared<DropConfig>();
    const auto noLoot = std::make_shared<DropStuffActionConfig>(*loot);
    noLoot->Chance = 0;
    const auto enemy = ScriptedBattle::Ship();
    enemy->TriggerActions = {
        {Trigger(&DestroyTriggerConfig::DestroyType, std::nullopt), {Say("unmarked"), Say("bye", true), loot, noLoot}},
        {Trigger(&DestroyTriggerConfig::DestroyType, DestroyType::Collision), {Say("crashed", true)}},
        // The type is matched whole: a combined one matches no end at all.
        {Trigger(&DestroyTriggerConfig::DestroyType, DestroyType::Weapons | DestroyType::Collision),
         {Say("either", true)}}};
    // Declared before the battle so that it outlives the battle and the handler that writes to it.
    std::vector<std::pair<IEventSender*, const BaseEntity*>> drops;
    ScriptedBattle battle;
    battle.AddWave(enemy, 2);
    battle.AddTask<CollectDropTaskConfig>(20);
    battle.Start();
    battle.Tick(2);
    battle->EventBus->Subscribe<MetaEnitity::DropEvent>(
        [&](IEventSender* sender, const MetaEnitity::DropEventArgs& args) {
            drops.emplace_back(sender, args.Drop->Source);
        });

    MetaEnitity* killed = &battle.Enemy();
    battle.Hit(*killed, 100);
    EXPECT_THAT(battle.Logged, ElementsAre());
    battle.Tick();

    EXPECT_THAT(battle.Logged, ElementsAre("[EnemyShip (HP=0 D=10 F=0.5/1000 A=Approaching)] bye"));
    EXPECT_EQ(battle->MetaEnitities.size(), 1u) << "it goes at the end of that step";
    EXPECT_EQ(battle->Tasks[0]->Remaining(), 15);
    // The dead enemy still sends its loot, and the loot still names it.
    EXPECT_THAT(drops, ElementsAre(std::pair<IEventSender*, const BaseEntity*>(killed, killed)));
}

// Compares the action with a plain Bool(chance) from the same seed. The number drawn next must be
// equal in both runs: an action that rolled twice, or skipped a roll that Bool makes, would shift
// the later draws of the battle's shared generator.
TEST(Triggers, ALootRollDrawsOnceWhateverItsChance)
{
    ScriptedBattle battle;
    battle.AddWave(ScriptedBattle::Ship());
    battle.Start();
    battle.Tick(2);
    int drops = 0;
    battle->EventBus->Subscribe<MetaEnitity::DropEvent>([&](IEventSender*, const auto&) { ++drops; });
    for (const float chance : {0.0f, 0.5f, 1.0f})
    {
        const auto loot = std::make_shared<DropStuffActionConfig>();
        loot->Chance = chance;
        loot->DropConfig = std::make_shared<DropConfig>();
        battle->Random->Load(7);
        const bool below = battle->Random->Bool(chance);
        const int next = battle->Random->Int();

        battle->Random->Load(7);
        drops = 0;
        loot->CreateAction()->Execute(battle.Enemy());
        EXPECT_EQ(battle->Random->Int(), next) << chance;
        EXPECT_EQ(drops, below ? 1 : 0) << "it drops when the draw falls below its chance " << chance;
    }
}

// At a speed of 40 the rock meets its end within three steps. A crash runs none of its triggers,
// although this one names no kind of end and its action is marked to outlive the enemy.
TEST(Triggers, AnAsteroidThatCrashesHasNoLastWord)
{
    const auto rock = ScriptedBattle::Rock();
    rock->Speed = 40;
    rock->TriggerActions = {{Trigger(&DestroyTriggerConfig::DestroyType, std::nullopt), {Say("bye", true)}}};
    ScriptedBattle battle;
    battle.AddWave(rock);
    battle.Start();
    battle.Tick(3);

    EXPECT_THAT(battle->MetaEnitities, ElementsAre());
    EXPECT_THAT(battle.Logged, ElementsAre());
}

// The first step after the result still runs the triggers and the next two do not, so three steps
// leave one line where a running battle would leave three.
TEST(Triggers, FallSilentAfterTheStepThatEndsTheBattle)
{
    // Which of the three levels each line was written at.
    struct Levels : Utility::ILogger
    {
        void T(std::string_view, const void*) override { Seen += 'T'; }
        void W(std::string_view, const void*) override { Seen += 'W'; }
        void E(std::string_view, const void*) override { Seen += 'E'; }
        std::string Seen;
    };
    const auto enemy = ScriptedBattle::Ship();
    enemy->TriggerActions = {{Trigger(&TimeTriggerConfig::Duration, 0), {Say("now")}}};
    ScriptedBattle battle;
    battle.AddWave(enemy);
    battle.Start();
    battle.Tick(2);
    battle->SetGameResult(GameResultType::Defeat);
    battle.Logged.clear();
    const auto levels = std::make_shared<Levels>();
    // LOGGERS is shared by the whole process, so this logger must come out again. The pop_back
    // below relies on nothing else being added in between.
    Utility::Log::LOGGERS.push_back(levels);

    battle.Tick(3);
    Utility::Log::LOGGERS.pop_back();
    EXPECT_EQ(battle.Logged.size(), 1u);
    EXPECT_EQ(levels->Seen, "T") << "an enemy's saying is a trace line";
}

// Both enemies get the same order to fire for 7. One shot takes the hull from 100 to 93; a second
// from the rock would leave 86.
TEST(Triggers, AShipFiresOnCommandAndAnAsteroidCannot)
{
    const auto fire = std::make_shared<FireActionConfig>();
    fire->DamageConfig = ScriptedBattle::DamageOf(7);
    const std::shared_ptr<MetaEntityConfig> enemies[] = {ScriptedBattle::Ship(), ScriptedBattle::Rock()};
    ScriptedBattle battle;
    for (const auto& enemy : enemies)
    {
        enemy->TriggerActions = {{Trigger(&TimeTriggerConfig::Duration, 0), {fire}}};
        battle.AddWave(enemy);
    }
    battle.Start();
    battle.Tick(2);

    EXPECT_EQ(battle.Hull(), 93);
}

TEST(Triggers, AShipOnCommandFiresThoughItHoldsItsOwnFireAndKeepsItsCount)
{
    const auto fire = std::make_shared<FireActionConfig>();
    fire->DamageConfig = ScriptedBattle::DamageOf(7);
    const auto enemy = ScriptedBattle::Ship();
    enemy->TriggerActions = {{Trigger(&TimeTriggerConfig::Duration, 0), {fire}}};
    ScriptedBattle battle;
    battle.AddWave(enemy);
    battle.Start();
    // The ship enters here without firing yet: the 14 lost below are the two shots of the next two
    // steps.
    battle.Tick();
    auto& ship = battle.Enemy<EnemyShip>();
    ship.HoldFire = true;
    std::vector<const BaseEntity*> targets;
    // The handler refers to a local vector, and a later battle may take this ship from the pool
    // again, so the token is kept for unsubscribing at the end.
    const Utility::EventToken token = ship.Event.Subscribe([&](EnemyShip&, const EnemyShip::EventArgs& args) {
        if (args.EventType == EnemyShip::PEventType::Fire)
            targets.push_back(args.FireableEntity);
    });

    battle.Tick(2);
    EXPECT_EQ(battle.Hull(), 86);
    EXPECT_THAT(targets, ElementsAre(battle->PlayerShip, battle->PlayerShip));
    // The ship's own count ran on through both steps; an ordered shot that reset it would leave
    // less than 1.
    EXPECT_EQ(ship.FireIntervalValue, 1);

    // An order without a charge is still a shot, though a harmless one.
    fire->DamageConfig = nullptr;
    battle.Tick();
    EXPECT_EQ(battle.Hull(), 86);
    EXPECT_THAT(targets, testing::SizeIs(3));
    ship.Event.Unsubscribe(token);
}

// A pooled enemy's kinds keep the places that its earlier lives gave them, whatever order its new script has.
TEST(Triggers, RunGroupedByKindInTheOrderOfTheEnemysEarlierLives)
{
    const TriggerAction time{Trigger(&TimeTriggerConfig::Duration, 0), {Say("time")}};
    const TriggerAction matches{Trigger(&MatchingCountTriggerConfig::Matchings, 0), {Say("matches")}};
    const auto enemy = ScriptedBattle::Ship();
    enemy->TriggerActions = {time, matches};
    ScriptedBattle battle;
    battle.AddWave(enemy);
    battle.Start();
    battle.Tick(2);
    // The ship comes from the pool, and an earlier battle in this process may have given its kinds their places.
    ASSERT_THAT(battle.Logged, UnorderedElementsAre(EndsWith("time"), EndsWith("matches")));
    const bool timeFirst = battle.Logged.front().ends_with("time");
    const auto& [first, firstSays] = timeFirst ? std::pair(time, "time") : std::pair(matches, "matches");
    const auto& [second, secondSays] = timeFirst ? std::pair(matches, "matches") : std::pair(time, "time");
    battle.Logged.clear();

    // Script order would give second, first, second. Only the places kept from the earlier life
    // can give first, second, second.
    enemy->TriggerActions = {second, first, second};
    battle.Start();
    battle.Tick(2);

    EXPECT_THAT(battle.Logged, ElementsAre(EndsWith(firstSays), EndsWith(secondSays), EndsWith(secondSays)));
}

// These triggers are made by hand, so the test itself decides when they start and stop. Stop
// leaves the count readable, and it is the next Start that sets it back to zero.
TEST(Triggers, CountOnlyWhileStartedAndFromZeroAtEachStart)
{
    ScriptedBattle battle;
    battle.AddWave(ScriptedBattle::Ship());
    battle.Start();
    battle.Tick(2);
    MetaEnitity& enemy = battle.Enemy();
    const auto matchesConfig = std::make_shared<MatchingCountTriggerConfig>();
    const auto lossConfig = std::make_shared<StrengthLossTriggerConfig>();
    const auto matches = matchesConfig->CreateTrigger(enemy);
    const auto loss = lossConfig->CreateTrigger(enemy);
    auto& matchCount = static_cast<MatchingCountTrigger&>(*matches).Counter;
    auto& lossCount = static_cast<StrengthLossTrigger&>(*loss).Counter;

    static_cast<StrengthLossTrigger&>(*loss).OnHandledDamage({.HandledDamage = 50});
    battle.Match();
    EXPECT_EQ(lossCount, 0);
    EXPECT_EQ(matchCount, 0);
    const auto clockConfig = std::make_shared<TimeTriggerConfig>();
    const auto clock = clockConfig->CreateTrigger(enemy);
    clock->Tick(1);
    EXPECT_EQ(static_cast<TimeTrigger&>(*clock).Counter, 0);
    clock->Start();
    clock->Tick(1);
    EXPECT_EQ(static_cast<TimeTrigger&>(*clock).Counter, 1);

    loss->Start();
    static_cast<StrengthLossTrigger&>(*loss).OnHandledDamage({.HandledDamage = 50});
    EXPECT_FLOAT_EQ(lossCount, 0.5f);
    matches->Start();
    battle.Match();
    battle.Match();
    // A second start of a running trigger neither resets it nor makes it count twice.
    matches->Start();
    battle.Match();
    // Two matches before the repeated start and one after it make 3. A reset would give 1, and
    // listening twice would give 4.
    EXPECT_EQ(matchCount, 3);

    matches->Stop();
    battle.Match();
    EXPECT_EQ(matchCount, 3);
    matches->Start();
    EXPECT_EQ(matchCount, 0);
    matches->Stop();
}

// Kinds stand in the order in which they were first added. Neither Clear nor removing the last
// trigger of a kind gives up its place, so the time trigger added last still comes out first.
TEST(Triggers, ACollectionThatIsEmptiedKeepsTheOrderOfItsKinds)
{
    ScriptedBattle battle;
    battle.AddWave(ScriptedBattle::Ship());
    battle.Start();
    battle.Tick(2);
    MetaEnitity& enemy = battle.Enemy();
    const auto time = std::make_shared<TimeTriggerConfig>();
    const auto matches = std::make_shared<MatchingCountTriggerConfig>();

    TriggerCollection collection;
    collection.Add(time->CreateTrigger(enemy));
    collection.Add(matches->CreateTrigger(enemy));
    collection.Clear();
    EXPECT_EQ(collection.Count(), 0);
    collection.Add(matches->CreateTrigger(enemy));
    collection.Add(time->CreateTrigger(enemy));
    collection.Add(nullptr);
    // It has the same kind as a member but was never added: Contains and Remove go by the object,
    // not its type.
    const auto stranger = time->CreateTrigger(enemy);
    const MetaEntityTrigger* first = collection.Get(typeid(TimeTrigger)).front().get();
    EXPECT_TRUE(collection.Contains(first));
    EXPECT_FALSE(collection.Contains(stranger.get()));
    EXPECT_FALSE(collection.Remove(stranger.get()));
    EXPECT_EQ(collection.Count(), 2);
    EXPECT_TRUE(collection.Remove(first));
    EXPECT_EQ(collection.Count(), 1);
    collection.Add(time->CreateTrigger(enemy));

    std::vector<std::string> kinds;
    collection.ForEach([&](const MetaEntityTrigger& trigger) { kinds.push_back(Utility::ClassName(typeid(trigger))); });
    EXPECT_THAT(kinds, ElementsAre("TimeTrigger", "MatchingCountTrigger"));
    EXPECT_EQ(FailureOf([&] { collection.Get(typeid(LogAction)); }), "Factory for type LogAction not found");
}
}
