#pragma once

#include "model/meta/log/LogEntries.h"
#include "utility/time/TimeSpan.h"

#include <vector>

// The log entries for what happens on the map: levels, support places and the wheel. The server makes them.
namespace GameEngine
{
enum class GameResultType;

class LevelEntryBase : public LogEntryBase
{
public:
    DESCRIBED(LevelEntryBase);

    std::string LevelGuid;
    std::string EpisodeGuid;
};

class StartLevelEntry : public LevelEntryBase
{
public:
    DESCRIBED(StartLevelEntry);

    bool CanGetSpKey = false;
    bool CanGetSpLb = false;
};

class CompleteLevelEntry : public LevelEntryBase
{
public:
    DESCRIBED(CompleteLevelEntry);

    GameResultType GameResult{};
    bool IsFirstWin = false;
    bool IsMainRewardReceived = false;
    bool IsSPKeyCollected = false;
};

class SPOpenEntry : public LogEntryBase
{
public:
    DESCRIBED(SPOpenEntry);

    std::string NodeGuid;
    std::string EpisodeGuid;
    Utility::TimeSpan RemainingTime;
    int CrystalsCost = 0;
};

class SPGetRewardEntry : public LogEntryBase
{
public:
    DESCRIBED(SPGetRewardEntry);

    std::string NodeGuid;
    std::string EpisodeGuid;
    int RewardIndex = 0;
};

class RandomRewardEntry : public LogEntryBase
{
public:
    DESCRIBED(RandomRewardEntry);

    // The draw and the winner, as positions in the wheel's rewards.
    std::vector<int> Indexes;
    std::optional<int> RewardIndex;
    bool IsPaid = false;
    int PaidBuyCount = 0;
};
}
