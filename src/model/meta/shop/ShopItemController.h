#pragma once

#include "model/meta/shop/ShopBuyArgs.h"
#include "model/meta/shop/ShopGroupPrototype.h"

namespace GameEngine
{
class ShopGroupController;

enum class ItemSlotType
{
    Available,
    Bought,
    Locked,
    // A slot without an item.
    ComingSoon,
    Invisible
};
ENUM_NAMES(ItemSlotType, Available, Bought, Locked, ComingSoon, Invisible)

enum class ItemCostType
{
    Paid,
    Ads,
    Free,
    // Free, from an allowance that refills.
    FreeTimer
};
ENUM_NAMES(ItemCostType, Paid, Ads, Free, FreeTimer)

// One slot of a shop group as one player sees it. It is part of its group's controller, and a shared_ptr to it keeps
// that controller alive.
class ShopItemController
{
public:
    ShopItemController(ShopGroupController& groupController, std::shared_ptr<ShopItemPrototype> prototype,
                       std::shared_ptr<ConditionPrototype> unlockCondition, int slotIndex, int selectedCostIndex);

    ShopGroupController* GroupController;
    // The request that buys this slot.
    GameEngine::ShopBuyArgs ShopBuyArgs;
    // Null for an empty slot.
    std::shared_ptr<ShopItemPrototype> Prototype;
    int SelectedCostIndex;
    std::shared_ptr<ConditionPrototype> UnlockCondition;

    // Refills all five members, for an instance that serves another slot.
    void SetValues(ShopGroupController& groupController, std::shared_ptr<ShopItemPrototype> prototype,
                   std::shared_ptr<ConditionPrototype> unlockCondition, int selectedCostIndex,
                   GameEngine::ShopBuyArgs shopBuyArgs);

    ItemSlotType SlotType() const;
    ItemCostType CostType() const;
    CurrencyCost SelectedCost() const;
};
}
