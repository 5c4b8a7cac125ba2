/*
 * Describes the float animations' fields and supplies the fixed-length step.
 */
#include "scene-toolkit/animations/SimpleAnimation.h"

#include "utility/json/Fields.h"

namespace Utility::SceneKit::inline Animations
{
DESCRIBE(SimpleAnimationFloat)
{
    FIELDS(mCurrentValue, mDiff, mTargetValue, mStartValue, mProgress, InterpolationSpeed, Tolerance, _Completed);
}

DESCRIBE(SimpleAnimationLinearFloat)
{
    BASE(SimpleAnimationFloat);
}

float SimpleAnimationLinearFloat::Lerp(float from, float to, float speed) const
{
    // The clamp prevents overshoot: from 9 to 10 with a step of 3 gives 12, cut to 10.
    return std::clamp(from < to ? from + speed : from - speed, std::min(from, to), std::max(from, to));
}
}
