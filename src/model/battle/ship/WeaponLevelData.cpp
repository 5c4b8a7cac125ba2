/*
 * Describes a weapon's level table for JSON and reads prices, abilities, visuals and damage from
 * it by level.
 */
#include "model/battle/ship/WeaponLevelData.h"

#include "model/battle/ship/LevelInfos.h"
#include "model/battle/ship/WeaponAbilityConfig.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(WeaponLevelInfo)
{
    FIELDS(UpgradeCost, DamageMult, VisualId, Ability);
}

DESCRIBE(WeaponLevelData)
{
    FIELDS(BaseLevel, BaseDamage, LevelInfos);
}

UpgradeCost WeaponLevelData::GetUpgradeCost(int level) const
{
    // The price is stored with the level it leads to: level 2 reads entry 3, and -1 reads entry 0,
    // the build cost. The last level has no next entry, so asking there throws.
    return LevelInfoAt(LevelInfos, level + 1L).UpgradeCost;
}

std::shared_ptr<WeaponAbilityConfig> WeaponLevelData::GetAbilityConfig(int level) const
{
    return LevelInfoAt(LevelInfos, level).Ability;
}

VisualId WeaponLevelData::GetVisualId(int level) const
{
    return LevelInfoAt(LevelInfos, level).VisualId;
}

Damage* WeaponLevelData::GetPooledDamage(int level, BaseEntity* source, float resourceMult) const
{
    // A DamageMult of 1.5 and 4 units of resource scale BaseDamage by 6.
    const float mult = LevelInfoAt(LevelInfos, level).DamageMult * resourceMult;
    return Utility::Require(BaseDamage, "The weapon's BaseDamage").GetPooledDamage(source, mult, std::nullopt);
}
}
