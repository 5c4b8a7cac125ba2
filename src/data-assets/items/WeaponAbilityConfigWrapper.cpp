/*
 * Fills the records of weapon abilities from content, with the common fields described apart from
 * those of each kind.
 */
#include "data-assets/items/WeaponAbilityConfigWrapper.h"

#include "data-assets/board/ShapeConfigWrapper.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(WeaponAbilityConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELD(DisplayLevel);
}

DESCRIBE(ShapeSpawnAbilityConfigWrapper)
{
    BASE(WeaponAbilityConfigWrapper);
    FIELDS(ResourceToTrigger, SpawnShape);
}

void ShapeSpawnAbilityConfigWrapper::FillOwn(GameEngine::ShapeSpawnAbilityConfig& config)
{
    // Sets just what this kind adds; DisplayLevel is left to the base's Fill.
    config.ResourceToTrigger = ResourceToTrigger;
    config.SpawnShape = Utility::UnwrapSafe(SpawnShape);
}
}
