/*
 * Bundles what identifies a level with the options it was started with, so that Bootstrap can
 * replay it from one copy.
 */
#pragma once

#include "model/battle/enemies/LevelConfig.h"

namespace Game
{
// All that starting a level takes, kept for replaying it.
struct LevelStartConfig
{
    std::shared_ptr<GameEngine::EpisodeConfig> EpisodeConfig;
    std::shared_ptr<GameEngine::LevelConfig> LevelConfig;
    GameEngine::EpisodeConfig::LevelStartInfo LevelStartInfo;

    // A part that is not set leaves its half of the guid at its default.
    GameEngine::NodeGuid LevelGuid() const
    {
        GameEngine::NodeGuid guid;
        if (EpisodeConfig)
            guid.Episode = EpisodeConfig->Guid;
        if (LevelConfig)
            guid.Level = LevelConfig->LevelNodeGuid;
        return guid;
    }
};
}
