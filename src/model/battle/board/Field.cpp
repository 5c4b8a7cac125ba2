#include "model/battle/board/Field.h"

#include "utility/pools/ArrayPool.h"

namespace GameEngine
{
CellType Field::FullCellType(int2 full)
{
    const bool onColumn = full.x & 1;
    const bool onRow = full.y & 1;
    if (onColumn)
        return onRow ? CellType::Main : CellType::BarrierHorisontal;
    return onRow ? CellType::BarrierVertical : CellType::Corner;
}

void Field::EnsureSize(int2 mainSize)
{
    const int2 fullSize = mainSize * 2 + 1;
    if (_grid->GetSize() != fullSize)
    {
        ReturnArray2(*_grid);
        *_grid = Array2Pool<Cell*>::Get(fullSize);
    }
    MainSize = mainSize;
    FullSize = fullSize;
}

void Field::Clear()
{
    for (Cell* cell : MainCellsBottom())
        DestroyToPoolExt(cell);
    // Every copy of the field is left with an empty grid, not with one that the pool hands out again.
    ReturnArray2(*_grid);
    *_grid = {};
    MainSize = FullSize = int2::ZERO;
}

Shape* Field::ShapeAtFull(int2 pos) const
{
    const Cell* cell = GetFullCellSafe(pos);
    return cell ? cell->Shape : nullptr;
}

bool Field::IsBlocked(int2 mainPos, int2 mainDelta) const
{
    if (mainDelta.LengthChebyshev() != 1)
        throw GameEngineException("mainDelta.LengthChebyshev must be equal to 1");

    const auto wall = [&, from = MainToFull(mainPos)](int dx, int dy) {
        return ShapeAtFull(from + int2(dx, dy)) != nullptr;
    };
    const auto [dx, dy] = mainDelta;
    if (dx == 0 || dy == 0)
        return wall(dx, dy);

    // A diagonal step crosses a corner, where four walls can meet. Exactly two of them close it, unless they only
    // fence off one of the two cells beside the step. Three or four do not, so levels avoid that.
    switch (wall(0, dy) | wall(dx, 0) << 1 | wall(2 * dx, dy) << 2 | wall(dx, 2 * dy) << 3)
    {
    case 0b0011: // round the start
    case 0b0101: // straight across
    case 0b1010: // straight up
    case 0b1100: // round the target
        return true;
    default: return false;
    }
}

Utility::int2 Field::LinearToGrid(int index, int width)
{
    return {Utility::Wrapping::Remainder(index, width), Utility::Wrapping::Divide(index, width)};
}
}
