/*
 * Answers what an owned weapon does, looks like and costs by looking up its Level in the
 * prototype's LevelData. It holds no figures of its own, so raising Level is enough to change them
 * all.
 */
#include "model/meta/inventory/WeaponItem.h"

#include "model/battle/ship/WeaponPrototype.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(WeaponItem)
{
    BASE(UpgradeableStaticItem);
}

WeaponItem::WeaponItem(std::shared_ptr<WeaponPrototype> prototype) : UpgradeableStaticItem(std::move(prototype)) {}

std::shared_ptr<WeaponPrototype> WeaponItem::Prototype() const
{
    return GetPrototype<WeaponPrototype>();
}

std::shared_ptr<WeaponAbilityConfig> WeaponItem::AbilityConfig() const
{
    return RequirePrototype<WeaponPrototype>().LevelData.GetAbilityConfig(Level);
}

VisualId WeaponItem::VisualId() const
{
    return RequirePrototype<WeaponPrototype>().LevelData.GetVisualId(Level);
}

UpgradeCost WeaponItem::UpgradeCost() const
{
    return RequirePrototype<WeaponPrototype>().LevelData.GetUpgradeCost(Level);
}

int WeaponItem::DisplayLevel() const
{
    // Level 2 with a base level of 3 is shown as 1 + 2 + 3 = 6.
    return DisplayLevelFrom(RequirePrototype<WeaponPrototype>().LevelData.BaseLevel);
}

Damage* WeaponItem::GetPooledDamage(BaseEntity* source, float resourceMult) const
{
    // The weapon supplies only its level; source and multiplier pass through unchanged.
    return RequirePrototype<WeaponPrototype>().LevelData.GetPooledDamage(Level, source, resourceMult);
}
}
