#pragma once

#include "engine/math/Vector.h"
#include "utility/int2.h"

namespace Engine
{
class SceneObject;
}

namespace Game
{
// A board's size in world units, and the factor that fits it into its room.
struct SizeData
{
    Engine::Vector2 UnscaledSize{0};
    float Scale = 0;

    bool operator==(const SizeData&) const = default;
};

// The place of something on the board, and the board's scale.
struct PosData
{
    Engine::Vector2 ScaledPos{0};
    float Scale = 0;

    bool operator==(const PosData&) const = default;

    Engine::Vector3 Point() const { return {ScaledPos, 0}; }
    // Sets the object's local position and scale.
    void Place(Engine::SceneObject& object) const;
};

inline Engine::Vector2 ToVector2(Utility::int2 value)
{
    return {value.x, value.y};
}
}
