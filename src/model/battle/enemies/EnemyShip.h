#pragma once

#include "model/battle/board/Board.h"
#include "model/battle/core/BattleEvents.h"
#include "model/battle/enemies/MetaEnitity.h"

namespace GameEngine
{
struct PathNode;

// Flies from node to node of the lattice and shoots at the player. The model only chooses where to go: whoever shows
// the flight must report the arrival with DestionationReached.
class EnemyShip final : public MetaEnitity
{
public:
    enum class PEventType
    {
        Move,
        Fire,
        Damaged
    };

    struct EventArgs
    {
        PEventType EventType = PEventType::Move;
        // For Move: it is flying in from afar.
        bool FirstMove = false;
        // For Damaged.
        float ReactionDelay = 0;
        // For Fire: the target.
        BaseEntity* FireableEntity = nullptr;
    };

    std::shared_ptr<const EnemyShipConfig> Config;
    // Where it is flying to, and where it arrived last.
    PathNode* destPathNode = nullptr;
    PathNode* sourcePathNode = nullptr;
    // The rest that is left before its next move.
    float MoveIntervalTimer = 0;
    // Its first move has arrived.
    bool MainReached = false;
    // What it has counted towards its next shot.
    float FireIntervalValue = 0;
    bool HoldFire = false;
    Utility::Event<EnemyShip&, const EventArgs&> Event;

    static EnemyShip* Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<const EnemyShipConfig> config);

    void Move(bool firstMove);
    void DestionationStarted(bool firstMove);
    void DestionationReached(bool isfirstMove, PathNode* node);

    const MetaEntityConfig& BaseConfig() const override { return *Config; }
    void DoFireAction(const FireAction& action) override;
    std::string ToString() const override;

private:
    void OnStart() override;
    void OnStop() override { HoldFire = true; }
    void OnStrengthLost(float amount) override;
    void OnDamaged(const Damage& damage) override;
    void OnTick(float dt) override;
    void OnDestroyed() override;

    void TickMovement(float dt);
    void Shoot(const DamageConfig* damageConfig);
    void FireCounterAction(Utility::SubAction subAction);
    void OnMatchingChain(IEventSender* sender, const MatchingChainEventArgs& args);
    void OnResources(IEventSender* sender, const Board::ResourceEventArgs& args);

    bool _isStartMoved = false;
    bool _isMove = false;
};
ENUM_NAMES(EnemyShip::PEventType, Move, Fire, Damaged)
}
