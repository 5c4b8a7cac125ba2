/*
 * Describes a weapon kind's fields for JSON, on top of those of UpgradeableItemPrototype.
 */
#include "model/battle/ship/WeaponPrototype.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(WeaponPrototype)
{
    BASE(UpgradeableItemPrototype);
    FIELDS(Mask, ResourceId, IsTower, LevelData);
}
}
