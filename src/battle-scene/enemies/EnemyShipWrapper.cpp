/*
 * Flies an enemy ship's object to the nodes that its model picks, and shows its strength, shots
 * and end. A Move event starts a position tween and a banking sequence of matching length; when
 * the tween completes, DestinationReached tells the entity. Ticks refresh the bar's value and
 * leave the position alone, while Update keeps the bar with the ship. A ship destroyed in play
 * stays as a wreck through two delays, and one that ends otherwise loses its visual and bar at
 * once.
 */
#include "battle-scene/enemies/EnemyShipWrapper.h"

#include "battle-scene/effects/ProgressIndicator.h"
#include "battle-scene/enemies/EnemyShipVisual.h"
#include "data-assets/visuals/EnemyVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/tween/Tweens.h"
#include "model/battle/enemies/EnemyPathController.h"

namespace Game
{
using namespace Engine;
using GameEngine::EnemyShip;
using GameEngine::PathNode;

namespace
{
// A sideways move of 20 units gives a roll of 10 degrees.
constexpr float BankDegreesPerUnit = 0.5f;

Vector3 PositionOf(const PathNode& node)
{
    return {node.x, node.y, node.z};
}
}

DESCRIBE(EnemyShipData)
{
    BASE(BaseEntityData);
    FIELDS(_wrapperTemplate, LineVerticalPos, DebugFireOffset, MoveTime, aaccelerateTimePercent, breakingTimePercent,
           stopTimePercent, asselerateEase, breakingEase, stopeEase, DeathExplosionDelay, DeathExplosionLength,
           ExplosionTemplate, AimIndicatorData);
}

DESCRIBE(EnemyShipWrapper)
{
    BASE(BaseEntityWrapper);
    FIELDS(_strenghtIndicatorTemplate);
}

void EnemyShipWrapper::Init(EnemyShip& ship, EnemyShipData& data)
{
    BaseEntityWrapperOf::Init(ship, data);
    _strenghtIndicator = _strenghtIndicatorTemplate.Instantiate();
}

void EnemyShipWrapper::EventsAction(Utility::SubAction subAction)
{
    Entity->Event.Sub(subAction, this, &EnemyShipWrapper::OnEvent);
    Entity->Ticked.Sub(subAction, this, &EnemyShipWrapper::OnTick);
}

void EnemyShipWrapper::OnStarted()
{
    BaseEntityWrapper::OnStarted();
    if (const auto* look = Utility::SceneKit::UIDObjectBase::Find<EnemyShipVisualIdWrapper>(Entity->Config->VisualId))
        Visual = look->CreateVisual(*this);
    // The visual's own bar replaces the one made in Init. This must come before UISetStrenght
    // below, so that the first value reaches the bar that stays.
    if (Visual && Visual->StrengthBar)
    {
        _strenghtIndicator->Owner().Destroy();
        _strenghtIndicator = Visual->StrengthBar.Instantiate();
    }
    Owner().SetLocalPosition(GetStartPos());
    // The present scale is passed as the target before the object is set to zero, so the ship
    // grows to its full size.
    Tweens::Scale(Owner(), Owner().LocalScale(), 1);
    Owner().SetLocalScale(Vector3(0));
    UISetStrenght(true);
}

Vector3 EnemyShipWrapper::GetTrajectoryPoint(const PathNode& source, const PathNode& destination, float t)
{
    return GetTrajectoryPoint(PositionOf(source), PositionOf(destination), t);
}

Vector3 EnemyShipWrapper::GetStartPos() const
{
    return {Entity->LineOffset, Data->LineVerticalPos, Entity->LineDistance};
}

void EnemyShipWrapper::UISetStrenght(bool instant)
{
    _strenghtIndicator->UpdateValues(Entity->CurrentStrength, Entity->InitialStrength(), instant);
}

void EnemyShipWrapper::OnTick(float)
{
    UISetStrenght(false);
    TakeEntityName();
}

void EnemyShipWrapper::Update()
{
    if (Entity)
        _strenghtIndicator->SetPosition(Owner().Position(), Entity->LineDistance);
}

void EnemyShipWrapper::ContolIndicator(AimIndicator& aimIndicator)
{
    if (Visual)
        Visual->ContolIndicator(aimIndicator);
    else
        aimIndicator.SetVisible(false);
}

void EnemyShipWrapper::OnEvent(EnemyShip& ship, const EnemyShip::EventArgs& args)
{
    if (args.EventType == EnemyShip::PEventType::Move)
    {
        // A Move event must come with a destination already set on the ship.
        PathNode& node = Utility::Require(ship.destPathNode, "The ship's destination");
        const float moveTime = GetPathTime(node, ship.Config->Speed);
        // The first move takes twice as long and keeps an even pace. Over 60 units at a speed of
        // 20 it lasts 6, and a later one lasts 3, easing in and out.
        if (args.FirstMove)
            Move(node, 2 * moveTime, Ease::Linear, true);
        else
            Move(node, moveTime, Ease::InOutQuad, false);
    }
    else if (args.EventType == EnemyShip::PEventType::Fire && Visual)
    {
        if (const BaseEntityWrapper* target = BaseEntityExtensions::GetWrapper(args.FireableEntity))
            Visual->Fire(&target->Owner());
    }
}

float EnemyShipWrapper::GetPathTime(const PathNode& node, float speed) const
{
    // The distance is measured from where the object is now. A speed of 0 or less gives a time of
    // 0, which avoids the division.
    return speed > 0 ? glm::distance(PositionOf(node), Owner().LocalPosition()) / speed : 0;
}

void EnemyShipWrapper::Move(PathNode& node, float moveTime, Ease ease, bool isFirstMove)
{
    _move = Tweens::MoveLocal(Owner(), PositionOf(node), moveTime).SetEase(ease);
    // The callback holds a reference to the node, so the node must stay alive until the move
    // completes or is stopped.
    _move.OnComplete([this, isFirstMove, &node] { DestinationReached(isFirstMove, &node); });
    Bank(node, moveTime);
}

void EnemyShipWrapper::DestinationReached(bool isFirstMove, PathNode* node)
{
    // The entity may be gone by the time the ship arrives.
    if (Entity)
        Entity->DestionationReached(isFirstMove, node);
}

void EnemyShipWrapper::Bank(const PathNode& node, float moveTime)
{
    const Vector3 level = Owner().EulerAngles();
    // The roll is positive when the node has a smaller x than the ship, and negative when it has a
    // larger one.
    const Vector3 roll(0, 0, (Owner().LocalPosition().x - node.x) * BankDegreesPerUnit);
    const auto turnTo = [&](Vector3 angles, float share, Ease ease) {
        return Tweens::RotateLocal(Owner(), angles, share * moveTime).SetEase(ease);
    };
    // Shares of 0.3, 0.3 and 0.2 leave 0.2 to hold the bank. A move of 10 is then 3 to roll in, 2
    // held, 3 to roll the other way and 2 to level. Shares that add up to more than 1 leave no
    // pause, and the turns outlast the move.
    const float cruise = 1 - Data->aaccelerateTimePercent - Data->breakingTimePercent - Data->stopTimePercent;

    asselerateSeq = Sequence(*this);
    asselerateSeq.Append(turnTo(level + roll, Data->aaccelerateTimePercent, Data->asselerateEase))
        .AppendPause(std::max(cruise, 0.f) * moveTime)
        .Append(turnTo(level - roll, Data->breakingTimePercent, Data->breakingEase))
        .Append(turnTo(level, Data->stopTimePercent, Data->stopeEase));
}

void EnemyShipWrapper::OnDestroyed()
{
    // Both tweens stop first, so that a wreck neither flies on nor reports an arrival.
    _move.Stop();
    asselerateSeq.Stop();
    _suspendDestroy = Entity->IsGameplayDestroyed;
    if (!_suspendDestroy)
        ActualDestroy();
    else if (Visual)
        Visual->StopTapping();
    BaseEntityWrapper::OnDestroyed();
}

// The ship is someone else by the time that the first wait is over.
Routine EnemyShipWrapper::OnSuspendedDestroy()
{
    // The sound and the last strength are taken from Entity here, ahead of the first wait; after
    // it only Data and the object itself are used.
    Entity->Config->DestroingAudio.Play();
    UISetStrenght(false);
    co_await Delay(Data->DeathExplosionDelay);
    Data->ExplosionTemplate.Instantiate(Owner().Position(), Owner().Rotation());
    co_await Delay(Data->DeathExplosionLength);
    ActualDestroy();
    DestroyObject();
}

void EnemyShipWrapper::ActualDestroy()
{
    // Either one can be empty, such as the visual of a ship whose look was not found.
    if (Visual)
        Visual->OnWrapperDestroy();
    if (_strenghtIndicator)
        _strenghtIndicator->Owner().Destroy();
}
}
