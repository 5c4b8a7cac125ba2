/*
 * Opens a level and later settles it. StartLevel checks that the episode is open, the level
 * reached and the fit flyable, then charges stamina and leaves a LevelSession in the profile.
 * CompleteLevel takes that session out and learns from it, not from the request, which level was
 * played and whether a support-place key or box may be due. A defeat is only recorded; a win also
 * marks the level completed and picks one reward.
 */
#include "server/gameplay/Rules.h"

#include "model/battle/core/GameResultType.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/log/ProgressEntries.h"
#include "model/meta/profile/FitExtensions.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"
#include "model/meta/rewards/MostLootBoxes.h"
#include "model/meta/rewards/RewardConfig.h"
#include "server/Clock.h"
#include "server/gameplay/Worth.h"
#include "utility/Saturating.h"

namespace Server::Rules
{
using namespace GameEngine;

namespace
{
// FindLevel fills in both pointers or throws, so the helpers below use them without a null check.
struct Level
{
    std::shared_ptr<EpisodeConfig> Episode;
    std::shared_ptr<LevelNodeConfig> Node;
};

Level FindLevel(const std::string& episodeGuid, const std::string& levelGuid)
{
    const auto episode = Database::Get<EpisodeConfig>(episodeGuid);
    const auto node = episode ? episode->TryFind<LevelNodeConfig>(levelGuid) : nullptr;
    if (!node)
        throw Refusal("Level {0} not found", NodeGuid{episodeGuid, levelGuid});
    return {episode, node};
}

// Creates the progress on first use: the lookup leaves a null pointer under a new guid, which is
// filled in here. CompleteLevel and TakeReward each call this and get the same object, so what one
// sets the other sees.
LevelProgress& ProgressOf(User& user, const Level& level)
{
    const NodeGuid guid = level.Node->NodeGuid();
    auto& progress = user.Levels[guid];
    if (!progress)
        progress = std::make_shared<LevelProgress>(guid);
    return *progress;
}

// One way in is enough: either the episode's entry node leads here, or a completed level of the
// same episode has this one in its Next. If A and B both lead to C, winning A alone opens C.
bool IsReached(const User& user, const Level& level)
{
    const auto leadsHere = [&](const auto& guids) { return std::ranges::count(guids, level.Node->Guid) > 0; };
    if (const auto entry = level.Episode->EntryNode(); entry && leadsHere(entry->Entries))
        return true;
    return std::ranges::any_of(level.Episode->Levels(), [&](const auto& previous) {
        return leadsHere(previous->Next) && user.IsLevelCompleted(previous->NodeGuid());
    });
}

// The client sends its selection as it has stored it, which may be out of date, and clamps it in the same way.
void RequireFlyableFit(const User& user, int fitIndex)
{
    if (user.ShipFits.empty())
        throw Refusal("There is no ship fit");
    // With 3 fits, an index of 7 becomes 2 and -1 becomes 0. The check for an empty list has to
    // come first, because std::clamp needs an upper bound that is not below the lower one.
    const int index = std::clamp(fitIndex, 0, static_cast<int>(user.ShipFits.size()) - 1);
    if (std::string error; !ValidateFit(user.ShipFits[index], user, error))
        throw Refusal("Fit {0} invalid: {1}", index, error);
    if (!user.GetFit(index)->Ship)
        throw Refusal("Fit {0} has no ship", index);
}

using Offer = bool (*)(const SupportPlaceStateInfo&, const std::string& levelGuid);

// Gives the first place, in the episode's order, whose state the predicate accepts for this level.
// The states are worked out from the user on each call, so a later call sees what an earlier step
// has changed.
std::optional<SupportPlaceStateInfo> FindPlaceThatOffers(Offer offers, const User& user, const Level& level)
{
    for (const auto& place : level.Episode->SupportPlaces())
        if (auto state = GetStateInfo(place->Guid, level.Episode->Guid, user); offers(state, level.Node->Guid))
            return state;
    return std::nullopt;
}

// A win pays one reward. A box that has no slot stays owed for a later win, where the model would drop it.
std::shared_ptr<RewardConfig> TakeReward(User& user, const Level& level, bool canGetSpLb, CompleteLevelData& result)
{
    LevelProgress& progress = ProgressOf(user, level);
    const int freeSlots = LBEmptySlotCount(user.Inventory);

    // The flag is set only when the reward is really handed out. With 1 free slot and a reward of
    // up to 2 boxes it stays false, and this win goes on to the choices below.
    if (!progress.MainRewardReceived && MostLootBoxes(level.Node->FirstClearReward) <= freeSlots)
    {
        progress.MainRewardReceived = result.CollectedMainReward = true;
        result.LevelRewardType = LevelRewardType::Main;
        return level.Node->FirstClearReward;
    }
    if (const auto place = FindPlaceThatOffers(CanGetLB, user, level); place && canGetSpLb && freeSlots > 0)
    {
        // A place's box holds the first-clear reward of one of its levels, drawn as it is taken. One that would give
        // nothing, or more boxes than there are free slots, is put back for a later win, which may draw another.
        std::vector<std::string>& boxes = place->SupportPlaceProgress->LevelsWithLB;
        // A copy rather than a reference, since the draw changes the list that boxes refers to.
        // Assigning it back undoes the draw.
        const std::vector<std::string> before = boxes;
        const auto content = SS_GetLB(*place, level.Node->Guid);
        if (!IsSureToGrantNothing(content, user.Inventory) && MostLootBoxes(content) <= freeSlots)
        {
            result.CollectedSPLB = true;
            result.LevelRewardType = LevelRewardType::SupportPlace;
            return content;
        }
        boxes = before;
    }
    // Also reached when the first-clear reward or a place's box was held back for want of slots,
    // so such a win pays the ordinary clear reward instead.
    result.LevelRewardType = LevelRewardType::Sub;
    return level.Node->ClearReward;
}
}

// Starting a level while another is under way replaces the session: the earlier level can no
// longer be completed, and stamina is charged anew.
void StartLevel(Action& action, const std::string& episodeGuid, const std::string& levelGuid, int fitIndex,
                int agreedStamina)
{
    User& user = action.User;
    const Level level = FindLevel(episodeGuid, levelGuid);
    if (!level.Episode->IsEpisodeOpen(user))
        throw Refusal("Episode {0} is locked", episodeGuid);
    if (!IsReached(user, level))
        throw Refusal("Level {0} is locked", levelGuid);
    RequireFlyableFit(user, fitIndex);

    // What the level may yield is settled here and stored in the session, so CompleteLevel goes by
    // what held at the start.
    const EpisodeConfig::LevelStartInfo info = level.Episode->GetLevelStartInfo(episodeGuid, levelGuid, user);
    action.Charge(Database::DBConfig().StaminaGuid(), info.StaminaCost, agreedStamina);
    // Counts starts, not results, so a level that is never finished adds to it as well.
    Utility::Saturating::Increment(ProgressOf(user, level).TryCountTotal);
    user.LevelSession =
        std::make_shared<LevelSession>(levelGuid, episodeGuid, Now(), info.CanGetSpKey, info.CanGetSpLb);

    auto& entry = action.Log.Add<StartLevelEntry>();
    entry.LevelGuid = levelGuid;
    entry.EpisodeGuid = episodeGuid;
    entry.CanGetSpKey = info.CanGetSpKey;
    entry.CanGetSpLb = info.CanGetSpLb;
}

void CompleteLevel(Action& action, std::string_view resultName)
{
    User& user = action.User;
    const auto gameResult = Utility::ParseEnum<GameResultType>(resultName);
    if (!gameResult)
        throw Refusal("The result of a level is Win or Defeat");
    // Taken out at once, so that one start gives one result: a repeated request finds null and is
    // refused. If a later step throws, Profiles::Play stores nothing and the stored profile still
    // has its session.
    const auto session = std::exchange(user.LevelSession, nullptr);
    if (!session)
        throw Refusal("No level has been started");

    const Level level = FindLevel(session->EpisodeGuid, session->LevelGuid);
    LevelProgress& progress = ProgressOf(user, level);
    progress.AddGameResult(*gameResult);
    // The answer holds this same object, so what is written to it further down, also by
    // TakeReward, goes out with the answer. After a defeat it keeps its defaults.
    CompleteLevelData& result = *action.Answer.SetAdditionalData(std::make_shared<CompleteLevelData>());

    auto& entry = action.Log.Add<CompleteLevelEntry>();
    entry.LevelGuid = session->LevelGuid;
    entry.EpisodeGuid = session->EpisodeGuid;
    entry.GameResult = *gameResult;
    if (gameResult != GameResultType::Win)
        return;

    // The exchange gives the old value: false on the first win, which makes IsFirstWin true, and
    // true on each later one.
    entry.IsFirstWin = !std::exchange(progress.Completed, true);
    // A key or a box is due only if its stamina was paid at the start.
    if (const auto place = FindPlaceThatOffers(CanGetKey, user, level); place && session->CanGetSpKey)
        result.CollectedSPKey = SS_CollectKey(*place, session->LevelGuid);
    action.Grant(TakeReward(user, level, session->CanGetSpLb, result));
    // Copied only now, because TakeReward is what sets CollectedMainReward.
    entry.IsMainRewardReceived = result.CollectedMainReward;
    entry.IsSPKeyCollected = result.CollectedSPKey;
}
}
