#pragma once

#include <algorithm>

namespace GameEngine
{
// What an amount of a heal resource does for a hull or a shield.
struct HealInfo
{
    float Heal = 0;
    // How much of the resource that took.
    float Used = 0;

    static HealInfo For(float amount, float healMult, float missingStrength)
    {
        const float heal = std::min(missingStrength, healMult * amount);
        return {heal, heal / healMult};
    }
};
}
