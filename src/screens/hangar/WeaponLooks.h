#pragma once

#include "engine/assets/Lazy.h"
#include "model/battle/core/Ids.h"
#include "ui/Fwd.h"

namespace GameEngine
{
class WeaponPrototype;
}

namespace Game
{
class CurrencyVisualIdWrapper;

// What the desk, the arsenal and the weapon screen all show of a weapon.

// For one unit of resource, rounded with halves to even.
int DamageAt(const GameEngine::WeaponPrototype& prototype, int level);
// The piece that stands for the resource. Unset if the resource has no asset.
Engine::Lazy<Engine::Sprite> ResourcePicture(GameEngine::ResourceId resourceId);
// A weapon's pictures for the menus are those of its fragments. Null if it has none.
const CurrencyVisualIdWrapper* FragmentsVisual(const GameEngine::WeaponPrototype& prototype);
// Whether the tutorial has not yet introduced this kind of weapon's ability.
bool IsAbilityBlocked(const GameEngine::WeaponPrototype& prototype);
}
