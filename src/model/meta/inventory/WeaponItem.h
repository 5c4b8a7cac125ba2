#pragma once

#include "model/battle/core/Ids.h"
#include "model/meta/inventory/UpgradeableStaticItem.h"

namespace GameEngine
{
class BaseEntity;
class Damage;
class WeaponAbilityConfig;
class WeaponPrototype;

// An owned weapon, or one that is part of a ship. Its figures are those of its prototype at its level.
class WeaponItem : public UpgradeableStaticItem
{
public:
    DESCRIBED(WeaponItem);

    WeaponItem() = default;
    explicit WeaponItem(std::shared_ptr<WeaponPrototype> prototype);

    std::shared_ptr<WeaponPrototype> Prototype() const;
    bool HasUsablePrototype() const override { return Prototype() != nullptr; }

    // Null at a level without an ability.
    std::shared_ptr<WeaponAbilityConfig> AbilityConfig() const;
    GameEngine::VisualId VisualId() const;
    GameEngine::UpgradeCost UpgradeCost() const override;
    int DisplayLevel() const override;
    // The caller returns it to its pool.
    Damage* GetPooledDamage(BaseEntity* source, float resourceMult) const;
};
}
