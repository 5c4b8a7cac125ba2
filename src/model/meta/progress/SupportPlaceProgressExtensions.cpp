/*
 * Runs the turns of a support place. GetStateInfo works out a snapshot from the stored progress,
 * the configuration, the user's completed levels and the clock; the SS_ functions check that
 * snapshot's state and then change the progress it shares. The state itself is not stored:
 * GetState derives it from a few flags and a date, so each rule moves the place on by setting
 * those. RewardIndex alone determines the current reward, the length of the wait and the price of
 * skipping it. Call Update on the snapshot between two rules.
 */
#include "model/meta/progress/SupportPlaceProgressExtensions.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/SkipPrice.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/rewards/Dice.h"
#include "utility/GameEngineException.h"
#include "utility/Saturating.h"
#include "utility/time/DateTimeService.h"

namespace GameEngine::inline SupportPlaceProgressExtensions
{
using namespace Utility;
using enum SupportPlaceState;

namespace
{
// Where the current turn lies: which reward of the list, in which pass over it.
struct Turn
{
    int Position;
    int Cycle;
};

// Splits the running count of rewards taken. With 3 rewards and RewardIndex 7, the place is at
// position 1 in cycle 2, both counted from 0.
Turn TurnOf(const SupportPlaceNodeConfig& config, const SupportPlaceProgress& progress)
{
    const auto rewards = static_cast<int>(config.RewardInfos.size());
    if (rewards == 0)
        throw GameEngineException("Support place {0} has no rewards", config.Guid);
    // The turn only ever counts up, so a negative one comes from a damaged profile.
    if (progress.RewardIndex < 0)
        throw GameEngineException("Support place {0} is at reward {1}, which cannot be", config.Guid,
                                  progress.RewardIndex);
    return {progress.RewardIndex % rewards, progress.RewardIndex / rewards};
}

SupportPlaceProgress& ProgressOf(const SupportPlaceStateInfo& info)
{
    return Require(info.SupportPlaceProgress, "The support place's progress");
}

const SupportPlaceNodeConfig& ConfigOf(const SupportPlaceStateInfo& info)
{
    return Require(info.SupportPlaceNodeConfig, "The support place");
}

// The progress, for a rule that is allowed in these states only.
SupportPlaceProgress& Enter(const SupportPlaceStateInfo& info, std::initializer_list<SupportPlaceState> allowed,
                            std::string_view refusal)
{
    // The state tested is the one computed with the info, not one derived afresh from the
    // progress, so a stale info is judged by its old state.
    if (std::ranges::count(allowed, info.State) == 0)
        throw GameEngineException(refusal, info.State);
    return ProgressOf(info);
}

// Leaves the place past its wait: GetState skips the timer when it meets this date. IsOpening is
// needed too, as without it the place would count as Unlocked.
void EndWait(SupportPlaceProgress& progress)
{
    progress.IsOpening = true;
    progress.OpenStartTime = DateTime::MinValue();
}

// The pointer leads into LevelKeys, so it must not be kept once that list changes.
LevelKey* FindUncollectedKey(SupportPlaceProgress& progress, const std::string& levelGuid)
{
    for (LevelKey& key : progress.LevelKeys)
        if (key.LevelNodeGuid == levelGuid && !key.KeyCollected)
            return &key;
    return nullptr;
}

bool HoldsLootBox(const SupportPlaceProgress& progress, const std::string& levelGuid)
{
    return std::ranges::count(progress.LevelsWithLB, levelGuid) > 0;
}

// Draws KeysCount entries by Weight without putting them back. It throws when the candidates run
// out of positive weights before that. The old list is cleared first and the flag is set last, so
// after a failed draw the keys still count as not distributed and another attempt starts over.
void HideKeys(SupportPlaceProgress& progress, const SupportPlaceNodeConfig& config, Dice& dice)
{
    progress.LevelKeys.clear();
    std::vector<LevelNodeProbability> candidates = config.LevelNodes;
    for (int i = 0; i < config.KeysCount; ++i)
    {
        const auto picked = dice.PickByWeight(candidates, &LevelNodeProbability::Weight);
        if (!picked)
            throw GameEngineException("Can't distribute keys: Random failed");
        progress.LevelKeys.push_back({candidates[*picked].LevelNode});
        // Without this the same entry could be drawn again and hold two of the turn's keys.
        candidates.erase(candidates.begin() + *picked);
    }
    progress.IsKeysDistributed = true;
}

// A box goes to a level without a key where it can, so that more levels are worth a visit, and never to one that
// still owes its main reward.
void ScatterLootBoxes(SupportPlaceProgress& progress, const SupportPlaceNodeConfig& config, const User& user,
                      Dice& dice)
{
    std::vector<std::string> firstChoice;
    std::vector<std::string> secondChoice;
    for (const LevelNodeProbability& entry : config.LevelNodes)
    {
        const auto level = user.FindLevel({config.EpisodeGuid, entry.LevelNode});
        // Boxes left from earlier turns are not cleared, so their levels are passed over and the
        // new boxes come on top.
        if (HoldsLootBox(progress, entry.LevelNode) || (level && !level->MainRewardReceived))
            continue;
        // This depends on HideKeys having run for the turn; before it, no level would count as
        // having a key.
        auto& choice = FindUncollectedKey(progress, entry.LevelNode) ? secondChoice : firstChoice;
        choice.push_back(entry.LevelNode);
    }

    for (int i = 0; i < config.LBCount; ++i)
    {
        // Chosen anew for each box. With 3 boxes, one level without a key and four with one, the
        // first box goes to the level without a key and the other two to levels with keys.
        auto& choice = firstChoice.empty() ? secondChoice : firstChoice;
        if (choice.empty())
            return;
        // TakeAny also removes the level from the choice. When both lists run dry, fewer than
        // LBCount boxes are placed.
        progress.LevelsWithLB.push_back(dice.TakeAny(choice));
    }
}
}

SupportPlaceStateInfo GetStateInfo(const std::string& supportPlaceGuid, const std::string& episodeGuid,
                                   const User& user)
{
    return GetStateInfo(user.FindSupportPlace(episodeGuid, supportPlaceGuid), episodeGuid, user);
}

SupportPlaceStateInfo GetStateInfo(const std::shared_ptr<SupportPlaceProgress>& progress,
                                   const std::string& episodeGuid, const User& user)
{
    const auto episode = Database::Get<EpisodeConfig>(episodeGuid);
    return episode ? GetStateInfo(progress, *episode, user) : SupportPlaceStateInfo();
}

SupportPlaceStateInfo GetStateInfo(const std::shared_ptr<SupportPlaceProgress>& progress,
                                   const EpisodeConfig& episodeConfig, const User& user)
{
    if (!progress)
        return {};
    // The node may not be found; the overload called here turns that into an Unknown state.
    return GetStateInfo(progress, episodeConfig.TryFind<SupportPlaceNodeConfig>(progress->SupportPlaceNodeGuid), user);
}

SupportPlaceStateInfo GetStateInfo(const std::shared_ptr<SupportPlaceProgress>& progress,
                                   const std::shared_ptr<SupportPlaceNodeConfig>& nodeConfig, const User& user)
{
    if (!progress || !nodeConfig)
        return {};

    SupportPlaceStateInfo info;
    info.SupportPlaceNodeConfig = nodeConfig;
    info.SupportPlaceProgress = progress;
    // The clock is read once, so that the state and the remaining time are worked out for the same
    // moment.
    info.CurrentTime = DateTimeService::GetDateTime();
    info.State = GetState(*progress, *nodeConfig, user, info.CurrentTime);
    info.TotalTime = GetTotalOpenTime(*nodeConfig, *progress);
    // The current reward is filled in for every state, even Locked, so a place without rewards
    // throws here whatever its state.
    info.CurrentRewad = nodeConfig->RewardInfos.at(TurnOf(*nodeConfig, *progress).Position);

    if (info.State == CollectingKeys || info.State == RewardReady)
    {
        info.TotalKeys = static_cast<int>(progress->LevelKeys.size());
        info.CollectedKeys = progress->CollectedKeys();
    }
    else if (info.State == Opening)
    {
        info.RemainingTime = TimeSpan::Remaining(info.TotalTime, info.CurrentTime - progress->OpenStartTime);
        // The cost is read back from the info, which must already hold the node, the progress and
        // the current reward.
        info.CurrentOpenCrystalsCost = SkipPrice(GetTotalOpenCost(info), info.RemainingTime, info.TotalTime);
    }
    return info;
}

// The first condition that is not met decides the state. The levels come first, so a place with an
// uncompleted level is Locked even in the middle of a turn, while its progress is kept. A place
// with no levels is never Locked.
SupportPlaceState GetState(const SupportPlaceProgress& progress, const SupportPlaceNodeConfig& nodeConfig,
                           const User& user, DateTime dateTime)
{
    for (const LevelNodeProbability& entry : nodeConfig.LevelNodes)
        if (!user.IsLevelCompleted({nodeConfig.EpisodeGuid, entry.LevelNode}))
            return Locked;

    if (!progress.IsOpening)
        return Unlocked;
    // The earliest date stands for an opening that was finished at once, however long the opening time is.
    if (progress.OpenStartTime != DateTime::MinValue() &&
        dateTime - progress.OpenStartTime < GetTotalOpenTime(nodeConfig, progress))
        return Opening;
    if (progress.IsKeysDistributed)
        return progress.AllCollected() ? RewardReady : CollectingKeys;
    return Open;
}

// The wait grows by a fixed step per cycle up to a cap. With an OpenTime of 3600, a base
// multiplier of 1, a step of 0.5 and a cap of 4, cycle 2 takes 3600 * 2 = 7200 seconds, and cycle
// 6 counts as 4 and takes 10800.
TimeSpan GetTotalOpenTime(const SupportPlaceNodeConfig& config, const SupportPlaceProgress& supportPlaceProgress)
{
    const DBConfig& global = Database::DBConfig();
    const int cycles = std::min(TurnOf(config, supportPlaceProgress).Cycle, global.SPMaxCycleForTimeIncrement);
    const float factor = global.SPBaseOpenTimeMult + global.SPTimeMultIncrement * static_cast<float>(cycles);
    const float seconds = config.OpenTime * factor;
    // Each request reads every place's time, so one that outgrows a duration in a later cycle must not throw.
    return TimeSpan::ClampedFromMilliseconds(1000.0 * seconds);
}

// Adds growth to the base price by cycle and by place in the list. Take a base of 100,
// CostIncrementMult 0.5, CostFixMult 3, CostFixPow 1 and a CostCycleMax of at least 2. The second
// of 3 rewards in cycle 2 lies halfway, so the growth is 0.5 * 100 * 2 * (1 + 2 * 0.5) = 200 and
// the price 300.
int GetTotalOpenCost(const SupportPlaceStateInfo& stateInfo)
{
    const SupportPlaceNodeConfig& config = ConfigOf(stateInfo);
    const Turn turn = TurnOf(config, ProgressOf(stateInfo));
    // TurnOf has already thrown for an empty list, so the unsigned subtraction cannot wrap. A
    // single reward gives 0, which must not become a divisor.
    const auto lastPosition = static_cast<float>(config.RewardInfos.size() - 1);

    // Prices are rounded up, so the order and the precision of these steps can be worth a crystal.
    const float along = lastPosition > 0 ? static_cast<float>(turn.Position) / lastPosition : 0;
    // A power of 0 makes the curve 1 throughout, even at the first reward, since pow(0, 0) is 1.
    const auto curve = static_cast<float>(std::pow(static_cast<double>(along), static_cast<double>(config.CostFixPow)));
    const auto cycles = static_cast<float>(std::min(turn.Cycle, config.CostCycleMax));
    const auto base = static_cast<float>(stateInfo.CurrentRewad.FastOpenCrystalsCost);
    // The first cycle costs the base price, even where a negative power makes the curve endless at the list's start.
    const float growth =
        cycles > 0 ? config.CostIncrementMult * base * cycles * (1 + (config.CostFixMult - 1) * curve) : 0;
    const float cost = base + growth;
    return Saturating::ToInt(std::ceil(cost));
}

bool CanGetKey(const SupportPlaceStateInfo& stateInfo, const std::string& levelGuid)
{
    // Tested first, because an info in the Unknown state may hold no progress to look into.
    if (stateInfo.State != CollectingKeys)
        return false;
    const auto& keys = ProgressOf(stateInfo).LevelKeys;
    const auto key = std::ranges::find(keys, levelGuid, &LevelKey::LevelNodeGuid);
    return key != keys.end() && !key->KeyCollected;
}

bool CanGetLB(const SupportPlaceStateInfo& stateInfo, const std::string& levelGuid)
{
    // Relies on the numeric order of the states: Unlocked and all later ones pass, Unknown and
    // Locked do not. A new state's number decides whether boxes can be taken in it.
    return stateInfo.State >= Unlocked && HoldsLootBox(ProgressOf(stateInfo), levelGuid);
}

bool CanOpenSPCrystals(const SupportPlaceStateInfo& stateInfo)
{
    // The same two states that SS_SkipOpen accepts.
    return stateInfo.State == Opening || stateInfo.State == Open;
}

bool CanOpenSPFree(const SupportPlaceStateInfo& stateInfo)
{
    return stateInfo.State == Open;
}

void SS_StartOpening(const SupportPlaceStateInfo& stateInfo)
{
    SupportPlaceProgress& progress = Enter(stateInfo, {Unlocked}, "Can't statrt opening: Wrong state {0}");
    progress.IsOpening = true;
    // The wait counts from a fresh reading of the clock, not from the info's CurrentTime.
    progress.OpenStartTime = DateTimeService::GetDateTime();
}

void SS_ForeceOpen(const SupportPlaceStateInfo& stateInfo)
{
    // Unlike SS_SkipOpen, this also takes a place whose opening has not been started.
    EndWait(Enter(stateInfo, {Unlocked, Opening, Open}, "Can't force open: Wrong state {0}"));
}

void SS_SkipOpen(const SupportPlaceStateInfo& stateInfo)
{
    EndWait(Enter(stateInfo, {Opening, Open}, "Can't force open: Wrong state {0}"));
}

// Jumps to RewardReady from any unlocked state before it. An empty key list marked as distributed
// counts as fully collected, so keys not yet found are simply dropped.
void SS_ForceReward(const SupportPlaceStateInfo& stateInfo)
{
    SupportPlaceProgress& progress =
        Enter(stateInfo, {Unlocked, Opening, Open, CollectingKeys}, "Can't force reward: Wrong state {0}");
    EndWait(progress);
    progress.LevelKeys.clear();
    progress.IsKeysDistributed = true;
}

void SS_DistributeKeys(const SupportPlaceStateInfo& stateInfo, const User& user)
{
    SupportPlaceProgress& progress = Enter(stateInfo, {Open}, "Can't distribute keys: Wrong state {0}");
    Dice dice;
    // The keys go first, because the boxes are placed by where the keys lie.
    HideKeys(progress, ConfigOf(stateInfo), dice);
    ScatterLootBoxes(progress, ConfigOf(stateInfo), user, dice);
}

// Collects one key per call. After the last one the info still says CollectingKeys, and only a new
// computation of the state yields RewardReady.
bool SS_CollectKey(const SupportPlaceStateInfo& stateInfo, const std::string& levelGuid)
{
    SupportPlaceProgress& progress = Enter(stateInfo, {CollectingKeys}, "Can't collect key: wrong state {0}");
    LevelKey* key = FindUncollectedKey(progress, levelGuid);
    if (key)
        key->KeyCollected = true;
    return key != nullptr;
}

// Closes the turn and puts the place back to Unlocked, ready for the next opening. Loot boxes not
// yet taken stay for later turns.
std::shared_ptr<RewardConfig> SS_GetReward(const SupportPlaceStateInfo& stateInfo)
{
    SupportPlaceProgress& progress = Enter(stateInfo, {RewardReady}, "Can't get reward: wrong state {0}");
    progress.IsOpening = false;
    // Saturating, since a count that wrapped to a negative number would be refused by TurnOf from
    // then on.
    Saturating::Increment(progress.RewardIndex);
    progress.LevelKeys.clear();
    progress.IsKeysDistributed = false;
    // The info's own record of the reward, chosen before the index moved on.
    return stateInfo.CurrentRewad.RewardConfig;
}

// The level only says which box is used up. What the box holds is drawn now, by LBWeight among all
// levels of the place, so it may be another level's reward.
std::shared_ptr<RewardConfig> SS_GetLB(const SupportPlaceStateInfo& stateInfo, const std::string& levelGuid)
{
    if (!CanGetLB(stateInfo, levelGuid))
        throw GameEngineException("Can't get loot box from level {0}", levelGuid);

    auto& levels = ProgressOf(stateInfo).LevelsWithLB;
    // CanGetLB has confirmed that the level is listed, so the search cannot come back with the
    // end, which erase does not accept.
    levels.erase(std::ranges::find(levels, levelGuid));

    const SupportPlaceNodeConfig& config = ConfigOf(stateInfo);
    std::optional<std::string> sourceGuid;
    if (const auto picked = Dice().PickByWeight(config.LevelNodes, &LevelNodeProbability::LBWeight))
        sourceGuid = config.LevelNodes[*picked].LevelNode;
    const auto episode = Database::Get<EpisodeConfig>(config.EpisodeGuid);
    const auto source = episode ? episode->TryFind<LevelNodeConfig>(sourceGuid) : nullptr;
    if (!source)
        throw GameEngineException("Level node {0} not found", sourceGuid);
    return source->FirstClearReward;
}
}
