#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{
constexpr float Pi = std::numbers::pi_v<float>;

// Four arcs, each a quarter as high as the next.
float Bounce(float t)
{
    const float x = (1 - t) * 2.75f;
    const auto arc = [x](float middle, float height) { return height - (x - middle) * (x - middle); };
    return x < 1 ? arc(0, 1) : x < 2 ? arc(1.5f, 0.25f) : x < 2.5f ? arc(2.25f, 0.0625f) : arc(2.625f, 0.015625f);
}

// Full, dark and full again.
float PlainFlash(float t)
{
    return (1 - std::cos(3 * Pi * t)) / 2;
}

// Up, down and up again, growing.
float Flash(float t)
{
    return t * PlainFlash(t);
}

// The "in" form of each family, in the enumeration's order. The other two forms are mirrored from it.
constexpr float (*Families[])(float) = {
    [](float t) { return 1 - std::cos(t * Pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / 0.3f); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    Bounce,
    Flash,
};
}

float Evaluate(Ease ease, float time)
{
    if (!(time > 0))
        return 0;
    if (time >= 1)
        return 1;
    if (ease == Ease::Linear)
        return time;
    if (ease == Ease::Flash)
        return PlainFlash(time);
    if (ease < Ease::InSine || ease > Ease::InOutFlash)
        ease = Ease::OutQuad;

    // The plain flash has no place among the families.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine) - (ease > Ease::Flash ? 1 : 0);
    const auto in = Families[index / 3];
    switch (index % 3)
    {
    case 0: return in(time);
    case 1: return 1 - in(1 - time);
    default: return time < 0.5f ? in(2 * time) / 2 : 1 - in(2 - 2 * time) / 2;
    }
}
}
