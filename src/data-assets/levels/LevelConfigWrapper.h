#pragma once

#include "data-assets/base/CondValue.h"
#include "data-assets/base/RecordAsset.h"
#include "model/battle/enemies/LevelConfig.h"

namespace Game
{
class AudioRef;
class BackgroundVisualIdWrapper;
class BoardConfigWrapper;
class DifficultyConfigWrapper;
class DifficultyModConfigWrapper;
class GroupConfigWrapper;
class MatchIdWrapper;
class ShapeGeneratorRuleConfigWrapper;
class TaskConfigWrapper;

// One level's battle. It is not in the database: the map unwraps it when the level is started.
class LevelConfigWrapper : public PlainAsset<GameEngine::LevelConfig>
{
public:
    DESCRIBED(LevelConfigWrapper);

    // Content may give just the group, which is then enabled.
    struct LevelGroupWrapper
    {
        DESCRIBED(LevelGroupWrapper);

        Engine::AssetRef<GroupConfigWrapper> GroupConfig;
        bool Enabled = false;
        // Unset takes the episode's.
        Engine::AssetRef<DifficultyConfigWrapper> DifficultyConfig;

        GameEngine::LevelGroup Unwrap() const;
    };

    Engine::AssetRef<BackgroundVisualIdWrapper> BackgroundVisualId;
    Engine::AssetRef<AudioRef> LevelMusic;
    Engine::AssetRef<BoardConfigWrapper> BoardConfig;
    std::vector<Engine::AssetRef<TaskConfigWrapper>> TaskConfigs;
    std::vector<LevelGroupWrapper> LevelGroups;
    // Kinds that the board's palette must include.
    std::vector<Engine::AssetRef<MatchIdWrapper>> RequiredMatchIds;
    Engine::AssetRef<DifficultyModConfigWrapper> DifficultyModConfig;
    GameEngine::DifficultyActivationSettings DifficultyActivationSettings;
    std::vector<Engine::AssetRef<ShapeGeneratorRuleConfigWrapper>> ShapeGeneratorRuleConfigs;
    CondValue<int> MovesLimit;

private:
    void Fill(Config& config) override;
};
}
