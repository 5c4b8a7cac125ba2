#pragma once

#include "model/battle/core/BattleEvents.h"

#include <cstdint>

namespace GameEngine
{
class Board;
class Cell;
class Core;
class Shape;

// Everything that follows from one valid path, from the match to a settled board with a move on it. It runs to its
// end at once, and announces each stage so that the scene can replay it. Whoever hears a stage may end the battle then
// and there; the rest of the chain belonged to it and is dropped, pieces and all, with the battle.
class MatchingChain
{
public:
    explicit MatchingChain(Board& board);

    void Resolve();

private:
    void DestroyMatched();
    void DestroyBlasted();
    void HitNeighbours();
    // False once the battle has ended under it.
    bool Settle();
    bool UnloadCargo();
    void DeliverResources(int pathLength);

    // Empties the cell, and keeps the piece until its resources are counted.
    Shape& TakeOut(Cell& cell);
    // False once a listener has ended the battle.
    bool Notify(MatchingChainState state, bool haveChanges = true) const;

    Board& _board;
    Core& _core;
    // The battle's life that the chain belongs to.
    std::uint32_t _life;
    // In order of destruction.
    PooledList<Shape*> _destroyed;
};
}
