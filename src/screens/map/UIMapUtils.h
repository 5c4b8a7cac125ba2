#pragma once

#include "model/meta/progress/EpisodeConfig.h"

namespace MapTree
{
class MapTreeGraph;
}

namespace Game
{
// A level with its episode. In the empty value everything is null.
struct SActiveLevel
{
    GameEngine::NodeGuid nodeGuid;
    std::shared_ptr<GameEngine::LevelNodeConfig> nodeConfig;
    std::shared_ptr<GameEngine::EpisodeConfig> epConfig;
};

// Where in the campaign the signed-in player stands.
namespace UIMapUtils
{
// The level after the furthest completed one. Empty once the campaign is over.
SActiveLevel GetActiveLevel();
// That level's episode, or else the first: a player who has won the whole campaign starts again at its beginning.
MapTree::MapTreeGraph* GetActiveEpisod();

bool TryGetFirstLevelFromNextEpisod(int order, SActiveLevel& level);
SActiveLevel GetFirstLevel();

// Null when the game has no such episode.
MapTree::MapTreeGraph* FindEpisode(const std::string& guid);
}
}
