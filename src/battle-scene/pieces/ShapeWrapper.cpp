/*
 * Turns what the model reports about one piece into motion on the board. Moves wait in
 * _chainEvents under their chain index; each replayed state lets ExecuteEvents pass the due ones
 * on to _path, and DoPath makes one tween of that path when the fall or the shuffle starts. A new
 * piece enters in its cell, from above the board or out of a weapon, and the last two also set off
 * on states of the replay. While a tween runs _isFalling is up, and IsAnyFalling lets the replay
 * wait for it. Resources and damage bypass the queue and are shown at once.
 */
#include "battle-scene/pieces/ShapeWrapper.h"

#include "battle-scene/board/BoardData.h"
#include "battle-scene/board/BoardWrapper.h"
#include "battle-scene/pieces/PieceTargets.h"
#include "battle-scene/pieces/ResourceWrapper.h"
#include "battle-scene/pieces/ShapeData.h"
#include "battle-scene/root/MatchingChainViewEvent.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/tween/Tweens.h"
#include "model/battle/board/Board.h"
#include "model/battle/core/Core.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/Shield.h"
#include "model/battle/ship/Weapon.h"
#include "scene-toolkit/animations/SpriteAnimation.h"
#include "utility/Log.h"
#include "utility/pools/ListPool.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;
using namespace GameEngine;
using BaseEntityExtensions::GetWrapper;
using Utility::int2;

namespace
{
// The weapons, the hull and the shield, as far as they take this resource.
std::vector<const BaseEntity*> TakersOf(ResourceId resource, const PlayerShip& ship)
{
    // One resource can have several takers: two weapons that accept it and a hull that heals by it
    // make a list of three. The pointers are borrowed from the ship.
    std::vector<const BaseEntity*> takers;
    for (const Weapon* weapon : ship.Weapons)
        if (weapon->CanAcceptResource(resource))
            takers.push_back(weapon);
    if (ship.Prototype().HealResourceId == resource)
        takers.push_back(&ship);
    if (ship.Shield && ship.Shield->Config.Prototype && ship.Shield->Config.Prototype->HealResourceId == resource)
        takers.push_back(ship.Shield);
    return takers;
}
}

DESCRIBE(ShapeWrapper)
{
    BASE(BaseEntityWrapper);
    FIELDS(_dynamic, _background, _areaModule, _shapeEffectTemplate);
    FIELDS(_explosionAnimation, _matchingAnimation, _damageAnimation);
}

void ShapeWrapper::Init(Shape& shape, ShapeData& data)
{
    BaseEntityWrapperOf::Init(shape, data);
    // Listed from here until Teardown, so that IsAnyFalling can see the piece.
    Wrappers.push_back(this);
    _path = ListPool<int2>::Get();
    shape.Event.Subscribe(this, &ShapeWrapper::OnShapeEvent);
}

bool ShapeWrapper::IsAnyFalling(const EventBus* bus)
{
    // The list is static and shared, so the bus keeps one battle from waiting for another's
    // pieces.
    return std::ranges::any_of(Wrappers,
                               [bus](const ShapeWrapper* piece) { return piece->_isFalling && piece->Bus() == bus; });
}

void ShapeWrapper::EventsAction(Utility::SubAction subAction)
{
    MatchingEventSubAction(subAction);
    MatchingChainEventSubAction(subAction);
}

void ShapeWrapper::MatchingEventSubAction(Utility::SubAction subAction)
{
    Listen<MatchPath::MatchEvent>(subAction, &ShapeWrapper::OnMatchEvent);
}

void ShapeWrapper::MatchingChainEventSubAction(Utility::SubAction subAction)
{
    Listen<MatchingChainViewEvent>(subAction, &ShapeWrapper::OnChainState);
}

void ShapeWrapper::OnStarted()
{
    BaseEntityWrapper::OnStarted();
    // The base colours and the visual must be there before UpdateVisualState dims or highlights
    // them.
    UpdateVisual();
    UpdateVisualState();
    Owner().SetParent(&BoardWrapper->GetColumn(Entity->Cell->FullPos.x));
    _path.clear();

    switch (Entity->StartArgs.StartType)
    {
    case Shape::StartType::InCell:
        // By its cell rather than its main position, since a wall stands between two main cells.
        BoardWrapper->Data->GetPosData(*BoardWrapper->Entity, *Entity->Cell).Place(Owner());
        SetPos(Entity->Cell->MainPos());
        break;
    case Shape::StartType::InBuffer: DropIn(); break;
    case Shape::StartType::InWeapon: FlyInFromWeapon(); break;
    }
}

void ShapeWrapper::Teardown()
{
    // The list holds plain pointers, so the piece has to leave it before it goes, or IsAnyFalling
    // would read a dead view.
    std::erase(Wrappers, this);
    BaseEntityWrapper::Teardown();
}

void ShapeWrapper::OnShapeEvent(Shape& shape, const Shape::ShapeEventArgs& args)
{
    if (const auto* move = dynamic_cast<const Shape::MoveEventArgs*>(&args))
        OnMoved(*move);
    else if (const auto* destroyed = dynamic_cast<const Shape::ShapeDestroyedEventArgs*>(&args))
        OnShapeDestroyed(*destroyed);
    else if (dynamic_cast<const Shape::ShapeResourceEventArgs*>(&args))
        SendResources();
    else if (dynamic_cast<const Shape::ShapeDamageEventArgs*>(&args))
    {
        PlayAnimation(BoardWrapper->Data->GetPosData(*BoardWrapper->Entity, *shape.Cell), _damageAnimation);
        // The visual id is looked up anew, so a piece whose id changes with damage gets its new
        // picture.
        UpdateVisual();
    }
}

void ShapeWrapper::OnMoved(const Shape::MoveEventArgs& move)
{
    // An ordinary move waits for its index in the replay. A shuffle move waits for ShuffleStart,
    // and only the latest target is kept, since a shuffle goes straight to its end. A forced
    // shuffle is carried out on the spot.
    if (!move.IsShuffle)
        _chainEvents.push_back({move.Index, ChainEventType::Move, move.NewPos});
    else if (!move.ForceMove)
        _shufflePos = move.NewPos;
    else
    {
        _path.push_back(move.NewPos);
        DoPath(true, true);
    }
}

void ShapeWrapper::OnChainState(IEventSender*, const MatchingChainEventArgs& args)
{
    // A listener heard before this one may have ended the battle; the board is gone, and with it every place on it.
    if (!Bus())
        return;
    // This runs on every state, before the state itself is looked at, so that the moves due by
    // this index are already in _path when DoPath is called below.
    ExecuteEvents(args.ChainQueueIndex);

    if (args.State == MatchingChainState::FallShapesStart)
        DoPath(false, false);
    else if (args.State == MatchingChainState::ShuffleStart && _shufflePos)
    {
        // Taking the target out also empties it, so a later ShuffleStart without a new target
        // leaves the piece where it is.
        _path.push_back(*std::exchange(_shufflePos, std::nullopt));
        DoPath(false, true);
    }
    else if (args.State == MatchingChainState::Complete && Entity)
    {
        // Ends the hold that AfterApply put on availability. With no path passed, the piece is
        // then judged as when nothing is being drawn.
        _useLastAvailability = false;
        UpdateVisualState();
    }
}

void ShapeWrapper::ExecuteEvents(int upTo)
{
    // Stops at the first event that is not due, so the queue must be in index order: with indexes
    // 1, 1, 3 and upTo 2, two events run and the third stays. The pop comes after the body, which
    // keeps the reference to the front valid.
    for (; !_chainEvents.empty() && _chainEvents.front().Index <= upTo; _chainEvents.pop_front())
    {
        const ChainEvent& event = _chainEvents.front();
        if (event.EventType == ChainEventType::Destroy)
            _waitDestroy = false;
        else
            _path.push_back(event.Pos);
        // A new piece counts as falling even before DoPath gives it a tween.
        if (event.EventType == ChainEventType::Spawn)
            _isFalling = true;
    }
}

// It waits above the board with no size, and grows once the replay has dropped it past the board's upper edge.
Routine ShapeWrapper::DropIn()
{
    const int2 target = Entity->Cell->MainPos();
    // The first fall is queued like a move, so moves that the model makes later line up behind it.
    _chainEvents.push_back({Entity->StartArgs.Index, ChainEventType::Spawn, target});

    const int height = BoardWrapper->Entity->Field.MainSize.y;
    // Rows count from 0, so on a board 8 high with a SpawnOffset of 2 the piece starts at row 10,
    // and row 8 is the threshold. PutAt also records row 10 as the start for DoPath, so the
    // stretch above the board adds to the fall's duration.
    PutAt({target.x, height + Entity->StartArgs.SpawnOffset});
    Owner().SetLocalScale(Vector3(0));

    const PosData threshold = BoardWrapper->PlaceOf({target.x, height});
    co_await WaitUntil([this, threshold] { return Owner().Position().y < threshold.ScaledPos.y; });
    Tweens::Scale(Owner(), threshold.Scale, Data->SpawnLength);
}

Routine ShapeWrapper::FlyInFromWeapon()
{
    // Placed in its cell first, to read off the target position and to record the main position.
    // If no start point is found below, the piece simply stays there.
    PutAt(Entity->Cell->MainPos());
    const Vector3 target = Owner().Position();

    const Weapon* weapon = Entity->StartArgs.Weapon.Get();
    const auto* source = GetWrapper<IShapeSource>(weapon);
    const std::optional<Vector3> start = source ? source->SpawnPoint() : std::nullopt;
    if (!start)
    {
        Utility::Log::E(Utility::Format("Weapon {0} wrapper {1} not supported", weapon ? weapon->ToString() : "", ""));
        co_return;
    }

    Owner().SetPosition(*start);
    co_await MatchingChainViewEvent::Wait(*Bus(), MatchingChainState::ProcessResourcesStart);
    // The flight takes MoveLength whatever the distance, unlike a fall, whose time grows with the
    // cells crossed.
    FallDuring(Tweens::Move(Owner(), target, Data->MoveLength));
}

void ShapeWrapper::PutAt(int2 mainPos)
{
    BoardWrapper->PlaceOf(mainPos).Place(Owner());
    SetPos(mainPos);
}

void ShapeWrapper::DoPath(bool instant, bool isShuffle)
{
    if (_path.empty())
        return;

    // An instant move skips the points between and takes only the last.
    if (instant)
        Owner().SetPosition(BoardWrapper->PlaceOf(_path.back()).Point());
    else
    {
        std::vector<Vector3> waypoints;
        int cells = 0;
        int2 previous = _prevMainPos;
        for (const int2 pos : _path)
        {
            waypoints.push_back(BoardWrapper->PlaceOf(pos).Point());
            // Each leg is measured from the point before it, and a diagonal step counts as one
            // cell. From (3,9) through (3,7) to (4,6) is 2 + 1 = 3 cells, so a MoveLength of 0.1
            // gives 0.3. A shuffle ignores the count and uses a fixed time.
            cells += std::exchange(previous, pos).DistanceChebyshev(pos);
        }
        const float duration = isShuffle ? Data->ShuffleLength : Data->MoveLength * cells;
        const Ease ease = isShuffle ? Data->ShuffleEase : Data->MoveEase;
        FallDuring(Tweens::MoveAlong(Owner(), std::move(waypoints), duration).SetEase(ease));
    }
    // Must come before the clear, since it reads the last point; the next path is measured from
    // there.
    SetPos(_path.back());
    _path.clear();
}

void ShapeWrapper::FallDuring(Tween move)
{
    // Raised at once and lowered when the tween completes; until then the replay does not go on to
    // its next state.
    _isFalling = true;
    move.OnComplete([this] { _isFalling = false; });
}

void ShapeWrapper::SetPos(int2 mainPos)
{
    // Moves nothing on screen: this is only the starting point for the next DoPath.
    _prevMainPos = mainPos;
    TakeEntityName();
}

void ShapeWrapper::SendResources() const
{
    for (const ResourceValue& resource : Entity->GetResources())
    {
        if (resource.ResourceId.Id == 0 || !(resource.Amount > 0))
            continue;
        // Each taker gets a flying view of its own. One without a view or a resource point is
        // logged, and the others are still served.
        for (const BaseEntity* taker : TakersOf(resource.ResourceId, *Entity->Core->PlayerShip))
        {
            const auto* view = GetWrapper<IResourceTarget>(taker);
            if (const std::optional<Vector3> end = view ? view->ResourcePoint() : std::nullopt)
                BoardWrapper->Data->ResourceData->CreateWrapper().Init(*this, *end, 0, 1, resource.ResourceId);
            else
                Utility::Log::W(taker->ToString() + " has no view to send a resource to");
        }
    }
}
}
