#pragma once

#include "utility/json/Described.h"

#include <optional>
#include <string>

namespace GameEngine
{
class BaseEntity;
class Damage;

// One shot or collision, before any multiplier.
struct DamageConfig
{
    DESCRIBED(DamageConfig);

    float InitialDamage = 0;
    float ShakingRange = 0;
    float ReactionDelay = 0;

    // `damageMult` is an enemy's difficulty. The caller returns the record to its pool: see PooledDamage.
    Damage* GetPooledDamage(BaseEntity* source, float mult, std::optional<float> damageMult = std::nullopt) const;
    std::string ToString() const;
};
}
