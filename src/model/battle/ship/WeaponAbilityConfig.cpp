/*
 * Describes the ability configurations for JSON and creates the battle ability that belongs to
 * one.
 */
#include "model/battle/ship/WeaponAbilityConfig.h"

#include "model/battle/shapes/ShapeConfig.h"
#include "model/battle/ship/ShapeSpawnAbility.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(WeaponAbilityConfig)
{
    BASE(ISubtypes);
    FIELD(DisplayLevel);
}

DESCRIBE(ShapeSpawnAbilityConfig)
{
    BASE(WeaponAbilityConfig);
    FIELDS(ResourceToTrigger, SpawnShape);
}

std::unique_ptr<WeaponAbility> ShapeSpawnAbilityConfig::GetAbility(Weapon& weapon) const
{
    // The ability shares ownership of this config, which must therefore already be held by a
    // shared_ptr; otherwise shared_from_this throws.
    return WeaponAbility::Create<ShapeSpawnAbility>(shared_from_this(), weapon);
}
}
