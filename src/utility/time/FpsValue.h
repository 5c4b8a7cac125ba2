#pragma once

#include "utility/json/Described.h"

#include <limits>

namespace Utility
{
// The length of a frame, readable and writable as a frame rate too.
struct FpsValue
{
    DESCRIBED(FpsValue);

    float FrameTimeRaw = 0;

    float FrameTime() const { return FrameTimeRaw > 0 ? FrameTimeRaw : 0; }
    void SetFrameTime(float value) { FrameTimeRaw = value < 0 ? 0 : value; }
    float FramesPerSecond() const { return FrameTimeRaw > 0 ? 1 / FrameTimeRaw : std::numeric_limits<float>::max(); }
    void SetFramesPerSecond(float value) { FrameTimeRaw = value > 0 ? 1 / value : 0; }
};
}
