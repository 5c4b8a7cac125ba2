#pragma once

#include "model/battle/core/Ids.h"
#include "model/battle/enemies/Difficulty.h"
#include "model/meta/progress/EpisodeConfig.h"

namespace GameEngine
{
struct BoardConfig;
struct GroupConfig;
struct ShapeGeneratorRuleConfig;
struct TaskConfig;

struct LevelGroup
{
    std::shared_ptr<GameEngine::GroupConfig> GroupConfig;
    bool Enabled = false;
    // Null takes the episode's.
    std::shared_ptr<GameEngine::DifficultyConfig> DifficultyConfig;
};

// Everything that makes one level's battle what it is.
struct LevelConfig
{
    VisualId BackgroundVisualId;
    AudioId LevelMusic;
    std::shared_ptr<GameEngine::BoardConfig> BoardConfig;
    // Without any the level cannot be won.
    std::vector<std::shared_ptr<TaskConfig>> TaskConfigs;
    std::vector<LevelGroup> LevelGroups;
    // Kinds that the board's palette must include.
    std::vector<MatchId> RequiredMatchIds;
    // Null takes the episode's.
    std::shared_ptr<GameEngine::DifficultyModConfig> DifficultyModConfig;
    GameEngine::DifficultyActivationSettings DifficultyActivationSettings;
    std::vector<std::shared_ptr<ShapeGeneratorRuleConfig>> ShapeGeneratorRuleConfigs;
    std::optional<int> MovesLimit;

    // The map sets these just before the level starts.
    std::string Title;
    std::string LevelNodeGuid;
    std::optional<EpisodeConfig::NodeState> NodeState;

    void SetRuntimeData(std::string title, std::string levelNodeGuid, bool completed, bool mainRewardReceived)
    {
        Title = std::move(title);
        LevelNodeGuid = std::move(levelNodeGuid);
        NodeState = {completed, mainRewardReceived};
    }
};
}
