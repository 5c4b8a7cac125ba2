#pragma once

#include "data-assets/rewards/RewardConfigWrapper.h"
#include "data-assets/shop/ShopItemWrapper.h"
#include "model/meta/rewards/RandomRewardPlace.h"

namespace Game
{
class ConditionPrototypeWrapper;

// The wheel of fortune on the map.
class RandomRewardPlaceConfigWrapper : public PlainAsset<GameEngine::RandomRewardPlaceConfig>, public Utility::IValidate
{
public:
    DESCRIBED(RandomRewardPlaceConfigWrapper);

    // How many of the rewards are shown at a time.
    int RewardCount = 0;
    // The first is the cost of the free spin; the rest are those of the paid ones, in order.
    ShopItemWrapper::ShopItemCostWrapper Cost;
    std::vector<RewardConfigWrapper::RandomRewardConfigWrapper> RewardConfigs;
    Engine::AssetRef<ConditionPrototypeWrapper> UnlockCondition;

    bool Validate(std::string&) override { return false; }

private:
    void Fill(Config& config) override;
};
}
