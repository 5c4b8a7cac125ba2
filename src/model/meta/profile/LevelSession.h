#pragma once

#include "utility/json/Described.h"
#include "utility/time/DateTime.h"

#include <string>

namespace GameEngine
{
// The level that the player has started and not yet finished, and what a win there can yield.
struct LevelSession
{
    DESCRIBED(LevelSession);

    std::string LevelGuid;
    std::string EpisodeGuid;
    Utility::DateTime StartTime;
    bool CanGetSpKey = false;
    bool CanGetSpLb = false;
};
}
