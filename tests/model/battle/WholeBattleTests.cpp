/*
 * Lets a bot play whole battles on one crowded level, to check what single-feature tests cannot:
 * that skill matters, that a seed replays exactly, and that a battle can end at any point without
 * marking the next. The fixture's constructor builds the level once for each test, and the battles
 * of a test share it. The waves, their start conditions and one task filter are tied together by
 * the flag "waves".
 */
#include "model/battle/enemies/Drop.h"
#include "model/battle/scripting/ActionConfig.h"
#include "model/battle/scripting/TaskFilterConfig.h"
#include "model/battle/scripting/TriggerConfig.h"
#include "model/battle/shapes/ShapeGeneratorRuleConfig.h"
#include "tests/model/battle/BoardTest.h"
#include "tools/bot/Bot.h"

namespace GameEngine
{
namespace
{
using Bot::SampleBattle;

// A configuration with the given member set.
template <class T, class Value>
std::shared_ptr<T> Make(Value T::* member, std::type_identity_t<Value> value)
{
    // Value is deduced from the member alone, so callers can pass a braced list or a literal of
    // another type. T is the class that declares the member, so naming an inherited one would make
    // a config of the base class.
    const auto config = std::make_shared<T>();
    (*config).*member = value;
    return config;
}

// One level with every kind of task, filter, trigger, action, fire mode and wave rule.
class WholeBattles : public BoardTest
{
protected:
    WholeBattles()
    {
        setup = {};
        setup.RefillWith("rrrgggbbbyyypp*HCMo");
        AddWaves();
        AddTasks();
    }

    void AddWaves()
    {
        const auto loot = Make(&DropStuffActionConfig::DropConfig, Make(&DropConfig::VisualId, VisualId(1)));
        loot->Chance = 0.8f;
        loot->Amount = 1;
        loot->CanRunAfterDestroy = true;
        const auto shot = Make(&FireActionConfig::DamageConfig, Make(&DamageConfig::InitialDamage, 2));
        const std::vector<TriggerAction> script{
            {Make(&DestroyTriggerConfig::DestroyType, DestroyType::Weapons), {loot}},
            {Make(&TimeTriggerConfig::Duration, 7), {shot}},
            {Make(&MatchingCountTriggerConfig::Matchings, 4), {shot}},
            {Make(&ResourceCountTriggerConfig::Resources, 40), {loot}},
            {Make(&StrengthLossTriggerConfig::LostPercentage, 0.5f), {shot, Make(&LogActionConfig::Message, "hurt")}}};
        // The waves copy the script later but share its trigger configs, so setting this once here
        // reaches them all.
        for (const TriggerAction& line : script)
            line.TriggerConfig->StartOnCreate = true;

        // Each wave waits for the end of the one before it.
        const std::pair<FireIntervalType, float> fireModes[] = {{FireIntervalType::Time, 2},
                                                                {FireIntervalType::MatchingCount, 1},
                                                                {FireIntervalType::ResourceCount, 10},
                                                                {FireIntervalType::HPLossPercentage, 0.2f}};
        for (int index = 0; const auto [mode, interval] : fireModes)
        {
            GroupConfig& wave = setup.AddShips(2, 35, 9);
            // The flag counts destroyed waves. Wave 0 starts at 0, its destruction makes the flag
            // 1, that lets wave 1 start, and so on until the fourth leaves it at 4.
            wave.StartCondition.FlagComprasions = {{"waves", {FlagComprasionType::NumberEquals, index++}}};
            wave.FullDestroyAction = {{"waves", {.Type = FlagOperationType::NumberAdd, .Parameter = 1}}};
            auto& ship = static_cast<EnemyShipConfig&>(*wave.ObjectConfig);
            ship.FireIntervalType = mode;
            ship.FireIntervalValue = interval;
            ship.TriggerActions = script;
        }

        const auto rock = Make(&AsteroidConfig::PlayerShipCollisionDistance, 5);
        // This overwrites the whole MetaEntityConfig part of the rock with that of the first ship,
        // so changes to that part must come after it.
        static_cast<MetaEntityConfig&>(*rock) = *setup.Level->LevelGroups[0].GroupConfig->ObjectConfig;
        rock->InitialStrength = 5;
        rock->Speed = 8;
        GroupConfig& rocks = setup.AddShips(1, 0, 0);
        rocks.ObjectConfig = rock;
        // The rocks are given no "waves" condition or action here, so they neither wait for the
        // ships nor move the count.
        rocks.EchelonCount = GroupConfig::Endless;
        rocks.EchelonConfigs[0]->NextEchelonCondition = {BoolComprasion::AnyTrue, 8, 0, 2, 25};
    }

    template <class TConfig>
    std::shared_ptr<TConfig> AddTask(int amount, std::vector<std::shared_ptr<TaskFilterConfig>> filters = {})
    {
        const auto task = Make(&TConfig::Amount, amount);
        task->RequiredFilters = std::move(filters);
        setup.Level->TaskConfigs.push_back(task);
        return task;
    }

    void AddTasks()
    {
        // Greater than 2 first holds at 3, when three waves are gone and the fourth may start.
        // Damage dealt before that does not count for the task that uses this filter.
        const auto lastWave = Make(&FlagFilterConfig::Comprasions, {{"waves", {FlagComprasionType::NumberGreater, 2}}});
        setup.AskForKills(10);
        AddTask<DestoryTaskConfig>(15, {Make(&MatchIdFilterConfig::MatchId, SampleBattle::Kind('g')),
                                        Make(&LabelFilterConfig::Comprasion, LabelComprasion::None)});
        AddTask<FireWeaponTaskConfig>(3, {Make(&IsTowerFilterConfig::IsTower, true)});
        AddTask<DealDamageTaskConfig>(
            40, {Make(&ResourceIdFilterConfig::ResourceId, SampleBattle::Resource('r')), lastWave});
        AddTask<CollectDropTaskConfig>(4, {Make(&VisualIdFilterConfig::VisualId, VisualId(1))});

        const auto bombs = Make(&ShapeGeneratorRuleConfig::ShapeConfig, setup.Pieces['H']);
        bombs->ActivationLimit = 2;
        bombs->OperationMode = ShapeGeneratorOperationMode::ResetAll;
        // AddTask also puts the task into the level, so one config serves both as a goal of the
        // battle and as the rule's own counter. After three matches the rule sends a bomb and
        // resets, and after the second bomb it has reached its limit.
        bombs->TaskConfigs = {AddTask<MatchingCountTaskConfig>(3)};
        setup.Level->ShapeGeneratorRuleConfigs = {bombs};
    }

    // Some are left mid-wave.
    std::vector<Bot::Outcome> PlayMany(Bot::Skill skill)
    {
        std::vector<Bot::Outcome> outcomes;
        // Seeds 3, 7 and 11 get 10 instead of 300, so nine of the twelve battles have the long
        // limit.
        for (int seed = 0; seed < 12; ++seed)
            outcomes.push_back(Bot::PlayBattle(setup, {seed, skill, seed % 4 == 3 ? 10.0f : 300.0f}));
        return outcomes;
    }
};

TEST_F(WholeBattles, SkillDecidesThem)
{
    const auto wins = [&](Bot::Skill skill) {
        return std::ranges::count(PlayMany(skill), GameResultType::Win, &Bot::Outcome::Result);
    };
    // The seeds are fixed, so these counts move only when the model, the bot or the level changes.
    EXPECT_GE(wins(Bot::Skill::Good), 7);
    EXPECT_LE(wins(Bot::Skill::Random), 4);
}

TEST_F(WholeBattles, ReplayExactlyOnUsedPoolsWhichStayFlat)
{
    const auto first = PlayMany(Bot::Skill::Good);
    PlayMany(Bot::Skill::Random);
    // Counted after both skills have played, when the pools have already grown to what these
    // battles need. The random games in between also leave the pools in another state than the
    // first run found.
    const std::size_t objects = PooledObjectsMade;

    EXPECT_TRUE(PlayMany(Bot::Skill::Good) == first);
    EXPECT_EQ(PooledObjectsMade, objects);
    // Without this, a digest that was the same for every battle would pass the comparison above.
    EXPECT_NE(first[0].Digest, first[1].Digest);
}

TEST_F(WholeBattles, CanBeTornDownAtAnyMoment)
{
    for (int seed = 0; seed < 40; ++seed)
    {
        Start({}, seed);
        // Between 0 and 7 moves are played, five seeds for each number, and the next Start then
        // replaces the battle wherever it stands. With 0 it goes right after its start.
        for (int move = 0; move < seed % 8 && !core().GameEnded; ++move)
        {
            battle->Wait(1);
            Play(Bot::FindGoodPath(core()));
        }
    }
    Start();
    battle->Tick();
    EXPECT_EQ(core().MetaEnitities.size(), 2u) << "nothing that an earlier battle queued may carry over";
    EXPECT_FALSE(core().GameEnded);
}
}
}
