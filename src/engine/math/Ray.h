#pragma once

#include "engine/math/Vector.h"

namespace Engine
{
// A half-line in world space, such as the one that a camera casts through a point of the screen to find what lies
// under a pointer.
struct Ray
{
    Vector3 Origin{0, 0, 0};
    Vector3 Direction{0, 0, 1}; // of length 1

    Vector3 At(float distance) const { return Origin + Direction * distance; }
};
}
