/*
 * Blends between the two colour keys around a time, using the same search and the same sorting
 * after reading as curves do. Keys set by code must already be in order.
 */
#include "engine/tween/Gradient.h"

#include "engine/math/Math.h"
#include "engine/tween/Keyframes.h"
#include "utility/json/Fields.h"

namespace Engine
{
DESCRIBE(Gradient::Key)
{
    FIELDS(Time, Value);
}

DESCRIBE(Gradient)
{
    FIELDS(Keys);
    fields.BeforeReading(Keyframes::WrapList);
    fields.AfterReading(Keyframes::Sort<Gradient>);
}

Color Gradient::Evaluate(float time) const
{
    if (Keys.empty())
        return Color::White();
    const std::size_t next = Keyframes::NextIndex(Keys, time);
    if (next == 0 || next == Keys.size())
        return next == 0 ? Keys.front().Value : Keys.back().Value;
    // At a key's own time the fraction is 0, which gives that key's colour.
    return Lerp(Keys[next - 1].Value, Keys[next].Value, InverseLerp(Keys[next - 1].Time, Keys[next].Time, time));
}
}
