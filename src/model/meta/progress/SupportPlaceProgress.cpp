/*
 * Describes how a support place's progress is stored and answers how far its keys are collected.
 */
#include "model/meta/progress/SupportPlaceProgress.h"

#include "utility/json/Fields.h"

#include <algorithm>

namespace GameEngine
{
DESCRIBE(LevelKey)
{
    FIELDS(LevelNodeGuid, KeyCollected);
}

DESCRIBE(SupportPlaceProgress)
{
    FIELDS(SupportPlaceNodeGuid, OpenStartTime, IsOpening, IsKeysDistributed, LevelKeys, RewardIndex, LevelsWithLB);
}

bool SupportPlaceProgress::AllCollected() const
{
    // True for an empty list as well, which SS_ForceReward relies on.
    return std::ranges::all_of(LevelKeys, &LevelKey::KeyCollected);
}

int SupportPlaceProgress::CollectedKeys() const
{
    return static_cast<int>(std::ranges::count_if(LevelKeys, &LevelKey::KeyCollected));
}
}
