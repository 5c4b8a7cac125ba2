/*
 * Describes the base of the battle's view assets; it adds no fields.
 */
#include "battle-scene/entity/BaseEntityData.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(BaseEntityData)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
}
}
