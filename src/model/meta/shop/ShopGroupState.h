#pragma once

#include "model/meta/inventory/StaticItem.h"
#include "model/meta/shop/ShopGroupPrototype.h"
#include "utility/time/DateTime.h"

namespace GameEngine
{
// Where a player stands in one shop group. It lies in the inventory, under the group's GUID.
class ShopGroupState : public StaticItem
{
public:
    DESCRIBED(ShopGroupState);

    ShopGroupState() = default;
    explicit ShopGroupState(std::shared_ptr<ShopGroupPrototype> prototype) : StaticItem(std::move(prototype)) {}

    std::shared_ptr<ShopGroupPrototype> Prototype() const { return GetPrototype<ShopGroupPrototype>(); }
    bool HasUsablePrototype() const override { return Prototype() != nullptr; }
};

// What the states of the timed groups share. Each lists these among its own fields, in its own stored order.
class TimedShopGroupState : public ShopGroupState
{
public:
    using ShopGroupState::ShopGroupState;

    bool IsUnlocked = false;
    // When the current offer's time began to run.
    Utility::DateTime StartTime;
    // The slots bought from the current offer.
    std::vector<int> BoughtItems;
};
}
