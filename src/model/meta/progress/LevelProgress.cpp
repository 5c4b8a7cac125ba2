/*
 * Describes the stored fields of a player's level record and counts wins and defeats in it.
 */
#include "model/meta/progress/LevelProgress.h"

#include "model/battle/core/GameResultType.h"
#include "utility/json/Fields.h"
#include "utility/Saturating.h"

namespace GameEngine
{
using namespace Utility;

DESCRIBE(LevelProgress)
{
    FIELDS(GUID, Completed, MainRewardReceived, TryCountTotal, WinCountTotal, DefeatCountTotal, StreakCount);
}

void LevelProgress::AddGameResult(GameResultType gameResult)
{
    if (gameResult == GameResultType::Win)
    {
        Saturating::Increment(WinCountTotal);
        // A win ends a run of defeats: 2 becomes 3, but -4 becomes 1.
        StreakCount = Saturating::Add(std::max(StreakCount, 0), 1);
    }
    else if (gameResult == GameResultType::Defeat)
    {
        Saturating::Increment(DefeatCountTotal);
        // The mirror case: -2 becomes -3, and 3 becomes -1.
        StreakCount = Saturating::Subtract(std::min(StreakCount, 0), 1);
    }
}
}
