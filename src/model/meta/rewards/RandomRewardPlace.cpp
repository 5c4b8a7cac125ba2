/*
 * Draws a small set of rewards, picks a winner from it and prices the next spin. Trim stores the
 * draw as positions in the configured list, not as rewards, so Get and IsValid need the
 * configuration to make sense of it. The count of paid spins travels with the draw and selects the
 * next price.
 */
#include "model/meta/rewards/RandomRewardPlace.h"

#include "model/meta/conditions/ConditionPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/Dice.h"
#include "model/meta/shop/ShopItemCost.h"
#include "utility/random/ProbabilityValueFields.h"
#include "utility/Saturating.h"

#include <algorithm>
#include <numeric>

namespace GameEngine
{
using Utility::Require;

DESCRIBE(RandomRewardPlaceConfig)
{
    FIELDS(RewardCount, RewardConfigs, Cost, UnlockCondition);
}

DESCRIBE(RandomRewardPlaceSpan)
{
    FIELDS(RewardsIndexes, PaidBuyCount);
}

std::shared_ptr<RandomRewardPlaceSpan> RandomRewardPlaceConfig::Trim(int paidBuyCount) const
{
    auto span = std::make_shared<RandomRewardPlaceSpan>();
    span->PaidBuyCount = paidBuyCount;

    std::vector<int> positions(RewardConfigs.size());
    std::iota(positions.begin(), positions.end(), 0);
    Dice dice;
    // Each position is taken out as it is drawn, so none repeats. With fewer rewards than
    // RewardCount the draw comes out short, and IsValid rejects it.
    for (int i = 0; i < RewardCount && !positions.empty(); ++i)
        span->RewardsIndexes.push_back(dice.TakeAny(positions));
    return span;
}

std::shared_ptr<RewardConfig> RandomRewardPlaceSpan::Get(const RandomRewardPlaceConfig& config, int& index) const
{
    const auto weightOf = [&](int position) { return config.RewardConfigs.at(position).Probability; };
    const auto picked = Dice().PickByWeight(RewardsIndexes, weightOf);
    // The pick is a place in the draw and has to be mapped back: with positions 4, 7, 2 and a pick
    // of 1, the index is 7.
    index = picked ? RewardsIndexes[*picked] : 0;
    return config.RewardConfigs.at(index).Value;
}

bool RandomRewardPlaceSpan::IsValid(const RandomRewardPlaceConfig& config) const
{
    const auto exists = [&](int position) { return position >= 0 && position < std::ssize(config.RewardConfigs); };
    // A longer draw than configured passes; a position beyond the list does not, as Get would
    // throw on it.
    return std::ssize(RewardsIndexes) >= config.RewardCount && std::ranges::all_of(RewardsIndexes, exists);
}

RandomRewardCost RandomRewardPlaceSpan::GetRandomRewardCost(const User& user)
{
    const auto& span = Require(user.RandomRewardPlaceSpan, "User.RandomRewardPlaceSpan");
    const auto& config = Require(Database::DBConfig().RandomRewardPlaceConfig, "DBConfig.RandomRewardPlaceConfig");
    const ShopItemCost& costs = Require(config.Cost, "RandomRewardPlaceConfig.Cost");
    // The count only ever goes up from 0, so a damaged profile's negative one is taken as none bought.
    const int bought = std::max(span.PaidBuyCount, 0);
    const int nextPaidSpin = Utility::Saturating::Add(bought, 1);

    RandomRewardCost result;
    result.FreeCost = costs.SelectCost(0);
    result.IsFreeAvailable = HaveEnoughCurrency(user, result.FreeCost);
    // Entry 0 is the free spin, so 3 entries allow 2 paid ones: after 1 bought, 2 < 3 holds; after
    // 2, it fails and PaidCost keeps its default.
    result.IsPaidAvailable = nextPaidSpin < std::ssize(costs.CurrencyCosts);
    if (result.IsPaidAvailable)
        result.PaidCost = costs.SelectCost(nextPaidSpin);
    result.IsPaid = result.IsPaidAvailable && !result.IsFreeAvailable;
    result.PaidBuyCount = bought;
    return result;
}
}
