/*
 * Finds the player's next level by comparing order numbers: first within the episode of the last
 * completed level, then in a later episode. Levels and episode configurations carry the progress,
 * while the map screen needs a graph, so FindEpisode goes from one to the other by guid.
 */
#include "screens/map/UIMapUtils.h"

#include "app/Bootstrap.h"
#include "app/session/Login.h"
#include "battle-scene/root/CoreData.h"
#include "data-assets/map/MapTreeGraph.h"
#include "model/meta/database/Database.h"

namespace Game::UIMapUtils
{
using namespace GameEngine;
using MapTree::MapTreeGraph;
using enum FlagNumberComprasionType;

namespace
{
// Levels are numbered in tens, which leaves room to put one between two others.
constexpr int FirstLevelOrder = 10;

const auto& Episodes()
{
    return Bootstrap::Instance->CoreData->Episodes;
}

MapTreeGraph& FirstEpisode()
{
    // Throws when the game has no episodes at all.
    return *Episodes().at(0);
}

SActiveLevel FindLevel(const std::shared_ptr<EpisodeConfig>& episode, FlagNumberComprasionType comprasion, int order)
{
    std::shared_ptr<LevelNodeConfig> level;
    if (!TryFindWithOrder(episode->Levels(), order, level, comprasion))
        return {};
    return {level->NodeGuid(), level, episode};
}
}

SActiveLevel GetActiveLevel()
{
    const auto last = Login::RequireUser().TryFindLastCompletedLevel();
    if (!last)
        return GetFirstLevel();

    // In an episode with levels 10, 20 and 30, a player who has completed 20 gets 30. After 30
    // nothing greater is left, and the search moves on to level 10 of a later episode.
    SActiveLevel next = FindLevel(last->Episode, NumberGreater, last->Level->Order);
    if (!next.nodeConfig)
        TryGetFirstLevelFromNextEpisod(last->Episode->Order, next);
    return next;
}

MapTreeGraph* GetActiveEpisod()
{
    const SActiveLevel level = GetActiveLevel();
    // An empty level has no episode, which is how the end of the campaign leads back to the first
    // graph.
    return level.epConfig ? FindEpisode(level.epConfig->Guid) : &FirstEpisode();
}

bool TryGetFirstLevelFromNextEpisod(int order, SActiveLevel& level)
{
    std::shared_ptr<EpisodeConfig> episode;
    // The result can be ignored, because `episode` starts null and is tested on the next line.
    TryFindWithOrder(Database::Get<EpisodeConfig>(), order, episode, NumberGreater);
    // Always overwrites `level`, so on failure the caller holds an empty value and not its old
    // one.
    level = episode ? FindLevel(episode, NumberEquals, FirstLevelOrder) : SActiveLevel();
    return level.nodeConfig != nullptr;
}

SActiveLevel GetFirstLevel()
{
    return FindLevel(FirstEpisode().Unwrap(), NumberEquals, FirstLevelOrder);
}

MapTreeGraph* FindEpisode(const std::string& guid)
{
    for (const auto& episode : Episodes())
        if (episode && episode->AssetGuid == guid)
            return episode.Get();
    return nullptr;
}
}
