/*
 * Makes one pass of falling and refilling over the board. Run collects the holes, lets cargo drop
 * into them first, and then has Fill close each remaining one by searching upwards for a piece, or
 * for a top cell where one can spawn. It returns whether anything moved or appeared.
 */
#include "model/battle/board/FallPass.h"

#include "model/battle/board/Board.h"

namespace GameEngine
{
using Utility::Format;

FallPass::FallPass(Board& board) : _board(board)
{
    // Counts the pieces spawned in each column during this pass.
    _spawned.resize(board.Field.MainSize.x);
}

bool FallPass::Run()
{
    PooledList<Cell*> holes;
    for (Cell* cell : _board.Field.MainCellsBottom())
        if (!cell->Shape)
            holes.push_back(cell);

    // Cargo goes first, or ordinary pieces would take every hole below it.
    for (Cell*& hole : holes)
        PullCargoInto(hole);
    // An earlier Fill may have closed this hole already, and Fill throws on an occupied cell.
    for (Cell* hole : holes)
        if (!hole->Shape)
            Fill(*hole, 0, 0);
    return _changed;
}

// Moves cargo down one row. The hole's entry in the list then becomes the cell that the cargo
// left, so that Run fills that one later.
bool FallPass::PullCargoInto(Cell*& hole)
{
    for (const int dx : Board::FALL_DIRS_POS)
    {
        Cell* above = Above(*hole, dx);
        if (above && above->Shape && above->Shape->Config->DestroyOnBottom)
        {
            above->TakeShape()->FallTo(hole);
            hole = above;
            _changed = true;
            return true;
        }
    }
    return false;
}

// Gives true once the cell has a piece. The offset is how many columns the search has drifted from
// where it began.
bool FallPass::Fill(Cell& cell, int offset, int depth)
{
    constexpr int MaxDepth = 100;
    // Each call goes one row up, so only a board of more than 101 rows could reach this.
    if (depth > MaxDepth)
        Fail(Format("Recursion depth {0} exeeded", depth));
    if (cell.Shape)
        Fail(Format("Find request for not empty cell {0}", cell));

    if (cell.MainPos().y + 1 == _board.Field.MainSize.y)
    {
        Spawn(cell);
        return true;
    }

    for (const int side : Board::FALL_DIRS_POS)
    {
        // Straight up first. A search that has drifted right then tries up-left before up-right, which keeps it near
        // its own column.
        const int dx = offset <= 0 ? side : -side;
        Cell* above = Above(cell, dx);
        // An empty cell above is filled first, so that its piece can then drop into this one.
        if (!above || !(above->Shape || Fill(*above, offset + dx, depth + 1)))
            continue;
        if (TryFall(*above, cell))
        {
            // The fall has emptied the cell above, so it is refilled in turn. Its result does not
            // matter, as this cell has its piece.
            Fill(*above, offset, depth + 1);
            return true;
        }
    }
    return false;
}

Cell* FallPass::Above(const Cell& cell, int dx) const
{
    const Utility::int2 step(dx, 1);
    const Field& field = _board.Field;
    return field.IsBlocked(cell.MainPos(), step) ? nullptr : field.GetMainCellSafe(cell.MainPos() + step);
}

bool FallPass::TryFall(Cell& from, Cell& to)
{
    if (!from.Shape)
        Fail(Format("Attemt to fall null shape {0}", to));
    // A piece that stays put is no error, and Fill goes on to the next side.
    if (!from.Shape->Config->CanFall)
        return false;
    from.TakeShape()->FallTo(&to);
    _changed = true;
    return true;
}

void FallPass::Spawn(Cell& cell)
{
    if (cell.Shape)
        Fail(Format("Try spawn in non empty cell {0}", cell));
    // The first refill in a column gets offset 0, the next 1, so each has its own place in the
    // queue.
    _board.SpawnNewRandomShape(&cell, _spawned[cell.MainPos().x]++);
    _changed = true;
}

void FallPass::Fail(const std::string& message) const
{
    throw _board.GetException(message, "ApplyMatch");
}
}
