#pragma once

#include "model/battle/core/Ids.h"
#include "model/battle/ship/DamageConfig.h"
#include "model/meta/inventory/UpgradeCost.h"

#include <memory>
#include <vector>

namespace GameEngine
{
class WeaponAbilityConfig;

struct WeaponLevelInfo
{
    DESCRIBED(WeaponLevelInfo);

    // The price of reaching this level; for level 0, of building the weapon.
    GameEngine::UpgradeCost UpgradeCost;
    float DamageMult = 0;
    GameEngine::VisualId VisualId;
    // May be null.
    std::shared_ptr<WeaponAbilityConfig> Ability;
};

// A weapon's figures at each level. A level that is not listed throws.
struct WeaponLevelData
{
    DESCRIBED(WeaponLevelData);

    // Added to the level that the player sees.
    int BaseLevel = 0;
    // For one unit of resource.
    std::shared_ptr<DamageConfig> BaseDamage;
    std::vector<WeaponLevelInfo> LevelInfos;

    // From this level to the next.
    UpgradeCost GetUpgradeCost(int level) const;
    std::shared_ptr<WeaponAbilityConfig> GetAbilityConfig(int level) const;
    VisualId GetVisualId(int level) const;
    // The caller returns the record to its pool: see PooledDamage.
    Damage* GetPooledDamage(int level, BaseEntity* source, float resourceMult) const;
};
}
