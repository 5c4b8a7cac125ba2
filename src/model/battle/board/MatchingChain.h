#pragma once

#include "model/battle/core/BattleEvents.h"

namespace GameEngine
{
class Board;
class Cell;
class Shape;

// Everything that follows from one valid path, from the match to a settled board with a move on it. It runs to its
// end at once, and announces each stage so that the scene can replay it.
class MatchingChain
{
public:
    explicit MatchingChain(Board& board) : _board(board) {}

    void Resolve();

private:
    void DestroyMatched();
    void DestroyBlasted();
    void HitNeighbours();
    void Settle();
    bool UnloadCargo();
    void DeliverResources(int pathLength);

    // Empties the cell, and keeps the piece until its resources are counted.
    Shape& TakeOut(Cell& cell);
    void Notify(MatchingChainState state, bool haveChanges = true) const;

    Board& _board;
    // In order of destruction.
    PooledList<Shape*> _destroyed;
};
}
