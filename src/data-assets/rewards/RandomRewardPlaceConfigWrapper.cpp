/*
 * Copies the reward wheel's settings into its config, turning the weighted rewards, the cost and
 * the unlock condition from wrappers into the model's own types on the way.
 */
#include "data-assets/rewards/RandomRewardPlaceConfigWrapper.h"

#include "data-assets/base/AssetFields.h"
#include "data-assets/conditions/ConditionPrototypeWrapper.h"

namespace Game
{
DESCRIBE(RandomRewardPlaceConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(RewardCount, Cost, RewardConfigs, UnlockCondition);
}

void RandomRewardPlaceConfigWrapper::Fill(Config& config)
{
    config.RewardCount = RewardCount;
    UnwrapWeighted(RewardConfigs, config.RewardConfigs);
    config.Cost = Cost.GetConfig();
    config.UnlockCondition = Utility::UnwrapSafe(UnlockCondition);
}
}
