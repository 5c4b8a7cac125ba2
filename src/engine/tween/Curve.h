#pragma once

#include "utility/json/Described.h"

#include <vector>

namespace Engine
{
// A designer's function of one number, given by points. In content it is a list of [time, value] pairs, joined by
// straight lines; `{Keys: [...], Smooth: true}` rounds the corners without overshooting any point.
class Curve
{
public:
    DESCRIBED(Curve);

    struct Key
    {
        DESCRIBED(Key);
        float Time = 0;
        float Value = 0;
    };

    std::vector<Key> Keys; // in order of time
    bool Smooth = false;

    // Outside its keys a curve holds the nearest one. With no keys it is 0.
    float Evaluate(float time) const;

private:
    float SlopeAt(std::size_t index) const;
};
}
