/*
 * Describes a report line's fields and merges two successive lines of one reward into one.
 */
#include "model/meta/rewards/RewardInfo.h"

#include "utility/json/Fields.h"
#include "utility/Log.h"

namespace GameEngine
{
DESCRIBE(RewardInfo)
{
    FIELDS(RewardType, RewardGuid, OldAmount, NewAmount, ExchangeType);
    FIELDS(DisplayRewardCoins, DisplayRewardFragments, DoubleState);
}

RewardInfo RewardInfo::Stack(const RewardInfo& other) const
{
    // Mismatches are logged but don't stop the merge.
    if (RewardGuid != other.RewardGuid)
        Utility::Log::W("Reward guids does not match");
    if (RewardType != other.RewardType)
        Utility::Log::W("Reward types does not match");
    if (NewAmount != other.OldAmount)
        Utility::Log::W("Reward amounts not match. Probably they stack in wrong order");
    return {RewardType, RewardGuid, OldAmount, other.NewAmount};
}
}
