/*
 * Picks the kinds of pieces a board may refill with, by moving them from a private list of
 * candidates to the board's Shapes. Build first claims what the ship can use, then draws at random
 * until enough distinct match ids are present, then adds leftovers that share such an id. Because
 * a kind leaves the candidates once it is registered, the later draws cannot take it again.
 */
#include "model/battle/board/PaletteBuilder.h"

#include "model/battle/board/Board.h"
#include "model/battle/core/Core.h"
#include "model/battle/core/RandomExtensions.h"
#include "model/battle/enemies/Level.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/Shield.h"
#include "model/battle/ship/Weapon.h"
#include "model/battle/ship/WeaponPrototype.h"

namespace GameEngine
{
using Utility::Require;

PaletteBuilder::PaletteBuilder(Board& board) : _board(board), _candidates(board.Config->Shapes)
{
    for (const WeightedShape& candidate : _candidates)
        Require(candidate.Value, "A kind of piece in the board's Shapes");
}

void PaletteBuilder::Build()
{
    const Core& core = *_board.Core;
    const PlayerShip& ship = Require(core.PlayerShip, "The player's ship");
    Claim(ship.Prototype().HealResourceId, Yield::MainOrAuxiliary);
    Claim(Require(ship.Shield, "The ship's shield").Config.Prototype->HealResourceId, Yield::MainOrAuxiliary);
    for (const Weapon* weapon : ship.Weapons)
        Claim(weapon->Prototype().ResourceId, Yield::MainOnly);

    // A required id counts towards MinShapes at once, though its kinds may enter Shapes only in
    // the last loop.
    for (const MatchId id : Require(core.Level, "The level").Config->RequiredMatchIds)
        CountAsPresent(id);

    // With MinShapes 5 and 3 ids present, this draws until 2 new ids have come or the candidates
    // run out. A draw that repeats an id is kept but not counted.
    while (!_candidates.empty() && std::ssize(_presentIds) < _board.Config->MinShapes)
        Register(RandomExtensions::RandomIndex(_candidates, *core.Random));

    for (const WeightedShape& candidate : _candidates)
        if (std::ranges::count(_presentIds, candidate.Value->MatchId))
            _board.Shapes.push_back(candidate);
}

void PaletteBuilder::Claim(ResourceId resource, Yield yield)
{
    if (!std::ranges::count(_board.NotFreeResources, resource))
        _board.NotFreeResources.push_back(resource);

    for (std::size_t index = 0; index < _candidates.size();)
    {
        const ShapeConfig& kind = *_candidates[index].Value;
        const bool yieldsOnTheSide = std::ranges::count(kind.AuxResourceValue, resource, &ResourceValue::ResourceId);
        // Register erases the candidate, which slides the next one into index, so index advances
        // only when nothing was taken.
        if (kind.ResourceValue.ResourceId == resource || (yield == Yield::MainOrAuxiliary && yieldsOnTheSide))
            Register(index);
        else
            ++index;
    }
}

void PaletteBuilder::Register(std::size_t candidate)
{
    const MatchId id = _board.Shapes.emplace_back(_candidates[candidate]).Value->MatchId;
    _candidates.erase(_candidates.begin() + candidate);
    if (!std::ranges::count(_board.CommodConfig->IgnoreForUniqueShapes, id))
        CountAsPresent(id);
}

void PaletteBuilder::CountAsPresent(MatchId id)
{
    if (!std::ranges::count(_presentIds, id))
        _presentIds.push_back(id);
}
}
