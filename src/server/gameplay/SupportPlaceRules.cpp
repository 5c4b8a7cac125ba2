/*
 * Opens a support place or hands out its reward for the acting user. Each action first looks the
 * place up, which refuses an unknown one, and then works on that looked-up state. Both ways of
 * opening write the log entry first and end by distributing keys; the paid one charges and skips
 * the wait in between.
 */
#include "server/gameplay/Rules.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/log/ProgressEntries.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"
#include "model/meta/rewards/MostLootBoxes.h"

namespace Server::Rules
{
using namespace GameEngine;

namespace
{
SupportPlaceStateInfo FindPlace(const User& user, const PlaceName& name)
{
    SupportPlaceStateInfo place = GetStateInfo(name.NodeGuid, name.EpisodeGuid, user);
    if (place.State == SupportPlaceState::Unknown)
        throw Refusal("Support place {0} not found", NodeGuid{name.EpisodeGuid, name.NodeGuid});
    return place;
}

// Must run before anything changes the place, as it copies the remaining time and cost from the
// state given. A free opening logs that cost too, though it charges nothing.
void LogOpening(Action& action, const SupportPlaceStateInfo& place)
{
    auto& entry = action.Log.Add<SPOpenEntry>();
    entry.NodeGuid = place.SupportPlaceNodeConfig->Guid;
    entry.EpisodeGuid = place.SupportPlaceNodeConfig->EpisodeGuid;
    entry.RemainingTime = place.RemainingTime;
    entry.CrystalsCost = place.CurrentOpenCrystalsCost;
}
}

void OpenSupportPlaceFree(Action& action, const PlaceName& name)
{
    const SupportPlaceStateInfo place = FindPlace(action.User, name);
    LogOpening(action, place);
    SS_DistributeKeys(place, action.User);
}

void OpenSupportPlaceCrystals(Action& action, const PlaceName& name, int agreedCrystals)
{
    SupportPlaceStateInfo place = FindPlace(action.User, name);
    LogOpening(action, place);
    action.Charge(Database::DBConfig().CrystalsGuid(), place.CurrentOpenCrystalsCost, agreedCrystals);
    SS_SkipOpen(place);
    // The state was looked up before the skip, so it is brought up to date before keys are
    // distributed from it.
    place.Update(action.User);
    SS_DistributeKeys(place, action.User);
}

void TakeSupportPlaceReward(Action& action, const PlaceName& name)
{
    const SupportPlaceStateInfo place = FindPlace(action.User, name);
    // Taking the reward ends the turn, so a box in it that found no slot would be lost.
    const int boxes = MostLootBoxes(place.CurrentRewad.RewardConfig);
    // With 2 possible boxes, 1 free slot is refused and 2 pass. In any other state the check is
    // skipped and SS_GetReward decides.
    if (place.State == SupportPlaceState::RewardReady && boxes > LBEmptySlotCount(action.User.Inventory))
        throw Refusal("The reward may come to {0} loot boxes, and {1} slots are free", boxes,
                      LBEmptySlotCount(action.User.Inventory));
    auto& entry = action.Log.Add<SPGetRewardEntry>();
    entry.NodeGuid = name.NodeGuid;
    entry.EpisodeGuid = name.EpisodeGuid;
    // Read before SS_GetReward ends the turn.
    entry.RewardIndex = place.SupportPlaceProgress->RewardIndex;
    action.Grant(SS_GetReward(place));
}
}
