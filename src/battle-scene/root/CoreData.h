#pragma once

#include "battle-scene/entity/BaseEntityData.h"
#include "model/battle/core/BattleEvents.h"
#include "model/battle/core/CoreConfig.h"

namespace GameEngine
{
class Core;
struct LevelConfig;
}

namespace MapTree
{
class MapTreeGraph;
}

namespace Game
{
class AsteroidData;
class AudioRef;
class BattleRules;
class BoardData;
class CoreWrapper;
class EnemyShipData;
class PlayerShipData;
class TaskData;

// The pause before the scene plays one state of a chain, in seconds.
struct ChainDelay
{
    DESCRIBED(ChainDelay);

    GameEngine::MatchingChainState State = GameEngine::MatchingChainState::Begin;
    float Delay = 0;
};

// What all battles have in common: their rules, the assets that make their views, and the pace of a chain's replay.
class CoreData : public BaseEntityDataOf<GameEngine::Core, CoreData, CoreWrapper>
{
public:
    DESCRIBED(CoreData);

    // The model's share is an asset of its own, because the tools load it without any views.
    Engine::AssetRef<BattleRules> Rules;

    // A kind of entity whose asset is unset is not shown.
    Engine::AssetRef<Game::TaskData> TaskData;
    Engine::AssetRef<Game::PlayerShipData> PlayerShipData;
    Engine::AssetRef<Game::AsteroidData> AsteroidData;
    Engine::AssetRef<Game::EnemyShipData> EnemyShipData;
    Engine::AssetRef<Game::BoardData> BoardData;

    Engine::AssetRef<AudioRef> MainMenuMusic;
    std::vector<Engine::AssetRef<MapTree::MapTreeGraph>> Episodes;

    // The same record on every call, filled anew.
    std::shared_ptr<GameEngine::CoreConfig> GetConfig() const;
    // 0 for a state that is not listed.
    float GetChainDelay(GameEngine::MatchingChainState state) const;
    // Has the pictures of the level's backdrop and of the enemies that its groups send read ahead
    // (Engine::SceneDrawer::Prefetch), so that the battle does not stop to read them when they first come.
    void PrefetchPictures(const GameEngine::LevelConfig& level) const;

private:
    std::vector<ChainDelay> _chainDelays;
};
}
