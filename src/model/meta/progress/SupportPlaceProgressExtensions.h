#pragma once

#include "model/meta/progress/SupportPlaceStateInfo.h"

// The state machine of a support place. Once its levels are completed it opens on a timer; then keys are hidden in
// those levels, and when all are collected its reward can be taken and the next turn begins.
namespace GameEngine
{
class EpisodeConfig;

inline namespace SupportPlaceProgressExtensions
{
// When the progress, the episode or the node is missing, the state is Unknown.
SupportPlaceStateInfo GetStateInfo(const std::string& supportPlaceGuid, const std::string& episodeGuid,
                                   const User& user);
SupportPlaceStateInfo GetStateInfo(const std::shared_ptr<SupportPlaceProgress>& progress,
                                   const std::string& episodeGuid, const User& user);
SupportPlaceStateInfo GetStateInfo(const std::shared_ptr<SupportPlaceProgress>& progress,
                                   const EpisodeConfig& episodeConfig, const User& user);
SupportPlaceStateInfo GetStateInfo(const std::shared_ptr<SupportPlaceProgress>& progress,
                                   const std::shared_ptr<SupportPlaceNodeConfig>& nodeConfig, const User& user);

SupportPlaceState GetState(const SupportPlaceProgress& progress, const SupportPlaceNodeConfig& nodeConfig,
                           const User& user, Utility::DateTime dateTime);
// The whole wait of this turn, and the price of skipping all of it.
Utility::TimeSpan GetTotalOpenTime(const SupportPlaceNodeConfig& config,
                                   const SupportPlaceProgress& supportPlaceProgress);
int GetTotalOpenCost(const SupportPlaceStateInfo& stateInfo);

bool CanGetKey(const SupportPlaceStateInfo& stateInfo, const std::string& levelGuid);
bool CanGetLB(const SupportPlaceStateInfo& stateInfo, const std::string& levelGuid);
bool CanOpenSPCrystals(const SupportPlaceStateInfo& stateInfo);
bool CanOpenSPFree(const SupportPlaceStateInfo& stateInfo);

// Server side. Each changes the progress that the info holds, or throws GameEngineException in a wrong state.
// Charging, granting and logging are the caller's.
void SS_StartOpening(const SupportPlaceStateInfo& stateInfo);
void SS_ForeceOpen(const SupportPlaceStateInfo& stateInfo);
void SS_SkipOpen(const SupportPlaceStateInfo& stateInfo);
void SS_ForceReward(const SupportPlaceStateInfo& stateInfo);
// Hides the keys, and scatters loot boxes over the levels.
void SS_DistributeKeys(const SupportPlaceStateInfo& stateInfo, const User& user);
// False when that level holds no key to collect.
bool SS_CollectKey(const SupportPlaceStateInfo& stateInfo, const std::string& levelGuid);
std::shared_ptr<RewardConfig> SS_GetReward(const SupportPlaceStateInfo& stateInfo);
// Takes the box from that level. It holds the first-clear reward of any one of the place's levels.
std::shared_ptr<RewardConfig> SS_GetLB(const SupportPlaceStateInfo& stateInfo, const std::string& levelGuid);
}
}
