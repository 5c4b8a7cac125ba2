/*
 * Plays short scripted battles and compares the number of enemies after each tick with a string of
 * digits. A test edits the configs that AddWave returns, calls Start, which builds the groups from
 * them, and then ticks. The expected strings rest on a tick of half a time unit: a delay of 1 is
 * over on the second step. Flags raised by start, stop and destroy actions show what a headcount
 * can't, namely how often a group opened, stopped or was cleared.
 */
#include "model/battle/enemies/Echelon.h"
#include "model/battle/enemies/Group.h"
#include "model/battle/enemies/Level.h"
#include "tests/model/battle/ScriptedBattle.h"

#include <gmock/gmock.h>

namespace GameEngine
{
namespace
{
// The number of enemies after each of the next steps.
std::string Headcounts(ScriptedBattle& battle, int steps)
{
    // The digits are joined without a separator, so one character stands for one step only while
    // there are fewer than ten enemies.
    std::string counts;
    for (int step = 0; step < steps; ++step)
    {
        battle.Tick();
        counts += std::to_string(battle->MetaEnitities.size());
    }
    return counts;
}

std::shared_ptr<EchelonConfig> EchelonOf(int count, NextEchelonCondition next)
{
    return std::make_shared<EchelonConfig>(EchelonConfig{.ObjectCount = count, .NextEchelonCondition = next});
}

// A count of 0 is reached at once.
constexpr NextEchelonCondition AtOnce{.Comprasion = BoolComprasion::AnyTrue};
}

TEST(Waves, SpawnAfterTheirDelaysAndAtTheirInterval)
{
    ScriptedBattle battle;
    GroupConfig& wave = battle.AddWave(ScriptedBattle::Rock(), 3);
    // The wave opens on step 2, when its delay of 1 has run, waits 0.5 more and spawns on step 3.
    // The interval of 1 then puts two steps between spawns, so the others come on steps 5 and 7.
    wave.StartCondition.Delay = 1;
    wave.FirstSpawnDelay = 0.5f;
    wave.EchelonConfigs[0]->NextObjectConditionDelay = 1;
    battle.AddWave(ScriptedBattle::Ship());
    battle.Level->LevelGroups.back().Enabled = false;
    battle.Start();

    EXPECT_EQ(Headcounts(battle, 9), "001122333");

    // The first comes on the echelon's first step, however long the interval.
    ScriptedBattle prompt;
    prompt.AddWave(ScriptedBattle::Rock(), 2).EchelonConfigs[0]->NextObjectConditionDelay = 2;
    prompt.Start();
    EXPECT_EQ(Headcounts(prompt, 6), "111122");
}

TEST(Waves, UseTheirEchelonsInTurnUntilTheLimit)
{
    // Echelons of one and two enemies alternate, and each change costs a step without a spawn.
    // With a limit of 3 the count is 1 on step 1, 2 and 3 on steps 3 and 4, and 4 on step 6, where
    // the first config is used again. Endless goes on to 5 and 6 on steps 8 and 9. Both 0 and -2
    // mean no echelon at all.
    for (const auto& [limit, expected] :
         {std::pair{3, "112334444"}, {GroupConfig::Endless, "112334456"}, {0, "000000000"}, {-2, "000000000"}})
    {
        ScriptedBattle battle;
        GroupConfig& wave = battle.AddWave(ScriptedBattle::Rock());
        wave.EchelonCount = limit;
        wave.EchelonConfigs = {EchelonOf(1, AtOnce), EchelonOf(2, AtOnce)};
        battle.Start();

        EXPECT_EQ(Headcounts(battle, 9), expected);
        EXPECT_EQ(battle->Level->Groups[0]->Started, limit == GroupConfig::Endless);
    }
}

TEST(Waves, WithoutEchelonsStopOnceTheyOpen)
{
    ScriptedBattle battle;
    GroupConfig& wave = battle.AddWave(ScriptedBattle::Rock());
    wave.EchelonCount = GroupConfig::Endless;
    wave.EchelonConfigs.clear();
    wave.StopAction = {ScriptedBattle::Increment("stopped")};
    battle.Start();

    EXPECT_EQ(Headcounts(battle, 3), "000");
    EXPECT_FALSE(battle->Level->Groups[0]->Started);
    EXPECT_EQ(battle.FlagValue("stopped"), 1);
}

TEST(Waves, OpenOnTheirDelayAloneWhenAnyTestWillDo)
{
    // The flag never becomes 1, so AnyTrue opens on the delay alone, over on step 2, and AllTrue
    // keeps the wave shut.
    for (const auto& [comprasion, expected] :
         {std::pair{BoolComprasion::AnyTrue, "0111"}, {BoolComprasion::AllTrue, "0000"}})
    {
        ScriptedBattle battle;
        GroupConfig& wave = battle.AddWave(ScriptedBattle::Rock());
        wave.StartCondition = {comprasion, 1, {{"never", {FlagComprasionType::NumberEquals, 1}}}};
        battle.Start();
        // While the delay runs, AllTrue is decided before it comes to the flag, which is then not made yet.
        EXPECT_EQ(battle->Flags.TryGet("never") != nullptr, comprasion == BoolComprasion::AnyTrue);
        EXPECT_EQ(Headcounts(battle, 4), expected);
    }
}

TEST(Waves, SeeTheStartsOfThoseBeforeThemInTheSameStep)
{
    // The opener's delay of 0.5 is over on step 1. Groups take their turn in the order they were
    // added, so a waiter placed first looks at the flag before it is raised and spawns a step
    // later; placed second, it spawns in the same step.
    for (const auto& [waiterFirst, expected] : {std::pair{true, "12"}, {false, "22"}})
    {
        ScriptedBattle battle;
        GroupConfig opener;
        opener.StartCondition.Delay = 0.5f;
        opener.StartAction = {ScriptedBattle::Increment("opened")};
        GroupConfig waiter;
        waiter.StartCondition.FlagComprasions = {{"opened", {FlagComprasionType::NumberEquals, 1}}};
        for (const GroupConfig* config : waiterFirst ? std::array{&waiter, &opener} : std::array{&opener, &waiter})
        {
            GroupConfig& wave = battle.AddWave(ScriptedBattle::Rock());
            wave.StartCondition = config->StartCondition;
            wave.StartAction = config->StartAction;
        }
        battle.Start();
        EXPECT_EQ(Headcounts(battle, 2), expected) << waiterFirst;
        // Picks the opener, which is second when the waiter came first. Its start action must not
        // run again, or the flag would read 2.
        battle->Level->Groups[waiterFirst ? 1 : 0]->ForceStartConditionPassed();
        EXPECT_EQ(battle.FlagValue("opened"), 1) << "a wave opens only once";
    }
}

TEST(Waves, AnEchelonWithNothingToSpawnMakesWayAtOnce)
{
    ScriptedBattle battle;
    GroupConfig& wave = battle.AddWave(ScriptedBattle::Rock());
    wave.EchelonCount = 2;
    // Under AllTrue one unmet rule would hold an echelon back, yet having nothing to spawn is
    // enough to pass. The empty echelon uses up step 1 and its successor spawns on step 2.
    const NextEchelonCondition everyRule{.Comprasion = BoolComprasion::AllTrue};
    for (const int none : {-1, 0})
    {
        wave.EchelonConfigs = {EchelonOf(none, everyRule), EchelonOf(1, everyRule)};
        battle.Start();
        EXPECT_EQ(Headcounts(battle, 3), "011") << none;
    }

    // Even before its first step.
    wave.EchelonCount = GroupConfig::Endless;
    battle.Start();
    Group& group = *battle->Level->Groups[0];
    group.ForceSpawnNextEchelon();
    EXPECT_TRUE(group.CurrentEchelon->NextEchelonConditionPassed);
}

TEST(Waves, AnEchelonWaitsForEachOfItsRules)
{
    // Before each step comes a match, which yields 3 resources and takes 10% of the enemy.
    const std::pair<NextEchelonCondition, int> cases[] = {
        {{.RemainingHP = 0.65f}, 4},
        {{.DelayAfterLastSpawn = 2.5f, .RemainingHP = 1}, 5},
        {{.RemainingHP = 1, .MatchingsCount = 3}, 3},
        {{.RemainingHP = 1, .ResourcesCount = 16}, 6},
        {{BoolComprasion::AnyTrue, 99, 0, 2, 99}, 2},
    };
    // The strength of 300 falls by 30 a match. The share 0.65 is reached after 4 matches, at 0.60,
    // since 3 leave 0.70; the delay of 2.5 takes 5 steps; 16 resources need 6 matches, as 5 yield
    // 15. A RemainingHP of 1 holds at full health and so leaves the decision to the other rules.
    // Under AnyTrue the 2 matches decide.
    for (const auto& [condition, expectedSteps] : cases)
    {
        ScriptedBattle battle;
        const auto enemy = ScriptedBattle::Rock();
        enemy->InitialStrength = 300;
        battle.AddWave(enemy).EchelonConfigs = {EchelonOf(1, condition)};
        battle.Start();
        battle.Tick();

        int steps = 0;
        for (; steps < 9 && !battle->Level->Groups[0]->CurrentEchelon->NextEchelonConditionPassed; ++steps)
        {
            battle.Match();
            battle.Tick();
        }
        EXPECT_EQ(steps, expectedSteps);
    }
}

TEST(Waves, OneOpensTheNextThroughAFlagOnceItsLastEnemyIsWornDown)
{
    ScriptedBattle battle;
    GroupConfig& first = battle.AddWave(ScriptedBattle::Rock());
    first.EchelonConfigs = {EchelonOf(2, AtOnce)};
    first.StartAction = {ScriptedBattle::Increment("started")};
    first.StopAction = {ScriptedBattle::Increment("stopped")};
    first.FullDestroyAction = {ScriptedBattle::Increment("cleared")};
    // The group counts as cleared once its last enemy is down to 30% of its strength, so that
    // enemy needn't be destroyed.
    first.FullDestroyRemainingHP = 0.3f;
    GroupConfig& second = battle.AddWave(ScriptedBattle::Ship());
    second.StartCondition.FlagComprasions = {{"cleared", {FlagComprasionType::NumberEquals, 1}}};
    second.StopAction = first.StopAction;
    // One that never opens has no enemies left, and yet nothing of it was destroyed.
    GroupConfig& closed = battle.AddWave(ScriptedBattle::Ship());
    closed.StartCondition.FlagComprasions = {{"never", {FlagComprasionType::NumberEquals, 1}}};
    closed.FullDestroyAction = {ScriptedBattle::Increment("ghost")};
    battle.Start();
    EXPECT_EQ(battle.FlagValue("started"), 1);

    EXPECT_EQ(Headcounts(battle, 5), "12222");
    EXPECT_EQ(battle.FlagValue("stopped"), 1);
    battle.Hit(battle.Enemy(0), 70);
    EXPECT_EQ(Headcounts(battle, 2), "22");
    EXPECT_EQ(battle.FlagValue("cleared"), 0) << "one worn down, but two are left";
    // This leaves only the worn-down rock, so the first digit is 1 and the flag is raised; the
    // second wave's ship joins it on the following step.
    battle.Hit(battle.Enemy(1), 100);
    EXPECT_EQ(Headcounts(battle, 3), "122");
    EXPECT_EQ(battle.FlagValue("cleared"), 1);

    battle->SetGameResult(GameResultType::Defeat);
    battle.Tick(2);
    EXPECT_EQ(battle.FlagValue("stopped"), 2);
    EXPECT_EQ(battle.FlagValue("ghost"), 0);
}

TEST(Waves, AnEnemyThatOutlivesItsEchelonLeavesTheSuccessorAlone)
{
    ScriptedBattle battle;
    GroupConfig& wave = battle.AddWave(ScriptedBattle::Rock());
    wave.EchelonCount = 2;
    // The first echelon makes way at once, whereas the default condition holds the second in
    // place, so the group is still running when the first enemy dies.
    wave.EchelonConfigs = {EchelonOf(1, AtOnce), EchelonOf(1, {})};
    wave.StopAction = {ScriptedBattle::Increment("stopped")};
    battle.Start();
    battle.Tick(3);
    // Taken by address before the hit, because the removal shifts the indexes.
    const std::vector survivors{&battle.Enemy(1)};

    battle.Hit(battle.Enemy(0), 100);
    battle.Tick(2);

    Group& group = *battle->Level->Groups[0];
    EXPECT_EQ(battle->MetaEnitities, survivors);
    EXPECT_EQ(group.AliveObjects, survivors);
    EXPECT_EQ(group.CurrentEchelon->AliveObjects, survivors);
    EXPECT_TRUE(group.Started);

    // The battle's end stops the group, and the group its echelon before it runs its own stop action.
    std::string diary;
    const auto note = [&](BaseEntity& entity, const BaseEntity::BaseEntityEventArgs& args) {
        diary += Utility::Format("{0}:{1}:{2} ", &entity == &group ? "group" : "echelon",
                                 static_cast<int>(args.EventType), battle.FlagValue("stopped"));
    };
    // Pooled objects keep their handlers, so these go before the objects are used again.
    const Utility::EventToken groupToken = group.BaseEntityEvent.Subscribe(note);
    const Utility::EventToken echelonToken = group.CurrentEchelon->BaseEntityEvent.Subscribe(note);
    battle->SetGameResult(GameResultType::Defeat);
    battle.Tick();
    EXPECT_FALSE(group.Started);
    EXPECT_FALSE(group.CurrentEchelon->Started);
    // Each entry ends with the stopped flag as it was at that moment: 0 at the echelon's event and
    // 1 at the group's, so the stop action ran between the two.
    EXPECT_EQ(diary, "echelon:175:0 group:175:1 ");
    group.CurrentEchelon->BaseEntityEvent.Unsubscribe(echelonToken);
    group.BaseEntityEvent.Unsubscribe(groupToken);
}
}
