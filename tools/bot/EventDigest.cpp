/*
 * Folds the facts of chosen battle events into one 64-bit number. The constructor subscribes a
 * handler for each kind of event, which mixes in the kind's number, the current tick and then the
 * facts picked from the arguments. Mixing depends on order, so the same facts in another sequence
 * normally give another value.
 */
#include "tools/bot/EventDigest.h"

#include "model/battle/core/Core.h"
#include "model/battle/enemies/Asteroid.h"
#include "model/battle/enemies/Drop.h"
#include "model/battle/enemies/EnemyShip.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/Weapon.h"

#include <bit>

namespace Bot
{
using namespace GameEngine;
using std::tuple;

template <class TEvent, class Facts>
void EventDigest::Follow(Facts facts)
{
    // Kinds are numbered from 1 in the order of the Follow calls, so moving or inserting a call
    // changes the digest of an unchanged battle.
    const int kind = ++_kindsFollowed;
    _core.EventBus->Subscribe<TEvent>(this, [this, kind, facts](IEventSender*, const typename TEvent::Args& args) {
        Mix(kind);
        Mix(_core.CurrentTick);
        // The cast lets enums, flags and numbers share one Mix, and the comma fold takes them in
        // tuple order.
        std::apply([this](auto... fact) { (Mix(static_cast<double>(fact)), ...); }, facts(args));
    });
}

EventDigest::EventDigest(Core& core) : _core(core)
{
    Follow<MatchPath::MatchEvent>([](const auto& args) { return tuple(args.EventType, args.Pos.x, args.Pos.y); });
    Follow<MatchingChainEvent>([](const auto& args) { return tuple(args.State, args.HaveChanges); });
    // The strength is read through core when the event fires, not when the handler is made.
    Follow<Board::ResourceEvent>(
        [&core](const auto& args) { return tuple(args.Total, core.PlayerShip->CurrentStrength); });
    Follow<BaseEntity::CreatedEvent<Shape>>([](const auto& args) { return tuple(args.Entity->MatchId().Id); });
    Follow<BaseEntity::CreatedEvent<EnemyShip>>(
        [](const auto& args) { return tuple(args.Entity->Config->VisualId.Id); });
    Follow<BaseEntity::CreatedEvent<Asteroid>>([](const auto& args) { return tuple(args.Entity->InitialStrength()); });
    Follow<DestroyedEvent>([](const auto& args) { return tuple(args.DestroyType); });
    Follow<FireWeaponEvent>([](const auto& args) {
        return tuple(args.Weapon->WeaponSlotId.Id, args.Damage->InitialDamage, args.Damage->UnhandledDamage);
    });
    Follow<MetaEnitity::DropEvent>([](const auto& args) { return tuple(args.Drop->Amount); });
    Follow<GameTask::TaskEvent>([](const auto& args) { return tuple(args.EventType); });
    Follow<GameResultEvent>(
        [&core](const auto& args) { return tuple(args.GameResultType, core.PlayerShip->CurrentStrength); });
}

void EventDigest::Mix(double fact)
{
    // FNV-1a a word at a time. Small numbers differ only in a double's high bits, so those are folded down.
    _value = (_value ^ std::bit_cast<std::uint64_t>(fact)) * 0x100000001b3;
    _value ^= _value >> 32;
}
}
