#pragma once

#include "model/meta/database/ISubtypes.h"
#include "model/meta/rewards/RewardInfo.h"
#include "utility/random/ProbabilityValue.h"

#include <memory>
#include <optional>
#include <vector>

namespace GameEngine
{
struct RewardConfig;

using WeightedReward = Utility::ProbabilityValue<std::shared_ptr<RewardConfig>>;

// What a reward of the kinds Multiple, Random and Lootbox needs beyond a GUID and an amount.
class AdditionalRewardInfo : public ISubtypes
{
public:
    DESCRIBED(AdditionalRewardInfo);
};

// Every one of these rewards, in order.
class MultipleRewardInfo : public AdditionalRewardInfo
{
public:
    DESCRIBED(MultipleRewardInfo);

    std::vector<std::shared_ptr<RewardConfig>> Rewards;
    // How many lines of the report may be offered for doubling.
    int MaxDoubleRewards = 0;
};

// One of these rewards for each draw, by weight.
class RandomRewardInfo : public AdditionalRewardInfo
{
public:
    DESCRIBED(RandomRewardInfo);

    std::vector<WeightedReward> Rewards;
    int MaxDoubleRewards = 0;
};

class LootBoxRewardInfo : public AdditionalRewardInfo
{
public:
    DESCRIBED(LootBoxRewardInfo);

    // The LootBoxRewardPrototype inside the box.
    std::optional<std::string> LootBoxRewardGuid;
};

// Anything that a player can be given, by a level, a chest, a box, the wheel or the shop. User::AddReward grants it.
struct RewardConfig
{
    DESCRIBED(RewardConfig);

    RewardType Type = RewardType::Currency;
    // The currency, ship, weapon or loot box. Null for the kinds that give none of those.
    std::optional<std::string> Guid;
    // Of a currency, the amount. Of an item, the fragments given instead if it is owned. Of a random reward, the draws.
    int Amount = 0;
    // The amount may lift the balance above the currency's maximum.
    bool AllowOverflow = false;
    std::shared_ptr<GameEngine::AdditionalRewardInfo> AdditionalRewardInfo;

    // AdditionalRewardInfo as that class, or null.
    std::shared_ptr<GameEngine::MultipleRewardInfo> MultipleRewardInfo() const;
    std::shared_ptr<GameEngine::RandomRewardInfo> RandomRewardInfo() const;
    std::shared_ptr<GameEngine::LootBoxRewardInfo> LootBoxRewardInfo() const;
};

inline namespace RewawrdConfigExtensions
{
// Whether it is an amount of a currency without a timer. If not, `message` says why.
bool CheckSimpleCurrency(const RewardConfig* config, std::string& message);
inline bool CheckSimpleCurrency(const std::shared_ptr<RewardConfig>& config, std::string& message)
{
    return CheckSimpleCurrency(config.get(), message);
}
}
}
