#pragma once

#include "model/meta/inventory/StaticItem.h"
#include "model/meta/inventory/UpgradeableItemPrototype.h"

namespace GameEngine
{
// An owned ship or weapon, at some level.
class UpgradeableStaticItem : public StaticItem
{
public:
    DESCRIBED(UpgradeableStaticItem);
    using StaticItem::StaticItem;

    // Counted from 0. The player sees DisplayLevel.
    int Level = 0;

    std::shared_ptr<UpgradeableItemPrototype> Prototype() const { return GetPrototype<UpgradeableItemPrototype>(); }
    bool IsMaxLevel() const;

    // The price of the next level. At the highest level there is none, and asking throws.
    virtual GameEngine::UpgradeCost UpgradeCost() const = 0;
    virtual int DisplayLevel() const = 0;

protected:
    int DisplayLevelFrom(int baseLevel) const;
};
}
