/*
 * Searches the board for promising paths on a private graph of spots. The constructor copies each
 * piece's kind, rule, worth and open neighbours into the graph, and SketchAll then runs a bounded
 * depth-first search from each piece that can start a path. The search shares _path, _best and
 * _stepsLeft, so one sketcher serves one search at a time.
 */
#include "tools/bot/PathSketcher.h"

#include "model/battle/board/Board.h"
#include "model/battle/board/MatchingRules.h"
#include "tools/bot/Appetite.h"

namespace Bot
{
using namespace GameEngine;
using Utility::int2;

namespace
{
// How far the search from one piece goes. It finds long paths but seldom the longest, much like a person.
constexpr int StepsPerStart = 24;
// A guess at what a bomb or a converter adds; the trial tells the truth.
constexpr float SpecialPiece = 3;

// What a path through this cell does to the crates and walls around it.
float WorthOfNeighbours(const Field& field, const Cell& cell, const Appetite& appetite)
{
    float worth = 0;
    for (const int2 side : Board::NEAR_POS)
    {
        const Shape* wall = field.ShapeAtFull(cell.FullPos + side);
        // Walls lie between main cells on the full grid, so one step finds the wall and two steps
        // find the next piece. A wall hides the piece behind it.
        const Shape* neighbour = wall ? wall : field.ShapeAtFull(cell.FullPos + side * 2);
        if (neighbour && !neighbour->Config->IgnoreNearActions)
            worth += appetite.Of(*neighbour, DestroyType::Explode) / 2;
    }
    return worth;
}
}

PathSketcher::PathSketcher(const Board& board, const Appetite& appetite)
    : _spots(board.Field.MainSize.x * board.Field.MainSize.y)
{
    const Field& field = board.Field;
    for (const Cell* cell : field.MainCellsBottom())
    {
        // The spot of an empty cell keeps its defaults: CanStart is false and no neighbour list
        // includes it.
        if (!cell->Shape)
            continue;
        const ShapeConfig& config = *cell->Shape->Config;
        Spot& spot = _spots[field.MainGridToLinear(cell->MainPos())];
        spot.Pos = cell->MainPos();
        spot.Kind = cell->Shape->MatchId();
        spot.Rule = board.CommodConfig->TryGetMatchRule(spot.Kind);
        spot.CanStart = config.CanStart;
        spot.IsMoveable = config.IsMoveable;
        spot.Worth = appetite.Of(*cell->Shape, DestroyType::Matching) + WorthOfNeighbours(field, *cell, appetite) +
                     (config.IsBomb || config.IsConverter ? SpecialPiece : 0);

        // Only addresses are taken here, so a neighbour may be filled in later. They stay valid
        // because _spots is never resized, and Neighbours has room for 8 steps.
        for (const int2 step : MatchingRules::AROUND_POSITIONS)
            if (const Cell* next = field.GetMainCellSafe(spot.Pos + step);
                next && next->Shape && !field.IsBlocked(spot.Pos, step))
                spot.Neighbours[spot.NeighbourCount++] = &_spots[field.MainGridToLinear(spot.Pos + step)];
    }
}

std::vector<PathSketcher::Sketch> PathSketcher::SketchAll()
{
    std::vector<Sketch> sketches;
    for (Spot& start : _spots)
    {
        if (!start.CanStart)
            continue;
        _best = {};
        _stepsLeft = StepsPerStart;
        Extend(start, start, MatchId(), 0);
        if (!_best.Path.empty())
            sketches.push_back(std::move(_best));
    }
    std::ranges::stable_sort(sketches, std::greater(), &Sketch::Worth);
    return sketches;
}

void PathSketcher::Extend(Spot& spot, const Spot& head, MatchId stored, float worth)
{
    // The budget counts spots entered over all branches, not path length, and is not given back on
    // return. With 24 steps the start takes one and leaves 23.
    --_stepsLeft;
    spot.IsVisited = true;
    _path.push_back(spot.Pos);
    worth += spot.Worth;
    // Both stored and worth are passed by value, so backing out of a branch restores them.
    if (spot.Rule && spot.Rule->StoreId)
        stored = spot.Kind;

    if (std::ssize(_path) >= MatchingRules::MIN_MATCH_LENGTH && worth > _best.Worth)
    {
        _best.Path = _path;
        _best.Worth = worth;
    }

    // A moveable head stays the piece to compare with while the path grows; otherwise the next
    // spot takes over. A head without a rule ends the path.
    for (Spot* next : std::span(spot.Neighbours.data(), spot.NeighbourCount))
        if (_stepsLeft > 0 && !next->IsVisited && head.Rule && head.Rule->CanContine(next->Kind, stored))
            Extend(*next, head.IsMoveable ? head : *next, stored, worth);

    // Undoing both marks lets other branches pass through this spot.
    _path.pop_back();
    spot.IsVisited = false;
}
}
