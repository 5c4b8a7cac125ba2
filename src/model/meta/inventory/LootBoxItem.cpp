/*
 * Describes the stored fields of a loot box and gives access to the guid of its content.
 */
#include "model/meta/inventory/LootBoxItem.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(LootBoxItem)
{
    BASE(InventoryItem);
    FIELDS(OpenStarted, OpenStartTime, AccumulatedOpenDuration, RewardInfo);
}

LootBoxItem::LootBoxItem(std::shared_ptr<LootBoxPrototype> prototype, std::shared_ptr<LootBoxRewardInfo> rewardInfo)
    : InventoryItem(std::move(prototype)), RewardInfo(std::move(rewardInfo))
{
}

std::optional<std::string> LootBoxItem::ContentGuid() const
{
    // A box without reward info gives no guid instead of failing.
    return RewardInfo ? RewardInfo->LootBoxRewardGuid : std::nullopt;
}
}
