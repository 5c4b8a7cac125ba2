#pragma once

#include "utility/time/DateTimeService.h"

namespace Game
{
// Makes the timers of the game follow the server's clock, however wrong the device's is.
class ServerTimeService
{
public:
    static void Init(Utility::DateTime serverTime)
    {
        _clockDiff = serverTime - Utility::DateTime::UtcNow();
        if (!std::exchange(_inited, true))
            GameEngine::DateTimeService::SetImplementation(ServerTime);
    }

    static Utility::DateTime ServerTime() { return Utility::DateTime::UtcNow() + _clockDiff; }

private:
    static inline Utility::TimeSpan _clockDiff;
    static inline bool _inited = false;
};
}
