#pragma once

#include "model/battle/board/SortedRaycasting.h"
#include "model/battle/core/BattleEvents.h"
#include "model/battle/core/CoreConfig.h"
#include "model/battle/core/CoreRuntimeConfig.h"
#include "model/battle/core/EntitySet.h"
#include "model/battle/enemies/EnemyPathController.h"
#include "model/battle/scripting/FlagsCollection.h"
#include "model/battle/scripting/GameTask.h"

namespace GameEngine
{
class Board;
class DeterministicRandom;
class EpisodeConfig;
class Level;
class Line;
class MetaEnitity;
class PlayerShip;
class User;
struct LevelConfig;
struct PlayerShipFit;

// The root of one battle. It owns everything in it, advances it in fixed steps and decides how it ends. Nothing here
// draws or reads a clock: the caller creates it, subscribes to its bus, starts it, ticks it, and in the end calls
// DestroyToPool.
class Core : public UnmanagedEntity
{
public:
    std::shared_ptr<const CoreConfig> Config;
    CoreRuntimeConfig RuntimeConfig;
    EntityManager* MainManager = nullptr;
    std::unique_ptr<EnemyPathController> enemyPathController;
    GameEngine::EventBus* EventBus = nullptr;
    DeterministicRandom* Random = nullptr;
    FlagsCollection Flags;
    GameEngine::SortedRaycasting SortedRaycasting;

    // Null until Start.
    GameEngine::Board* Board = nullptr;
    GameEngine::Level* Level = nullptr;
    GameEngine::PlayerShip* PlayerShip = nullptr;
    std::vector<Line*> Lines;
    // The enemy ships and asteroids, oldest first.
    std::vector<MetaEnitity*> MetaEnitities;
    // The level's visible tasks. Completing them all wins the battle.
    std::vector<GameTask*> Tasks;

    // Nothing may join or leave the main manager while it ticks, so these wait for the end of a step. They are worked
    // off in this order: destructions, creations, delayed actions.
    std::vector<std::function<void()>> CreateList;
    EntitySet<Entity> DestroyList;
    std::vector<std::function<void()>> DelayedActions;

    std::shared_ptr<const GameEngine::User> User;
    int CurrentLineIndex = 0;
    bool Started = false;
    int CurrentTick = 0;
    // In seconds: the sum of the steps taken.
    float CurrentTime = 0;
    bool GameEnded = false;
    // Meaningful once GameEnded.
    GameResultType GameResult = GameResultType::Defeat;
    // Set by the scene while it replays a chain. The board then ignores input.
    bool ControlsLocked = false;
    // The number of the latest state of the current chain.
    int ChaingQueueIndex = 0;
    int MoveCount = 0;

    static Core* Create(std::shared_ptr<const CoreConfig> config, CoreRuntimeConfig runtimeConfig);
    void Start(std::shared_ptr<const PlayerShipFit> shipFit, std::shared_ptr<const LevelConfig> levelConfig,
               std::shared_ptr<const EpisodeConfig> episodeConfig, std::shared_ptr<const GameEngine::User> user);
    // One step of Config->TickStep seconds.
    void Tick();

    // The lane where the fight takes place.
    Line* CurrentLine() const;
    void ScheduleDestroy(Entity* entity) { DestroyList.Add(entity); }
    // Takes effect at the end of this step or, outside a step, of the next. The first request wins.
    void SetGameResult(GameResultType gameResultType);

    void NotifyMatchingChain(MatchingChainState state, bool haveChanges);
    void NotifyGameResult();

    // Whether the battle hears its tasks' completions, and so can be won. Start subscribes and the end unsubscribes.
    void TaskEventAction(Utility::SubAction action);
    void EventsSubAction(Utility::SubAction action) { TaskEventAction(action); }

    std::string ToString() const override;

protected:
    void OnDestroyed() override;

private:
    void CreateLines(const EntityCreateArgs& args);
    void StartBoard();
    void ApplyGameResult(GameResultType gameResultType);
    void OnTaskEvent(IEventSender* sender, const GameTask::TaskEventArgs& args);
};
}
