#pragma once

#include "engine/math/Color.h"
#include "utility/json/Described.h"

#include <vector>

namespace Engine
{
// A colour that changes from time 0 to time 1. In content it is a list of [time, colour] pairs.
class Gradient
{
public:
    DESCRIBED(Gradient);

    struct Key
    {
        DESCRIBED(Key);
        float Time = 0;
        Color Value;
    };

    std::vector<Key> Keys; // in order of time

    // Outside its keys a gradient holds the nearest one. With no keys it is white.
    Color Evaluate(float time) const;
};
}
