#pragma once

#include "model/battle/board/Board.h"
#include "model/battle/core/BattleEvents.h"
#include "model/battle/enemies/GroupConfig.h"

namespace GameEngine
{
class Group;
class MetaEnitity;

// A part of a wave: it spawns its enemies at an interval, then waits until the next echelon may come.
class Echelon : public UnmanagedTickEntity
{
public:
    std::shared_ptr<const EchelonConfig> Config;
    GameEngine::Group* Group = nullptr;
    std::vector<MetaEnitity*> AliveObjects;
    bool Started = false;
    // Of the last spawn; 0 before the first.
    float ObjectSpawnTime = 0;
    // Spawned so far.
    int ObjcetCount = 0;
    bool NextEchelonConditionPassed = false;

    static Echelon* Create(GameEngine::Group* group, std::shared_ptr<const EchelonConfig> config);
    void Start();
    void Stop();
    void CheckNextEchelonCondition();
    // Subscribes or unsubscribes what the condition for the next echelon listens to. Start and the echelon's end call
    // it, and it keeps no state: a second Subscribe hears every event twice, so the condition is met twice as fast.
    void HandleNextEchelonCondition(Utility::SubAction subAction);

protected:
    void OnTick(float dt) override;
    void OnDestroyed() override;

private:
    enum class Rule
    {
        RemainingStrength,
        Delay,
        Matchings,
        Resources
    };

    Core& Battle() const;
    bool Holds(Rule rule) const;
    void SpawnWhenDue();
    void OnMatchingChain(IEventSender* sender, const MatchingChainEventArgs& args);
    void OnResources(IEventSender* sender, const Board::ResourceEventArgs& args);

    float _matchingCountTracking = 0;
    float _resourceCountTracking = 0;
};
}
