/*
 * Loads and upgrades the player's profile and answers questions about progress from it. Old data
 * is changed as a raw node tree, where Migrate_1 turns the separate stamina record into an
 * inventory item. Lookups go through the Episodes and Levels maps and treat an absent record as
 * not completed. The search for the furthest level joins the level records with the episode
 * configs in the database.
 */
#include "model/meta/profile/User.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/database/DictionaryToListConverter.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "utility/GameEngineException.h"
#include "utility/json/Fields.h"
#include "utility/Log.h"

namespace GameEngine
{
using namespace Utility;

namespace
{
// The episode decides first, and the level's Order counts only within one episode: level 1 of
// episode 2 lies further than level 9 of episode 1. Equal orders are not further, so the earlier
// find stays. Both configs must be set on either side.
bool IsFurther(const User::CompletedLevel& candidate, const User::CompletedLevel& best)
{
    if (candidate.Episode == best.Episode)
        return candidate.Level->Order > best.Level->Order;
    return candidate.Episode->Order > best.Episode->Order;
}

// Builds a real stamina item from the prototype, gives it the old value and start time, and parses
// its serialized text back into a node, so that it can join the stored inventory items.
Node ConvertOldStamina(const Node& old)
{
    Reader reader(Dialect::Model);
    const auto value = ReadValue<int>(Require(old.Find("_value"), "Stamina._value"), reader);
    const auto start = ReadValue<DateTime>(Require(old.Find("_startRegenTime"), "Stamina._startRegenTime"), reader);

    StaminaCurrencyPrototype& prototype = Require(Database::DBConfig().StaminaCurrency, "DBConfig.StaminaCurrency");
    const auto item = prototype.CreateItem();
    item->Apply(StaminaInfo(prototype, value, start));
    return ParseJson(SerializationUtils::SerializeObject(item));
}
}

DESCRIBE(User)
{
    fields.Migrations({&User::Migrate_1});
    FIELDS(Inventory, ShipFits);
    fields.Add("Episodes", &User::Episodes, InstanceOf<DictionaryToListConverter<EpisodeProgress>>());
    fields.Add("Levels", &User::Levels, InstanceOf<DictionaryToListConverter<LevelProgress>>());
    FIELDS(SessionCount, SessionStartTime, CreationTime, LevelSession, DoubleRewardrReport, RandomRewardPlaceSpan);
}

void User::Migrate_1(Node& data)
{
    const Node* stored = data.Find("Stamina");
    if (!stored)
        return;
    // The copy has to come before Remove, because stored points into data.
    const Node old = *stored;
    data.Remove("Stamina");

    // Losing the old stamina is better than losing the profile.
    try
    {
        // The conversion comes before the list is touched, so when it fails the inventory stays as
        // it was.
        Node item = ConvertOldStamina(old);
        Node* items = Require(data.Find("Inventory"), "Inventory").Find("_items");
        if (!items || !items->IsList())
            throw SerializationException("Inventory._items is not a list");
        items->Items.push_back(std::move(item));
    }
    catch (const std::exception& failure)
    {
        Log::E(failure.what());
    }
}

std::shared_ptr<PlayerShipFit> User::GetFit(int id) const
{
    if (ShipFits.empty())
        throw GameEngineException("User don't have any fits");
    if (id < 0 || id >= std::ssize(ShipFits))
        throw GameEngineException("Id {0} is out of range [0..{1}]", id, ShipFits.size());
    // The user is passed along because the live fit depends on what that user owns.
    return ShipFits[id].GetShipFit(*this);
}

std::shared_ptr<EpisodeProgress> User::FindEpisode(const std::optional<std::string>& episodeGuid) const
{
    return episodeGuid ? FindShared(Episodes, *episodeGuid) : nullptr;
}

std::shared_ptr<LevelProgress> User::FindLevel(const NodeGuid& level) const
{
    return FindShared(Levels, level);
}

// Looks up the episode's record first and the place within it second; a miss at either step gives
// null.
std::shared_ptr<SupportPlaceProgress> User::FindSupportPlace(const std::string& episodeGuid,
                                                             const std::string& nodeGuid) const
{
    const auto episode = FindEpisode(episodeGuid);
    return episode ? episode->TryFindSP(nodeGuid) : nullptr;
}

bool User::IsEpisodeCompleted(const std::optional<std::string>& episodeGuid) const
{
    const auto progress = FindEpisode(episodeGuid);
    return progress && progress->Completed;
}

bool User::IsLevelCompleted(const NodeGuid& level) const
{
    const auto progress = FindLevel(level);
    return progress && progress->Completed;
}

bool User::TryFindLastCompletedLevel(NodeGuid& nodeGuid, std::shared_ptr<EpisodeConfig>& episodeConfig,
                                     std::shared_ptr<LevelNodeConfig>& levelConfig) const
{
    // The overload without arguments does the search. All three outputs are written even when it
    // finds nothing, so no earlier value survives in them.
    auto last = TryFindLastCompletedLevel();
    nodeGuid = last ? last->Guid : NodeGuid{};
    episodeConfig = last ? last->Episode : nullptr;
    levelConfig = last ? last->Level : nullptr;
    return last.has_value();
}

std::optional<User::CompletedLevel> User::TryFindLastCompletedLevel() const
{
    std::optional<CompletedLevel> best;
    for (const auto& [guid, progress] : Levels)
    {
        if (!progress || !progress->Completed)
            continue;

        // The profile may remember a level that has since been taken out of the game.
        const auto episode = Database::Get<EpisodeConfig>(guid.Episode);
        const auto level = episode ? episode->TryFind<LevelNodeConfig>(guid.Level) : nullptr;
        if (!level)
            continue;

        // Both configs are known to exist here, which IsFurther relies on.
        const CompletedLevel candidate{guid, episode, level};
        if (!best || IsFurther(candidate, *best))
            best = candidate;
    }
    return best;
}
}
