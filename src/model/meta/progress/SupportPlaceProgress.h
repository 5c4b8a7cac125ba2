#pragma once

#include "utility/json/Described.h"
#include "utility/time/DateTime.h"

#include <string>
#include <vector>

namespace GameEngine
{
// A key of a support place, hidden in a level.
struct LevelKey
{
    DESCRIBED(LevelKey);

    std::string LevelNodeGuid;
    bool KeyCollected = false;
};

// What the profile stores about one support place. Its state follows from this, the player's levels and the clock:
// see SupportPlaceStateInfo.
struct SupportPlaceProgress
{
    DESCRIBED(SupportPlaceProgress);

    std::string SupportPlaceNodeGuid;
    // The earliest date there is, when the wait was skipped.
    Utility::DateTime OpenStartTime;
    bool IsOpening = false;
    bool IsKeysDistributed = false;
    std::vector<LevelKey> LevelKeys;
    // The number of rewards taken so far.
    int RewardIndex = 0;
    // The levels that hold a loot box now.
    std::vector<std::string> LevelsWithLB;

    const std::string& Key() const { return SupportPlaceNodeGuid; }
    bool AllCollected() const;
    int CollectedKeys() const;
};
}
