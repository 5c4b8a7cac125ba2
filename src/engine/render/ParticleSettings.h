#pragma once

#include "utility/Enum.h"
#include "utility/json/Described.h"

namespace Engine
{
// A number that each particle draws anew. In content it is [min, max], or one number.
struct RandomRange
{
    DESCRIBED(RandomRange);

    float Min = 0;
    float Max = 0;
};

// Particles that appear all at once, this long after each start of the system's cycle.
struct ParticleBurst
{
    DESCRIBED(ParticleBurst);

    float Time = 0;
    int Count = 0;
};

// Where particles are born, and which way they fly, in the emitter's own space.
enum class EmitterShape
{
    Circle, // within Radius in the x-y plane, outwards
    Fan,    // along x within Radius, upwards within Angle to either side
    Cone    // within Radius in the x-y plane, along z, and spreading to Angle at the rim
};
ENUM_NAMES(EmitterShape, Circle, Fan, Cone)
}
