#pragma once

#include "model/meta/progress/SupportPlaceNodeConfig.h"
#include "model/meta/progress/SupportPlaceProgress.h"
#include "utility/Enum.h"
#include "utility/time/TimeSpan.h"

namespace GameEngine
{
class User;

// In the order in which one turn passes through them.
enum class SupportPlaceState
{
    Unknown = 0,
    Locked = 10,
    Unlocked = 20,
    Opening = 30,
    Open = 33,
    CollectingKeys = 40,
    RewardReady = 50
};
ENUM_NAMES(SupportPlaceState, Unknown, Locked, Unlocked, Opening, Open, CollectingKeys, RewardReady)

// A support place as it stands for one player at one moment. GetStateInfo computes it, and it does not follow later
// changes: after an SS_ rule it is stale until Update.
struct SupportPlaceStateInfo
{
    std::shared_ptr<GameEngine::SupportPlaceNodeConfig> SupportPlaceNodeConfig;
    SupportPlaceState State = SupportPlaceState::Unknown;
    std::shared_ptr<GameEngine::SupportPlaceProgress> SupportPlaceProgress;
    Utility::DateTime CurrentTime;
    Utility::TimeSpan TotalTime;
    Utility::TimeSpan RemainingTime;
    int TotalKeys = 0;
    int CollectedKeys = 0;
    GameEngine::SupportPlaceNodeConfig::RewardInfo CurrentRewad;
    // The price of ending the wait now: 0 in every state but Opening.
    int CurrentOpenCrystalsCost = 0;

    void Update(const User& user);
    // Moves over to the same place in a new copy of the profile.
    void OnUserChanged(const User& user);
};
}
