#include "tools/bot/HeadlessBattle.h"

#include "model/battle/core/DeterministicRandom.h"
#include "model/battle/ship/PlayerShip.h"

#include <cmath>

namespace Bot
{
using namespace GameEngine;

namespace
{
constexpr int Finger = 1;
}

HeadlessBattle::HeadlessBattle(BattleSetup setup, int seed) : _setup(std::move(setup))
{
    if (!(Utility::Require(_setup.Common, "The CoreConfig").TickStep > 0))
        throw Utility::ArgumentException("A battle's TickStep must be above 0");

    _core = Core::Create(_setup.Common, _setup.Runtime);
    _core->EventBus->Subscribe<BaseEntity::CreatedEvent<EnemyShip>>(this, &HeadlessBattle::OnShipCreated);
    // The ship is announced after the battle has taken its own seed and before anything has drawn from it. Replacing
    // the seed there leaves the seeds of the rest of the process alone.
    _core->EventBus->SingleSub<BaseEntity::CreatedEvent<PlayerShip>>(
        [this, seed](IEventSender*, const auto&) { _core->Random->Load(seed); });
}

HeadlessBattle::~HeadlessBattle()
{
    _core->DestroyToPool();
}

void HeadlessBattle::Start()
{
    _core->Start(_setup.Fit, _setup.Level, _setup.Episode, _setup.Player);
}

void HeadlessBattle::Tick()
{
    _core->Tick();

    const auto isOver = [this](const Flight& flight) { return flight.ArrivalTime <= _core->CurrentTime; };
    for (const Flight& flight : _flights)
        if (isOver(flight) && flight.Ship)
            flight.Ship->DestionationReached(flight.IsFirst, flight.Destination);
    std::erase_if(_flights, isOver);

    _core->PlayerShip->FindNearestTarget();
}

void HeadlessBattle::Wait(float seconds)
{
    const float until = _core->CurrentTime + seconds;
    do
        Tick();
    while (!_core->GameEnded && _core->CurrentTime < until);
}

void HeadlessBattle::Draw(const std::vector<Utility::int2>& path)
{
    for (const Utility::int2 pos : path)
        _core->Board->PointerEnter(Finger, _core->Board->Field.GetMainCell(pos));
}

void HeadlessBattle::Release()
{
    _core->Board->PointerRelease(Finger, false);
}

void HeadlessBattle::OnShipCreated(IEventSender*, const BaseEntity::CreatedEventArgs<EnemyShip>& args)
{
    // A ship from the pool may have flown earlier in this battle.
    args.Entity->Event.Unsubscribe(this, &HeadlessBattle::OnShipEvent);
    args.Entity->Event.Subscribe(this, &HeadlessBattle::OnShipEvent);
}

void HeadlessBattle::OnShipEvent(EnemyShip& ship, const EnemyShip::EventArgs& args)
{
    if (args.EventType != EnemyShip::PEventType::Move)
        return;

    const PathNode start{.x = ship.LineOffset, .z = ship.Config->StartLineDistance};
    const PathNode& from = ship.sourcePathNode ? *ship.sourcePathNode : start;
    PathNode& to = *ship.destPathNode;
    const float seconds = std::hypot(to.x - from.x, to.y - from.y, to.z - from.z) / ship.Config->Speed;
    // The way in is flown at half speed.
    _flights.push_back({&ship, &to, args.FirstMove, _core->CurrentTime + (args.FirstMove ? 2 * seconds : seconds)});
}
}
