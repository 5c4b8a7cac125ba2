#pragma once

#include "model/meta/inventory/InventoryItem.h"
#include "model/meta/inventory/LootBoxPrototype.h"
#include "model/meta/rewards/RewardConfig.h"
#include "utility/time/DateTime.h"

namespace GameEngine
{
// A loot box in one of the player's slots. Whether it is open follows from the clock: see LBGetState.
class LootBoxItem : public InventoryItem
{
public:
    DESCRIBED(LootBoxItem);

    LootBoxItem() = default;
    LootBoxItem(std::shared_ptr<LootBoxPrototype> prototype, std::shared_ptr<LootBoxRewardInfo> rewardInfo);

    bool OpenStarted = false;
    Utility::DateTime OpenStartTime;
    // Seconds of opening that were counted before OpenStartTime.
    float AccumulatedOpenDuration = 0;
    std::shared_ptr<LootBoxRewardInfo> RewardInfo;

    std::shared_ptr<LootBoxPrototype> Prototype() const { return GetPrototype<LootBoxPrototype>(); }
    bool HasUsablePrototype() const override { return Prototype() != nullptr; }
    // The LootBoxRewardPrototype inside.
    std::optional<std::string> ContentGuid() const;
};
}
