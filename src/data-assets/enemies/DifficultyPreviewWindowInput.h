#pragma once

#include "engine/assets/Asset.h"
#include "model/battle/enemies/Difficulty.h"
#include "model/meta/progress/LevelProgress.h"

namespace MapTree
{
class MapTreeGraph;
}

namespace Game
{
class DifficultyConfigWrapper;
class DifficultyModConfigWrapper;
class MetaEntityConfigWrapper;
class UserWrapper;

// A designer's saved question about dynamic difficulty. The game never reads one.
class DifficultyPreviewWindowInput : public Engine::Asset
{
public:
    DESCRIBED(DifficultyPreviewWindowInput);

    // One enemy, for a made-up record of wins and defeats.
    struct Input
    {
        DESCRIBED(Input);

        Engine::AssetRef<Game::DifficultyConfigWrapper> DifficultyConfigWrapper;
        Engine::AssetRef<Game::DifficultyModConfigWrapper> DifficultyModConfigWrapper;
        GameEngine::DifficultyActivationSettings DifficultyActivationSettings;
        Engine::AssetRef<Game::MetaEntityConfigWrapper> MetaEntityConfigWrapper;
        int TotalWin = 0;
        int TotalDefeat = 0;
        // Wins in a row when positive, defeats when negative.
        int Streak = 0;
        int Tests = 1000;
        int Segments = 64;

        // The input's one progress, filled again from the made-up record on every call. A copy of the input
        // shares it.
        std::shared_ptr<GameEngine::LevelProgress> LevelProgress() const;
        // It follows the values of the two difficulty assets, not which assets they are.
        int GetHashCode() const;
        // By the fields above: the progress is made from them.
        bool operator==(const Input& other) const;

    private:
        std::shared_ptr<GameEngine::LevelProgress> _levelProgress = std::make_shared<GameEngine::LevelProgress>();
    };

    // One group of one level, for a real profile.
    struct Input2
    {
        DESCRIBED(Input2);

        int Tests = 1000;
        int Segments = 64;
        bool CurrentUser = false;
        Engine::AssetRef<Game::UserWrapper> UserWrapper;
        Engine::AssetRef<MapTree::MapTreeGraph> Episode;
        std::string Level;
        int Group = 0;

        int GetHashCode() const;
        bool operator==(const Input2&) const = default;
    };

    int Mode = 0;
    Input Data;
    Input2 Data2;

    // Changes when the answer may have.
    int GetDataHashCode() const;
};
}
