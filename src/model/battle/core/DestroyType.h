#pragma once

#include "utility/Enum.h"

namespace GameEngine
{
// How something was destroyed. Each destruction has exactly one; task filters combine them into masks.
enum class DestroyType
{
    None = 0,
    Weapons = 1,
    Collision = 2,
    Lifetime = 4,
    Matching = 8,
    Replace = 16,
    Explode = 32
};
ENUM_NAMES(DestroyType, None, Weapons, Collision, Lifetime, Matching, Replace, Explode)
ENUM_FLAGS(DestroyType)

constexpr DestroyType operator|(DestroyType left, DestroyType right)
{
    return static_cast<DestroyType>(static_cast<int>(left) | static_cast<int>(right));
}
}
