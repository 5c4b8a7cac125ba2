#pragma once

#include "utility/Errors.h"
#include "utility/time/DateTimeService.h"

#include <algorithm>

namespace Game
{
// Makes the timers of the game follow the server's clock, however wrong the device's is.
class ServerTimeService
{
public:
    // No server is a century away from the device: with such a clock every timer of the game would overflow, and
    // the screens would fail on every frame.
    static void Init(Utility::DateTime serverTime)
    {
        const Utility::TimeSpan clockDiff = serverTime - Utility::DateTime::UtcNow();
        if (std::max(clockDiff, -clockDiff) > Utility::TimeSpan::FromDays(100 * 365.25))
            throw Utility::Exception("The server's answer cannot be read");
        _clockDiff = clockDiff;
        if (!std::exchange(_inited, true))
            GameEngine::DateTimeService::SetImplementation(ServerTime);
    }

    static Utility::DateTime ServerTime() { return Utility::DateTime::UtcNow() + _clockDiff; }

    // Back to the device's clock until the next session starts, as in a new process: for when a run of the game ends.
    static void Reset()
    {
        _clockDiff = {};
        if (std::exchange(_inited, false))
            GameEngine::DateTimeService::SetImplementation(nullptr);
    }

private:
    static inline Utility::TimeSpan _clockDiff;
    static inline bool _inited = false;
};
}
