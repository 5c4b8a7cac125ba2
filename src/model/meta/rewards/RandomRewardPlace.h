#pragma once

#include "model/meta/inventory/CurrencyCost.h"
#include "model/meta/rewards/RewardConfig.h"

// The wheel of fortune on the map. The player is shown a small draw of its rewards and spins for one of them: for free
// while the allowance lasts, and then at rising prices.
namespace GameEngine
{
class ConditionPrototype;
class User;
struct RandomRewardPlaceSpan;
struct ShopItemCost;

struct RandomRewardPlaceConfig
{
    DESCRIBED(RandomRewardPlaceConfig);

    // The rewards in one draw.
    int RewardCount = 0;
    std::vector<WeightedReward> RewardConfigs;
    // Entry 0 is the cost of the free spin, entry k that of the k-th paid one.
    std::shared_ptr<ShopItemCost> Cost;
    std::shared_ptr<ConditionPrototype> UnlockCondition;

    // Server side. A fresh draw of distinct rewards.
    std::shared_ptr<RandomRewardPlaceSpan> Trim(int paidBuyCount) const;
};

// What the next spin costs.
struct RandomRewardCost
{
    bool IsFreeAvailable = false;
    CurrencyCost FreeCost;
    bool IsPaidAvailable = false;
    CurrencyCost PaidCost;
    // The next spin is a paid one, because the free one cannot be had.
    bool IsPaid = false;
    int PaidBuyCount = 0;
    // Not worked out: both stay 0.
    int PaidUsesRemaining = 0;
    int PaidUsesTotal = 0;
};

// A player's current draw.
struct RandomRewardPlaceSpan
{
    DESCRIBED(RandomRewardPlaceSpan);

    // Positions in the configuration's RewardConfigs.
    std::vector<int> RewardsIndexes;
    int PaidBuyCount = 0;

    // Server side. Picks the winner by weight; `index` is its position in RewardConfigs.
    std::shared_ptr<RewardConfig> Get(const RandomRewardPlaceConfig& config, int& index) const;
    bool IsValid(const RandomRewardPlaceConfig& config) const;
    // For the user's own draw, which must exist.
    static RandomRewardCost GetRandomRewardCost(const User& user);
};
}
