/*
 * Runs an enemy ship's flight between lattice nodes and its fire at the player. Move reserves a
 * node and raises an event, and the ship then waits until DestionationReached reports the arrival;
 * only after that does its rest count down. Shots are driven by one counter, which is fed by time,
 * lost strength, matchings or resources, depending on the config, and is tested each tick.
 */
#include "model/battle/enemies/EnemyShip.h"

#include "model/battle/core/Core.h"
#include "model/battle/core/DeterministicRandom.h"
#include "model/battle/ship/PlayerShip.h"

namespace GameEngine
{
using Utility::SubAction;

EnemyShip* EnemyShip::Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<const EnemyShipConfig> config)
{
    Utility::Require(config, "The EnemyShipConfig");
    EnemyShip* ship = Init<EnemyShip>(entityCreateArgs);
    ship->ResetState();
    ship->Config = std::move(config);
    ship->destPathNode = nullptr;
    ship->sourcePathNode = nullptr;
    ship->MoveIntervalTimer = 0;
    ship->MainReached = false;
    ship->FireIntervalValue = 0;
    ship->HoldFire = false;
    ship->_isStartMoved = false;
    ship->_isMove = false;
    NotifyCreated(entityCreateArgs, ship);
    return ship;
}

void EnemyShip::OnStart()
{
    // Spreads the ship to either side of its line: with a maximum of 3 and a draw of 0.25, the
    // offset is 1.5 - 3 = -1.5.
    LineOffset = Config->MaxLineOffset * 2 * Core->Random->Float() - Config->MaxLineOffset;
    MainReached = false;
    _isStartMoved = false;
    FireCounterAction(SubAction::Subscribe);
}

void EnemyShip::OnDestroyed()
{
    FireCounterAction(SubAction::UnSubscribe);
    MetaEnitity::OnDestroyed();
}

void EnemyShip::OnTick(float dt)
{
    MetaEnitity::OnTick(dt);
    // The base tick may have ended the ship, which must then neither move nor shoot.
    if (IsGameplayDestroyed)
        return;

    if (!_isMove)
        TickMovement(dt);
    if (Config->FireIntervalType == FireIntervalType::Time)
        FireIntervalValue += dt;
    // While fire is held, the counter goes on rising.
    if (!HoldFire && FireIntervalValue >= Config->FireIntervalValue)
    {
        // What exceeds the interval is dropped: at 2.3 of 2, counting restarts from 0.
        FireIntervalValue = 0;
        Shoot(Config->DamageConfig.get());
    }
}

void EnemyShip::TickMovement(float dt)
{
    if (MainReached)
    {
        MoveIntervalTimer -= dt;
        if (MoveIntervalTimer <= 0)
            Move(false);
    }
    else if (!std::exchange(_isStartMoved, true))
        Move(true);
}

void EnemyShip::Move(bool firstMove)
{
    // Set at departure, but it runs down only at rest. When no node is free, this also puts off
    // the next try by a full interval.
    MoveIntervalTimer = Config->WaitInterval;
    destPathNode = Core->enemyPathController->GetRandomNode();
    DestionationStarted(firstMove);
}

void EnemyShip::DestionationStarted(bool firstMove)
{
    if (!destPathNode)
        return;
    // Reserved before the event, so that no other ship can pick the node during the flight.
    // _isMove is set first as well, because a handler that reports the arrival at once would
    // otherwise have its reset overwritten.
    destPathNode->isBusy = true;
    _isMove = true;
    LineDistance = destPathNode->z;
    Event(*this, {.EventType = PEventType::Move, .FirstMove = firstMove});
}

// The old node is freed only on arrival, so a ship in flight holds two. The first move has no node
// to free.
void EnemyShip::DestionationReached(bool isfirstMove, PathNode* node)
{
    if (isfirstMove)
        MainReached = true;
    else
        Utility::Require(sourcePathNode, "The node that the ship has left").isBusy = false;
    sourcePathNode = node;
    _isMove = false;
}

void EnemyShip::Shoot(const DamageConfig* damageConfig)
{
    HitPlayerShip(damageConfig);
    Event(*this, {.EventType = PEventType::Fire, .FireableEntity = Core->PlayerShip});
}

// A scripted shot uses the action's own damage; it ignores HoldFire and leaves the counter alone.
void EnemyShip::DoFireAction(const FireAction& action)
{
    Shoot(action.Config().DamageConfig.get());
}

void EnemyShip::OnStrengthLost(float amount)
{
    // Counts in fractions of the initial strength: losing 25 of 100 adds 0.25.
    if (Config->FireIntervalType == FireIntervalType::HPLossPercentage)
        FireIntervalValue += amount / InitialStrength();
}

void EnemyShip::OnDamaged(const Damage& damage)
{
    Event(*this, {.EventType = PEventType::Damaged, .ReactionDelay = damage.ReactionDelay});
}

// Config must be the same for both calls, or the subscription made at the start is not the one
// removed.
void EnemyShip::FireCounterAction(SubAction subAction)
{
    if (Config->FireIntervalType == FireIntervalType::MatchingCount)
        Core->EventBus->Sub<MatchingChainEvent>(subAction, this, &EnemyShip::OnMatchingChain);
    else if (Config->FireIntervalType == FireIntervalType::ResourceCount)
        Core->EventBus->Sub<Board::ResourceEvent>(subAction, this, &EnemyShip::OnResources);
}

void EnemyShip::OnMatchingChain(IEventSender*, const MatchingChainEventArgs& args)
{
    if (args.State == MatchingChainState::CountMatching)
        FireIntervalValue += 1;
}

void EnemyShip::OnResources(IEventSender*, const Board::ResourceEventArgs& args)
{
    FireIntervalValue += args.Total;
}

std::string EnemyShip::ToString() const
{
    return Utility::Format("EnemyShip (HP={0} D={1:0.##} F={2}/{3} A={4})", CurrentStrength, LineDistance,
                           FireIntervalValue, Config->FireIntervalValue, MainReached ? "Orbiting" : "Approaching");
}
}
