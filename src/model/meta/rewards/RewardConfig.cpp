/*
 * Describes the reward classes' fields for the DESCRIBE machinery and gives typed views of a
 * reward's extra data. RewardConfig holds that data as a base class pointer, and the three
 * accessors cast it to the class the caller expects. CheckSimpleCurrency lets callers reject a
 * config before they treat it as a plain currency amount.
 */
#include "model/meta/rewards/RewardConfig.h"

#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "utility/random/ProbabilityValueFields.h"

namespace GameEngine
{
DESCRIBE(AdditionalRewardInfo)
{
    BASE(ISubtypes);
}

DESCRIBE(MultipleRewardInfo)
{
    BASE(AdditionalRewardInfo);
    FIELDS(Rewards, MaxDoubleRewards);
}

DESCRIBE(RandomRewardInfo)
{
    BASE(AdditionalRewardInfo);
    FIELDS(Rewards, MaxDoubleRewards);
}

DESCRIBE(LootBoxRewardInfo)
{
    BASE(AdditionalRewardInfo);
    FIELD(LootBoxRewardGuid);
}

DESCRIBE(RewardConfig)
{
    FIELDS(Type, Guid, Amount, AllowOverflow, AdditionalRewardInfo);
}

std::shared_ptr<MultipleRewardInfo> RewardConfig::MultipleRewardInfo() const
{
    // Inside RewardConfig the bare name means this method, so the class needs its namespace. The
    // cast gives null both when there is no extra data and when it is of another class.
    return std::dynamic_pointer_cast<GameEngine::MultipleRewardInfo>(AdditionalRewardInfo);
}

std::shared_ptr<RandomRewardInfo> RewardConfig::RandomRewardInfo() const
{
    return std::dynamic_pointer_cast<GameEngine::RandomRewardInfo>(AdditionalRewardInfo);
}

std::shared_ptr<LootBoxRewardInfo> RewardConfig::LootBoxRewardInfo() const
{
    return std::dynamic_pointer_cast<GameEngine::LootBoxRewardInfo>(AdditionalRewardInfo);
}

bool RewawrdConfigExtensions::CheckSimpleCurrency(const RewardConfig* config, std::string& message)
{
    constexpr std::string_view NotSimple = "{0} isn't simple currency";

    // The message doubles as the result: it starts empty, and the first failed test fills it. The
    // null test must stay first, since the later ones read config. The typeid comparison wants
    // exactly CurrencyPrototype, so a class derived from it is refused as not simple.
    message.clear();
    if (!config)
        message = "config is null";
    else if (config->Type != RewardType::Currency)
        message = Utility::Format(NotSimple, config->Type);
    else if (const auto found = Database::Get(config->Guid); !found)
        message = "currency not found";
    else if (const IDatabaseObject& object = *found; typeid(object) != typeid(CurrencyPrototype))
        message = Utility::Format(NotSimple, object.SubType());
    return message.empty();
}
}
