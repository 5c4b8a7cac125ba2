/*
 * Lists the fields that describe a ship and its weapon mounts for JSON, on top of its base's.
 */
#include "model/battle/ship/PlayerShipPrototype.h"

#include "model/battle/ship/WeaponPrototype.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(WeaponMount)
{
    FIELDS(WeaponSlotId, WeaponPrototype, UnlockAtLevel);
}

DESCRIBE(PlayerShipPrototype)
{
    BASE(UpgradeableItemPrototype);
    FIELDS(HealResourceId, ShieldConfig, WeaponMounts, LevelData);
}
}
