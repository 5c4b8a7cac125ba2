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
// end at once, and announces each stage so that the scene can replay it. Whoever hears of a stage may end the battle
// then and there, and even start the next one on the same core: the rest of the chain belonged to the battle that
// ended.
class MatchingChain
{
public:
    explicit MatchingChain(Board& board);

    void Resolve();
    // False once the battle in which the chain began has ended.
    bool Lasts() const;

private:
    void DestroyMatched();
    void DestroyBlasted();
    void HitNeighbours();
    bool Settle();
    bool UnloadCargo();
    void DeliverResources(int pathLength);

    // Empties the cell, and keeps the piece until its resources are counted.
    Shape& TakeOut(Cell& cell);
    // Whether the battle lasts after its listeners have heard.
    bool Notify(MatchingChainState state, bool haveChanges = true) const;

    Board& _board;
    Core& _core;
    std::uint32_t _life;
    // In order of destruction.
    PooledList<Shape*> _destroyed;
};
}
