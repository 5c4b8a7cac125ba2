#pragma once

#include "utility/Enum.h"

namespace Engine
{
// How an animation's progress follows its time. Content may name an ease or give its number, so the order is the usual
// one and fixed: after the first two come the in, out and in-out forms of each family, and a plain flash stands before
// the three of its own family.
enum class Ease
{
    // clang-format off
    Default, // the same as OutQuad
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash
    // clang-format on
};
ENUM_NAMES(Ease, Default, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
           InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
           InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce,
           Flash, InFlash, OutFlash, InOutFlash)

// The progress at `time`: exactly 0 at 0 and exactly 1 at 1. Back and elastic leave that range in between.
float Evaluate(Ease ease, float time);
}
