#pragma once

#include "model/meta/progress/NodeGuid.h"

namespace GameEngine
{
enum class GameResultType;

// A player's record on one level. The map, the unlock conditions and the dynamic difficulty read it.
struct LevelProgress
{
    DESCRIBED(LevelProgress);

    NodeGuid GUID;
    bool Completed = false;
    bool MainRewardReceived = false;
    int TryCountTotal = 0;
    int WinCountTotal = 0;
    int DefeatCountTotal = 0;
    // Wins in a row when positive, defeats in a row when negative.
    int StreakCount = 0;

    const NodeGuid& Key() const { return GUID; }

    // Counts a win or a defeat in the totals and the streak, and changes nothing else.
    void AddGameResult(GameResultType gameResult);
};
}
