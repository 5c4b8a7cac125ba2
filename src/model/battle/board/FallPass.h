#pragma once

#include "utility/pools/ListPool.h"

#include <string>

namespace GameEngine
{
class Board;
class Cell;

// One pass of gravity. Each empty cell pulls the nearest piece from above, sliding round walls and fixed pieces, and
// each cell emptied on the way is filled in turn, up to the top row, where new pieces come in.
class FallPass
{
public:
    explicit FallPass(Board& board);

    // Whether anything fell or came in, even a piece that came in above a hole and cannot fall into it.
    bool Run();

private:
    bool PullCargoInto(Cell*& hole);
    // `offset` is how far the search has drifted to the right.
    bool Fill(Cell& cell, int offset, int depth);
    // The cell one row up that a piece could fall from; null when it is walled off or outside.
    Cell* Above(const Cell& cell, int dx) const;
    bool TryFall(Cell& from, Cell& to);
    void Spawn(Cell& cell);
    [[noreturn]] void Fail(const std::string& message) const;

    Board& _board;
    // For each column, how many pieces have come in.
    PooledList<int> _spawned;
    bool _changed = false;
};
}
