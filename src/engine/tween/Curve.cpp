/*
 * Evaluates a curve by finding the two keys around a time and joining them with a straight line or
 * a smooth cubic. The search needs sorted keys, which reading from content provides; code that
 * fills Keys itself must keep the order.
 */
#include "engine/tween/Curve.h"

#include "engine/math/Math.h"
#include "engine/tween/Keyframes.h"
#include "utility/json/Fields.h"

namespace Engine
{
DESCRIBE(Curve::Key)
{
    FIELDS(Time, Value);
}

DESCRIBE(Curve)
{
    FIELDS(Keys, Smooth);
    fields.BeforeReading(Keyframes::WrapList);
    fields.AfterReading(Keyframes::Sort<Curve>);
}

float Curve::Evaluate(float time) const
{
    if (Keys.empty())
        return 0;
    const std::size_t next = Keyframes::NextIndex(Keys, time);
    if (next == 0 || next == Keys.size())
        return next == 0 ? Keys.front().Value : Keys.back().Value;

    const Key& from = Keys[next - 1];
    const Key& to = Keys[next];
    // The next key lies strictly after `time`, so the two times differ. Of keys at the same time,
    // the last one wins.
    const float t = InverseLerp(from.Time, to.Time, time);
    if (!Smooth)
        return Lerp(from.Value, to.Value, t);

    // A cubic Hermite piece.
    const float bend = (to.Time - from.Time) * t * (1 - t) * (SlopeAt(next - 1) * (1 - t) - SlopeAt(next) * t);
    // The bend is 0 at both keys, so the curve still passes through them.
    return Lerp(from.Value, to.Value, t * t * (3 - 2 * t)) + bend;
}

// The harmonic mean of the two sides keeps the curve from overshooting; ends, peaks and troughs are flat.
float Curve::SlopeAt(std::size_t index) const
{
    if (index == 0 || index + 1 == Keys.size())
        return 0;
    const auto slope = [](const Key& a, const Key& b) {
        return b.Time > a.Time ? (b.Value - a.Value) / (b.Time - a.Time) : 0;
    };
    const float before = slope(Keys[index - 1], Keys[index]);
    const float after = slope(Keys[index], Keys[index + 1]);
    // Slopes 1 and 3 give 1.5. Opposite signs or a flat side give 0, which also avoids dividing by
    // zero.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}
}
