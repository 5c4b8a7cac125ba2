/*
 * Builds battles from seeds and has the bot play them all twice, to see that none throws and that
 * both runs give equal outcomes. RandomLevel draws its configs nested: waves hold enemies, enemies
 * hold script lines, and tasks hold filters. The draws for a level come from one generator, so a
 * seed gives the same level only while the order of the draws stays the same. PlayAll gathers the
 * outcomes, and the test compares them along with the log and the count of pooled objects.
 */
#include "model/battle/enemies/Drop.h"
#include "model/battle/scripting/ActionConfig.h"
#include "model/battle/scripting/TaskFilterConfig.h"
#include "model/battle/scripting/TriggerConfig.h"
#include "model/battle/shapes/ShapeGeneratorRuleConfig.h"
#include "tests/model/battle/ScriptedBattle.h"
#include "tools/bot/Bot.h"
#include "tools/bot/SampleBattle.h"
#include "utility/random/Generator.h"

#include <gmock/gmock.h>

namespace GameEngine
{
namespace
{
// A level that no designer would make: waves, scripts, tasks and generator rules thrown together from a seed.
class RandomLevel
{
public:
    explicit RandomLevel(int seed) : _dice(seed)
    {
        Battle.RefillWith("rrrgggbbbyyypp*HCo");
        LevelConfig& level = *Battle.Level;
        level.LevelGroups = Several(1, 4, &RandomLevel::Wave);
        level.TaskConfigs = Several(0, 2, &RandomLevel::Task);
        level.ShapeGeneratorRuleConfigs = Several(0, 2, &RandomLevel::Rule);
        level.DifficultyActivationSettings = {true, Any<DifficultyConfigActivationType>()};
        // Without the coin the limit stays as the sample battle has it.
        if (Coin())
            level.MovesLimit = Between(1, 12);
        Battle.Common->MatchingAction = Several(0, 2, &RandomLevel::Operation);
    }

    Bot::SampleBattle Battle;

private:
    // The generator leaves out its upper bound, so 1 is added to make most a possible result:
    // Between(0, 1) gives 0 or 1.
    int Between(int least, int most) { return _dice.Next(least, most + 1); }
    float UpTo(int most) { return static_cast<float>(Between(0, most)); }
    bool Coin() { return Between(0, 1); }
    char Colour() { return "rgbyp"[Between(0, 4)]; }
    std::string FlagName() { return std::to_string(Between(1, 3)); }

    template <class E>
    E Any()
    {
        // Draws a position in the list of members and not a number, so an enum whose values have
        // gaps still gives a declared one.
        const auto members = Utility::EnumMembers<E>();
        return static_cast<E>(members[_dice.Next(static_cast<int>(members.size()))].Value);
    }

    template <class T>
    std::vector<T> Several(int least, int most, T (RandomLevel::*make)())
    {
        // The length is drawn before the elements, and 0 gives an empty list without calling make.
        std::vector<T> made(Between(least, most));
        std::ranges::generate(made, [&] { return (this->*make)(); });
        return made;
    }

    // type_identity_t keeps the value out of deduction, so T and Value come from the member
    // pointer alone and the argument converts to the member's type.
    template <class T, class Value>
    static std::shared_ptr<T> Make(Value T::* member, std::type_identity_t<Value> value)
    {
        const auto config = std::make_shared<T>();
        (*config).*member = value;
        return config;
    }

    template <class T>
    std::shared_ptr<T> OneOf(std::initializer_list<std::shared_ptr<T>> choices)
    {
        // The choices are all built before one is picked, so the discarded ones have used their
        // draws too. Adding or moving a choice therefore changes what a seed gives from there on.
        return choices.begin()[_dice.Next(static_cast<int>(choices.size()))];
    }

    FlagOperationHolder Operation() { return {FlagName(), {false, Any<FlagOperationType>(), Between(0, 3)}}; }
    FlagComprasionHodler Test() { return {FlagName(), {Any<FlagComprasionType>(), Between(0, 3)}}; }

    std::shared_ptr<TaskFilterConfig> Filter()
    {
        const auto filter =
            OneOf<TaskFilterConfig>({Make(&LabelFilterConfig::Comprasion, Any<LabelComprasion>()),
                                     Make(&VisualIdFilterConfig::VisualId, VisualId(Colour())),
                                     Make(&ResourceIdFilterConfig::ResourceId, Bot::SampleBattle::Resource(Colour())),
                                     Make(&IsTowerFilterConfig::IsTower, Coin()),
                                     Make(&MatchIdFilterConfig::MatchId, Bot::SampleBattle::Kind(Colour())),
                                     Make(&DestroyTypeFilterConfig::DestroyTypeMask, Any<DestroyType>()),
                                     Make(&FlagFilterConfig::Comprasions, Several(0, 2, &RandomLevel::Test))});
        // Set through the base type, so whichever filter was picked gets them.
        filter->PassOnUsupportedValues = Coin();
        filter->DestroyedEntityFV = {Any<DestroyedEntityFV::DestroyedEntitySelection>()};
        filter->FireFV = {Any<FireWeaponFV::FireFVSelection>()};
        filter->DropFV = {Any<DropFV::DropSelection>()};
        return filter;
    }

    std::shared_ptr<TaskConfig> Task()
    {
        const auto task = OneOf<TaskConfig>(
            {Make(&DestoryTaskConfig::Amount, Between(0, 40)), Make(&FireWeaponTaskConfig::Amount, Between(0, 6)),
             Make(&DealDamageTaskConfig::Amount, UpTo(60)), Make(&CollectDropTaskConfig::Amount, UpTo(4)),
             Make(&MatchingCountTaskConfig::Amount, Between(0, 6))});
        task->RequiredFilters = Several(0, 1, &RandomLevel::Filter);
        task->OptionalFilters = Several(0, 2, &RandomLevel::Filter);
        task->FailFilters = Several(0, 1, &RandomLevel::Filter);
        // Drawn apart from the filters, so a task can ask for one optional filter and have none.
        task->MinimumOptionalFiltersToPass = Between(0, 1);
        task->CompleteAction = Several(0, 2, &RandomLevel::Operation);
        return task;
    }

    std::shared_ptr<ShapeGeneratorRuleConfig> Rule()
    {
        // Braces evaluate from left to right, which keeps the order of the draws fixed; the
        // arguments of a plain call could run in another order.
        return std::make_shared<ShapeGeneratorRuleConfig>(ShapeGeneratorRuleConfig{
            Battle.Pieces["HCv"[Between(0, 2)]], Between(-1, 2), Any<ShapeGeneratorOperationMode>(),
            Any<BoolComprasion>(), Several(1, 3, &RandomLevel::Task)});
    }

    std::shared_ptr<MetaEntityActionConfig> Action()
    {
        const auto loot = Make(&DropStuffActionConfig::DropConfig, Make(&DropConfig::VisualId, VisualId(Colour())));
        // Set while the type is still known, as OneOf hands back only the base.
        loot->Chance = 0.7f;
        loot->Amount = 1;
        const auto action = OneOf<MetaEntityActionConfig>(
            {loot, Make(&FireActionConfig::DamageConfig, ScriptedBattle::DamageOf(UpTo(3)))});
        action->CanRunAfterDestroy = Coin();
        return action;
    }

    TriggerAction ScriptLine()
    {
        const auto trigger = OneOf<MetaEntityTriggerConfig>(
            {Make(&TimeTriggerConfig::Duration, UpTo(8)), std::make_shared<DestroyTriggerConfig>(),
             Make(&MatchingCountTriggerConfig::Matchings, Between(1, 3)),
             Make(&ResourceCountTriggerConfig::Resources, UpTo(30)),
             Make(&StrengthLossTriggerConfig::LostPercentage, 0.3f)});
        // False for 0 and true for 1 to 4, so about four triggers in five have it set.
        trigger->StartOnCreate = Between(0, 4) > 0;
        return {trigger, Several(0, 2, &RandomLevel::Action)};
    }

    std::shared_ptr<MetaEntityConfig> Enemy()
    {
        const auto ship = Make(&EnemyShipConfig::FireIntervalType, Any<FireIntervalType>());
        // From 0.5 to 4.5, so the interval is never zero.
        ship->FireIntervalValue = 0.5f + UpTo(4);
        ship->WaitInterval = UpTo(3);
        const auto enemy = OneOf<MetaEntityConfig>({ship, ScriptedBattle::Rock()});
        enemy->InitialStrength = UpTo(30);
        enemy->StartLineDistance = UpTo(100);
        // From 1 to 21, so the speed is never zero, though strength and distance can be.
        enemy->Speed = 1 + UpTo(20);
        enemy->DamageConfig = Coin() ? ScriptedBattle::DamageOf(UpTo(15)) : nullptr;
        enemy->TriggerActions = Several(0, 3, &RandomLevel::ScriptLine);
        return enemy;
    }

    std::shared_ptr<EchelonConfig> Echelon()
    {
        // UpTo gives a float, so UpTo(2) / 2 is 0, 0.5 or 1.
        return std::make_shared<EchelonConfig>(EchelonConfig{
            Between(-1, 3), 1 + UpTo(2), {Any<BoolComprasion>(), UpTo(5), UpTo(2) / 2, UpTo(2), UpTo(20)}});
    }

    LevelGroup Wave()
    {
        const auto wave = Make(&GroupConfig::ObjectConfig, Enemy());
        wave->StartCondition = {Any<BoolComprasion>(), UpTo(5), Several(0, 1, &RandomLevel::Test)};
        // Endless is the lower bound and is drawn like any count, so it must not exceed 4.
        wave->EchelonCount = Between(GroupConfig::Endless, 4);
        wave->EchelonConfigs = Several(0, 3, &RandomLevel::Echelon);
        for (auto* action : {&wave->StartAction, &wave->StopAction, &wave->FullDestroyAction})
            *action = Several(0, 1, &RandomLevel::Operation);
        const DifficultyConfig difficulty{Coin(), Coin(), UpTo(1), UpTo(120), UpTo(1), UpTo(1), UpTo(50), 0, UpTo(10)};
        return {wave, true, std::make_shared<DifficultyConfig>(difficulty)};
    }

    Utility::Generator _dice;
};

// For a long run under the sanitizers, set IONWEAVE_RANDOM_LEVELS to some thousands.
int LevelCount()
{
    // Text that is no number counts as 0: no level is played, and the test then fails for want of
    // a win.
    const char* asked = std::getenv("IONWEAVE_RANDOM_LEVELS");
    return asked ? std::atoi(asked) : 60;
}

// Many are left while waves are still coming.
std::vector<Bot::Outcome> PlayAll()
{
    std::vector<Bot::Outcome> outcomes;
    for (int seed = 0; seed < LevelCount(); ++seed)
    {
        SCOPED_TRACE(seed);
        // Every third seed plays with the Good skill, and the last option runs from 5 to 44. Seed
        // 42 gives Good and 7, seed 43 gives Random and 8.
        const Bot::Options options{seed, seed % 3 ? Bot::Skill::Random : Bot::Skill::Good, 5.0f + seed % 40};
        // A throw fails the test, but the loop goes on and that level adds no outcome. The level
        // is a temporary that lives until PlayBattle has returned.
        EXPECT_NO_THROW(outcomes.push_back(Bot::PlayBattle(RandomLevel(seed).Battle, options)));
    }
    return outcomes;
}
}

TEST(RandomLevels, PlayWithoutFaultAndReplayExactlyOnPoolsThatStayFlat)
{
    // Made before the first run and kept through both, so that Logged can cover them.
    const ScriptedBattle listener;
    const auto first = PlayAll();
    // Read after the first run, which may still fill the pools; the replay must add nothing to it.
    const std::size_t objects = PooledObjectsMade;

    EXPECT_TRUE(PlayAll() == first);
    EXPECT_EQ(PooledObjectsMade, objects);
    // Each also passes on an empty log.
    EXPECT_THAT(listener.Logged, testing::Each(testing::StartsWith("Attempt to set game result")));
    // Keeps the levels from all going one way: at least one is won, and at least one ends with the
    // hull at exactly 0.
    EXPECT_GT(std::ranges::count(first, GameResultType::Win, &Bot::Outcome::Result), 0);
    EXPECT_GT(std::ranges::count(first, 0.0f, &Bot::Outcome::HullLeft), 0);
}
}
