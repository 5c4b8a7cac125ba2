#pragma once

#include "battle-scene/entity/BaseEntityWrapper.h"
#include "model/battle/core/BattleEvents.h"
#include "model/battle/core/Core.h"
#include "model/battle/enemies/MetaEnitity.h"

#include <deque>

namespace GameEngine
{
class Asteroid;
class EnemyShip;
}

namespace Game
{
class Bootstrap;
class CoreData;

// The root view of a battle. It steps the model as game time passes, makes a view for everything that the model
// announces, and replays each matching chain at a pace that the eye can follow, with the board locked meanwhile.
class CoreWrapper : public BaseEntityWrapperOf<GameEngine::Core, CoreData>, public GameEngine::IEventSender
{
public:
    DESCRIBED(CoreWrapper);

    // Hears of the battle's result.
    Engine::Ref<Game::Bootstrap> Bootstrap;

    void Init(GameEngine::Core& core, CoreData& data) override;
    void InitSpecial(Game::Bootstrap& bootstrap);

    // One bus subscription each, made or undone; EventsAction calls them in this order.
    void GameResultAction(Utility::SubAction subAction);
    void TaskCreatedAction(Utility::SubAction subAction);
    void BoardCreatedSubAction(Utility::SubAction subAction);
    void PlayerShipCreatedSubAction(Utility::SubAction subAction);
    void AsteroidCreatedSubAction(Utility::SubAction subAction);
    void EnemyShipCreatedSubAction(Utility::SubAction subAction);
    void DropSubAction(Utility::SubAction subAction);
    void MatchingChainSubAction(Utility::SubAction subAction);

private:
    using Sender = GameEngine::IEventSender;

    void EventsAction(Utility::SubAction subAction) override;
    void OnDestroyed() override;
    void Update() override;

    void OnGameResult(Sender* sender, const GameEngine::GameResultEventArgs& args);
    void OnTaskCreated(Sender* sender, const CreatedArgs<GameEngine::GameTask>& args);
    void OnBoardCreated(Sender* sender, const CreatedArgs<GameEngine::Board>& args);
    void OnPlayerShipCreated(Sender* sender, const CreatedArgs<GameEngine::PlayerShip>& args);
    void OnAsteroidCreated(Sender* sender, const CreatedArgs<GameEngine::Asteroid>& args);
    void OnEnemyShipCreated(Sender* sender, const CreatedArgs<GameEngine::EnemyShip>& args);
    void OnDrop(Sender* sender, const GameEngine::MetaEnitity::DropEventArgs& args);
    void OnMatchingChain(Sender* sender, const GameEngine::MatchingChainEventArgs& args);
    Engine::Routine MatchingRoutine();

    double _lastTick = 0;
    std::deque<GameEngine::MatchingChainEventArgs> _matchingChainStates; // still to replay
    Engine::Routine _replay;
};
}
