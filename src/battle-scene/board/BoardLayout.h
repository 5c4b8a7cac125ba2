#pragma once

#include "engine/math/Vector.h"
#include "utility/int2.h"

#include <utility>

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

    SizeData() = default;
    SizeData(Engine::Vector2 unscaledSize, float scale) : UnscaledSize(unscaledSize), Scale(scale) {}
    SizeData(float x, float y, float scale) : SizeData(Engine::Vector2(x, y), scale) {}
    SizeData(const std::pair<Engine::Vector2, float>& pair) : SizeData(pair.first, pair.second) {}
    operator std::pair<Engine::Vector2, float>() const { return {UnscaledSize, Scale}; }

    bool operator==(const SizeData&) const = default;
};

// The place of something on the board, and the board's scale.
struct PosData
{
    Engine::Vector2 ScaledPos{0};
    float Scale = 0;

    PosData() = default;
    PosData(Engine::Vector2 scaledPos, float scale) : ScaledPos(scaledPos), Scale(scale) {}
    PosData(float x, float y, float scale) : PosData(Engine::Vector2(x, y), scale) {}
    PosData(const std::pair<Engine::Vector2, float>& pair) : PosData(pair.first, pair.second) {}
    operator std::pair<Engine::Vector2, float>() const { return {ScaledPos, Scale}; }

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
