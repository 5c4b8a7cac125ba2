#pragma once

#include "model/battle/core/CoreRuntimeConfig.h"

#include <memory>

namespace GameEngine
{
class EpisodeConfig;
class User;
struct CoreConfig;
struct LevelConfig;
struct PlayerShipFit;
}

namespace Bot
{
// Everything that a battle is made from. Unless the runtime configuration switches the path multiplier off, the
// database must hold a DBConfig as well.
struct BattleSetup
{
    std::shared_ptr<GameEngine::CoreConfig> Common;
    GameEngine::CoreRuntimeConfig Runtime;
    std::shared_ptr<GameEngine::PlayerShipFit> Fit;
    std::shared_ptr<GameEngine::LevelConfig> Level;
    std::shared_ptr<GameEngine::EpisodeConfig> Episode;
    std::shared_ptr<GameEngine::User> Player;
};
}
