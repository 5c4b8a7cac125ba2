/*
 * Checks how a player's record turns into multipliers for the damage and strength of enemies.
 * GetActivationData decides from the record whether the difficulty is on and how many points
 * defeats and wins move it. GetMult draws one of three weighted points, shifts it by those amounts
 * and spreads it, in percent of the base value. A Group does this when it starts, for its damage
 * and then its strength. The number and order of draws are checked against a twin source under the
 * same seed, and the battle is restarted after a change of configuration.
 */
#include "model/battle/core/DeterministicRandom.h"
#include "model/battle/enemies/Group.h"
#include "model/battle/enemies/Level.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/LevelProgress.h"
#include "tests/model/battle/ScriptedBattle.h"

#include <gmock/gmock.h>

#include <unordered_set>

namespace GameEngine
{
using namespace DifficultyExtensions;
using enum DifficultyConfigActivationType;

TEST(Difficulty, SwitchesOnByCompletionOrStreak)
{
    struct Case
    {
        DifficultyConfigActivationType Type;
        int Threshold;
        LevelProgress Record;
        bool Active;
    };
    // A negative threshold must be passed and the others reached: -2 needs a streak of -3, while 2
    // is met by 2 and 0 by 0. A completed level counts whatever the streak.
    const Case cases[] = {
        {Always, 0, {}, true},
        {Never, 0, {.Completed = true}, false},
        {AfterLevelCompletion, 0, {.StreakCount = 5}, false},
        {AfterLevelCompletion, 0, {.Completed = true}, true},
        {AfterStreakOrLevelCompletion, -2, {.StreakCount = -2}, false},
        {AfterStreakOrLevelCompletion, -2, {.StreakCount = -3}, true},
        {AfterStreakOrLevelCompletion, 2, {.StreakCount = 2}, true},
        {AfterStreakOrLevelCompletion, 2, {.StreakCount = 1}, false},
        {AfterStreakOrLevelCompletion, 0, {.StreakCount = 0}, true},
        {AfterStreakOrLevelCompletion, 0, {.StreakCount = -1}, false},
        {AfterStreakOrLevelCompletion, 2, {.Completed = true}, true},
    };
    const DifficultyConfig config;
    for (const Case& test : cases)
    {
        const DifficultyActivationSettings settings{.ActivationType = test.Type, .Streak = test.Threshold};
        EXPECT_EQ(GetActivationData(&test.Record, &config, nullptr, settings).Enabled, test.Active) << &test - cases;
        // Without a configuration the result is off, even for the rows marked active.
        EXPECT_FALSE(GetActivationData(&test.Record, nullptr, nullptr, settings).Enabled);
    }
}

TEST(Difficulty, MovesItsPointsOnceForEachThresholdReached)
{
    const DifficultyConfig config;
    const DifficultyModConfig mods{.DefeatDifficultyMod = {5, ActivationType::Streak, {1, 2, 4}},
                                   .WinDifficultyMod = {10, ActivationType::Total, {1, 3, 5}}};
    const LevelProgress record{.WinCountTotal = 7, .DefeatCountTotal = 9, .StreakCount = -2};

    const DifficultyActivationData data = GetActivationData(&record, &config, &mods, {.ActivationType = Always});

    // The streak of -2 counts as two defeats in a row, which reaches 1 and 2 but not 4, so 2 * 5 =
    // 10. The total of 9 defeats would reach all three.
    EXPECT_EQ(data.DefatActiveValue, 10);
    // Seven wins reach 1, 3 and 5, so 3 * 10 = 30.
    EXPECT_EQ(data.WinActiveValue, 30);

    // A first try has nothing to count, and a mod without thresholds never moves.
    const DifficultyActivationData firstTry = GetActivationData(nullptr, &config, &mods, {.ActivationType = Always});
    EXPECT_TRUE(firstTry.Enabled);
    EXPECT_EQ(firstTry.DefatActiveValue, 0);
    EXPECT_EQ(firstTry.WinActiveValue, 0);
    // A missing record also counts as a level not completed.
    EXPECT_FALSE(GetActivationData(nullptr, &config, &mods, {.ActivationType = AfterLevelCompletion}).Enabled);
    const DifficultyModConfig bare{.DefeatDifficultyMod = {5, ActivationType::Total, {}}};
    EXPECT_EQ(GetActivationData(&record, &config, &bare, {.ActivationType = Always}).DefatActiveValue, 0);
}

TEST(Difficulty, SpreadsTheChosenPointWithThreeMoreDraws)
{
    const ScopedRandom random, twin;
    random->Load(3);
    twin->Load(3);
    const DifficultyConfig config{.RightPointWeight = 1, .RightPointValue = 20, .MinDelta = 5, .MaxDelta = 10};
    // A multiplier that is switched off must draw nothing, or the twin would be out of step below.
    EXPECT_FALSE(GetMult(100, false, config, {true, 0, 10}, *random));

    // The first draw chooses the point. Only the right one has a weight, so the value is dropped.
    twin->Float();
    // 100 + 20 + 10 percent is 1.3. The lower bound lies 5 to 10 percent below it and the upper
    // one as far above, each with a draw of its own, and the last draw falls between them.
    // Separate statements fix the order of the two draws.
    const float low = 1.3f * (0.95f - 0.05f * twin->Float());
    const float high = 1.3f * (1.05f + 0.05f * twin->Float());
    EXPECT_NEAR(GetMult(100, true, config, {true, 0, 10}, *random).value(), twin->FloatRange(low, high), 1e-5);

    // No multiplier comes from a base of 0, from weights that are all 0, or from a point that
    // takes 150 off 100 percent. Taking off exactly 100 gives a multiplier of 0, which is a value
    // and not an absence.
    EXPECT_FALSE(GetMult(0, true, config, {true}, *random));
    EXPECT_FALSE(GetMult(100, true, {}, {true}, *random));
    EXPECT_FALSE(GetMult(100, true, {.LeftPointWeight = 1, .LeftPointValue = 150}, {true}, *random));
    EXPECT_EQ(GetMult(100, true, {.LeftPointWeight = 1, .LeftPointValue = 100}, {true}, *random), 0.0f);
    // The base point without a spread leaves the value as it is, to the last bit.
    for (const float base : {100.0f, 37.0f, 0.3f, 12345.0f})
        EXPECT_EQ(GetMult(base, true, {.MiddlePointWeight = 1}, {true, 10, 10}, *random), 1.0f) << base;
}

TEST(Difficulty, ALevelTakesFromItsEpisodeWhatItDoesNotSetAndReadsThePlayersRecord)
{
    ScriptedBattle battle;
    battle.Episode->Guid = "episode";
    battle.Episode->DifficultyActivationSettings = {.Enabled = true, .ActivationType = Always};
    battle.Episode->DifficultyConfig = std::make_shared<DifficultyConfig>(
        DifficultyConfig{.DamageEnabled = true, .StrengthEnabled = true, .LeftPointWeight = 1, .LeftPointValue = 20});
    battle.Episode->DifficultyModConfig = std::make_shared<DifficultyModConfig>();
    // Two defeats reach the threshold, so 100 - 20 - 30 leaves 50 percent: a strength of 50, and a
    // shot of 10 that takes 5 off the hull.
    battle.Episode->DifficultyModConfig->DefeatDifficultyMod = {30, ActivationType::Total, {2}};
    battle.Level->SetRuntimeData("Title", "level", false, false);
    // The record is found by the episode's Guid and the level's id, so both must match the values
    // set above.
    battle.Player->Levels[{"episode", "level"}] = std::make_shared<LevelProgress>(LevelProgress{.DefeatCountTotal = 2});
    const auto ship = ScriptedBattle::Ship();
    ship->DamageConfig = ScriptedBattle::DamageOf(10);
    ship->FireIntervalValue = 0;
    battle.AddWave(ship);

    battle.Start();
    battle.Tick(2);
    EXPECT_FLOAT_EQ(battle.Enemy().CurrentStrength, 50);
    EXPECT_FLOAT_EQ(battle.Hull(), 95);

    // Each multiplier has a switch of its own.
    const auto strengthOnly = std::make_shared<DifficultyConfig>(*battle.Episode->DifficultyConfig);
    strengthOnly->DamageEnabled = false;
    battle.Episode->DifficultyConfig = strengthOnly;
    battle.Start();
    battle.Tick(2);
    EXPECT_FLOAT_EQ(battle.Enemy().CurrentStrength, 50);
    EXPECT_FLOAT_EQ(battle.Hull(), 90);

    // The level's own modifiers, here none, come before the episode's.
    battle.Level->DifficultyModConfig = std::make_shared<DifficultyModConfig>();
    battle.Start();
    battle.Tick(2);
    EXPECT_FLOAT_EQ(battle.Enemy().CurrentStrength, 80);

    // So does a wave's own configuration.
    battle.Level->LevelGroups[0].DifficultyConfig = std::make_shared<DifficultyConfig>(
        DifficultyConfig{.StrengthEnabled = true, .RightPointWeight = 1, .RightPointValue = 20});
    battle.Start();
    battle.Tick(2);
    EXPECT_FLOAT_EQ(battle.Enemy().CurrentStrength, 120);

    // The level's Never replaces the episode's Always and leaves the enemy at its plain 100,
    // though the wave's configuration is still set.
    battle.Level->DifficultyActivationSettings = {.Enabled = true, .ActivationType = Never};
    battle.Start();
    battle.Tick();
    EXPECT_EQ(battle.Enemy().CurrentStrength, 100);
}

TEST(Difficulty, AGroupDrawsItsDamageMultiplierBeforeItsStrength)
{
    ScriptedBattle battle;
    battle.Start();
    const auto ship = ScriptedBattle::Ship();
    ship->DamageConfig = ScriptedBattle::DamageOf(10);
    const auto wave = std::make_shared<GroupConfig>();
    wave->ObjectConfig = ship;
    const DifficultyConfig config{.DamageEnabled = true,
                                  .StrengthEnabled = true,
                                  .LeftPointWeight = 1,
                                  .LeftPointValue = 20,
                                  .MiddlePointWeight = 1,
                                  .RightPointWeight = 1,
                                  .RightPointValue = 30,
                                  .MinDelta = 5,
                                  .MaxDelta = 10};

    // Loaded after the battle has started, so no draw of the start comes between the seed and the
    // group.
    battle->Random->Load(9);
    Group* group = Group::Create(battle->Level, wave);
    group->Start(&config, nullptr, {.ActivationType = Always});

    const ScopedRandom twin;
    twin->Load(9);
    const std::optional<float> damage = GetMult(10, true, config, {true}, *twin);
    EXPECT_EQ(group->DamageMult, damage);
    // The twin goes on from where the damage left it, so a swapped order in the group would show
    // here.
    EXPECT_EQ(group->StrengthMult, GetMult(100, true, config, {true}, *twin));
    EXPECT_NE(group->StrengthMult, damage);
    DestroyToPoolExt(group);

    // An enemy that deals no damage has no damage multiplier, but its draws are made all the same, so the strength
    // that follows comes out as it would for one that does.
    ship->DamageConfig = nullptr;
    battle->Random->Load(9);
    group = Group::Create(battle->Level, wave);
    group->Start(&config, nullptr, {.ActivationType = Always});
    twin->Load(9);
    // One draw for the point and three for the spread, as many as the damage multiplier takes.
    for (int draw = 0; draw < 4; ++draw)
        twin->Float();
    EXPECT_FALSE(group->DamageMult);
    EXPECT_EQ(group->StrengthMult, GetMult(100, true, config, {true}, *twin));
    DestroyToPoolExt(group);
}

TEST(Difficulty, IsShownAsASignedPercentage)
{
    EXPECT_EQ(FormatMult(std::nullopt, true), "none");
    // The patterns accept the percent sign with or without a space, and a multiplier of 1 has
    // neither sign nor colour.
    EXPECT_THAT(FormatMult(1, true), testing::MatchesRegex("0.00 ?%"));
    EXPECT_THAT(FormatMult(0.75f, false), testing::MatchesRegex("-25.00 ?%"));
    EXPECT_THAT(FormatMult(0.75f, true), testing::MatchesRegex("<color=#FF0000>-25.00 ?%</color>"));
    EXPECT_THAT(FormatMult(1.5f, true), testing::MatchesRegex("<color=#00FF00>\\+50.00 ?%</color>"));
    // NaN is neither above nor below 1, so it needs a text of its own.
    EXPECT_EQ(FormatMult(NAN, true), "<color=#0000FF>unknown</color>");
}

TEST(Difficulty, SettingsAndModsKeyHashedSetsByTheirValues)
{
    using enum DifficultyConfigActivationType;
    // The second entry repeats the first and is dropped, and each of the others differs from it in
    // one field.
    const std::unordered_set<DifficultyActivationSettings> settings{
        {true, Always, 2}, {true, Always, 2}, {true, Always, 3}, {false, Always, 2}, {true, Never, 2}};
    EXPECT_EQ(settings.size(), 4u);

    const DifficultyMod mod{0.5f, ActivationType::Streak, {1, 3}};
    // The order of the thresholds counts too: {3, 1} is another key than {1, 3}.
    const std::unordered_set<DifficultyMod> mods{mod,
                                                 mod,
                                                 {0.5f, ActivationType::Streak, {3, 1}},
                                                 {0.5f, ActivationType::Total, {1, 3}},
                                                 {0.25f, ActivationType::Streak, {1, 3}}};
    EXPECT_EQ(mods.size(), 4u);
    EXPECT_EQ(DifficultyMod(mod).GetHashCode(), mod.GetHashCode());
}
}
