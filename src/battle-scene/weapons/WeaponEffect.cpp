/*
 * Lists the fields that content may set on a bullet's data and on the base component of a shot.
 */
#include "battle-scene/weapons/WeaponEffect.h"

#include "battle-scene/weapons/WeaponWrapper.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(WeaponBulletData)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    FIELDS(MuzzleColor);
}

DESCRIBE(WeaponEffect)
{
    BASE(Component);
    FIELDS(MuzzleFlareRenderer, Data);
}
}
