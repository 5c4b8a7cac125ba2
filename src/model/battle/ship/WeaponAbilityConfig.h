#pragma once

#include "model/meta/database/ISubtypes.h"

#include <memory>

namespace GameEngine
{
class Weapon;
class WeaponAbility;
struct ShapeConfig;

// A side effect that a weapon has at some level. Each kind is listed in SerializationUtils.cpp, has a wrapper in
// data-assets/items/WeaponAbilityConfigWrapper.h, a handler in battle-scene/weapons/WeaponAbilityVisual.cpp (a battle
// with a kind that has none stops there) and its figures for the hangar in screens/hangar/AbilityData.cpp.
class WeaponAbilityConfig : public ISubtypes, public std::enable_shared_from_this<WeaponAbilityConfig>
{
public:
    DESCRIBED(WeaponAbilityConfig);

    // The ability's own level, as the hangar shows it.
    int DisplayLevel = 0;

    virtual std::unique_ptr<WeaponAbility> GetAbility(Weapon& weapon) const = 0;
};

// Puts a piece on the board whenever the weapon has accepted enough.
class ShapeSpawnAbilityConfig : public WeaponAbilityConfig
{
public:
    DESCRIBED(ShapeSpawnAbilityConfig);

    float ResourceToTrigger = 0;
    std::shared_ptr<ShapeConfig> SpawnShape;

    std::unique_ptr<WeaponAbility> GetAbility(Weapon& weapon) const override;
};
}
