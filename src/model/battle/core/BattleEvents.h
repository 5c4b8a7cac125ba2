#pragma once

#include "model/battle/core/DestroyType.h"
#include "model/battle/core/EventBus.h"
#include "model/battle/core/GameResultType.h"

// The bus events that concern a battle as a whole. The others are declared beside their publishers.
namespace GameEngine
{
class Damage;
class Weapon;

// The stages of a resolved path. The fall pair repeats until the board is settled, and the shuffle pair comes only
// when no move is left.
enum class MatchingChainState
{
    Begin,
    CountMatching,
    DestroyMatchStart,
    DestroyMatchEnd,
    FallShapesStart,
    FallShapesEnd,
    ProcessResourcesStart,
    ProcessResourcesEnd,
    ShuffleStart,
    ShuffleEnd,
    Complete
};
ENUM_NAMES(MatchingChainState, Begin, CountMatching, DestroyMatchStart, DestroyMatchEnd, FallShapesStart, FallShapesEnd,
           ProcessResourcesStart, ProcessResourcesEnd, ShuffleStart, ShuffleEnd, Complete)

struct MatchingChainEventArgs
{
    MatchingChainState State = MatchingChainState::Begin;
    // 0 at Begin, and one more for each later state. Piece events carry it too.
    int ChainQueueIndex = 0;
    bool HaveChanges = false;
};

struct MatchingChainEvent : BusEvent<MatchingChainEventArgs>
{
};

struct GameResultEventArgs
{
    GameEngine::GameResultType GameResultType = GameEngine::GameResultType::Defeat;
};

// Published once in a battle.
struct GameResultEvent : BusEvent<GameResultEventArgs>
{
};

struct DestroyedEventArgs
{
    BaseEntity* DestroyedEntity = nullptr;
    // Null for a piece.
    BaseEntity* DestroyerSource = nullptr;
    GameEngine::DestroyType DestroyType = GameEngine::DestroyType::None;
};

// An enemy was killed, or a piece was matched, blown up or replaced.
struct DestroyedEvent : BusEvent<DestroyedEventArgs>
{
};

struct FireWeaponEventArgs
{
    GameEngine::Weapon* Weapon = nullptr;
    BaseEntity* Target = nullptr;
    // The target has already taken its share.
    const GameEngine::Damage* Damage = nullptr;
};

// A shot of the player's.
struct FireWeaponEvent : BusEvent<FireWeaponEventArgs>
{
};
}
