/*
 * Declares the ship entry of the inventory, which adds typed access to its prototype and fills in
 * the price and level that its base leaves abstract.
 */
#pragma once

#include "model/battle/core/Ids.h"
#include "model/meta/inventory/UpgradeableStaticItem.h"

namespace GameEngine
{
class PlayerShipPrototype;
class ShieldStats;

// An owned ship. Its figures are those of its prototype at its level.
class ShipItem : public UpgradeableStaticItem, public std::enable_shared_from_this<ShipItem>
{
public:
    DESCRIBED(ShipItem);

    ShipItem() = default;
    explicit ShipItem(std::shared_ptr<PlayerShipPrototype> prototype);

    // Hides the base method, which is not virtual: through a base reference the caller gets the
    // wider type.
    std::shared_ptr<PlayerShipPrototype> Prototype() const;
    bool HasUsablePrototype() const override { return Prototype() != nullptr; }

    float Strength() const;
    float HealMult() const;
    GameEngine::VisualId VisualId() const;
    GameEngine::UpgradeCost UpgradeCost() const override;
    int DisplayLevel() const override;
    // The ship must be owned by a shared_ptr, or shared_from_this throws.
    ShieldStats Shield() const;
};
}
