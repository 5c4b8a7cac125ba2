#pragma once

#include "engine/math/Vector.h"

#include <optional>

// What the pieces need to know of the ship's views. The points are in the flat world, and missing when the view has
// nothing on screen.
namespace Game
{
// The view of a weapon, the hull or the shield: tokens fly to it from the pieces that feed it.
class IResourceTarget
{
public:
    virtual std::optional<Engine::Vector3> ResourcePoint() const = 0;

protected:
    ~IResourceTarget() = default;
};

// The view of a weapon: the pieces that its ability throws onto the board start from it.
class IShapeSource
{
public:
    virtual std::optional<Engine::Vector3> SpawnPoint() const = 0;

protected:
    ~IShapeSource() = default;
};
}
