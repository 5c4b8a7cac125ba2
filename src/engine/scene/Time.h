#pragma once

#include <cstdint>

namespace Engine
{
// The frame's clock, in seconds since the program began. Game time runs at Scale times real time; at 0 the frames go
// on with a zero Delta.
class Time
{
public:
    static float Delta() { return _delta; }
    static float RealDelta() { return _realDelta; }
    static double Now() { return _now; }
    static double RealNow() { return _realNow; }
    static std::int64_t FrameCount() { return _frameCount; }

    static float Scale() { return _scale; }
    // Takes effect with the next frame.
    static void SetScale(float scale) { _scale = scale > 0 ? scale : 0; }

private:
    friend class Frame;

    static inline float _delta = 0;
    static inline float _realDelta = 0;
    static inline double _now = 0;
    static inline double _realNow = 0;
    static inline std::int64_t _frameCount = 0;
    static inline float _scale = 1;
};
}
