#pragma once

#include "model/battle/board/Cell.h"
#include "utility/collections/Array2.h"
#include "utility/collections/Sequence.h"

#include <functional>
#include <memory>

namespace GameEngine
{
// Some of a grid's cells, row by row and left to right. It reads the grid as it goes.
class CellRange
{
public:
    class Iterator
    {
    public:
        using value_type = Cell*;
        using difference_type = std::ptrdiff_t;

        Cell* operator*() const { return (*_range->_grid)[_pos]; }
        Iterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return _rowsLeft <= 0; }

    private:
        friend class CellRange;

        const CellRange* _range = nullptr;
        Utility::int2 _pos;
        int _rowsLeft = 0;
    };

    // The range keeps the grid that it reads, as a copy of the field would.
    CellRange(std::shared_ptr<const Utility::Array2<Cell*>> grid, Utility::int2 first, Utility::int2 step, int rows)
        : _grid(std::move(grid)), _first(first), _step(step), _rows(first.x < _grid->GetSize().x ? rows : 0)
    {
    }

    Iterator begin() const;
    std::default_sentinel_t end() const { return {}; }

private:
    std::shared_ptr<const Utility::Array2<Cell*>> _grid;
    Utility::int2 _first;
    Utility::int2 _step;
    int _rows;
};

// The geometry of the board. Pieces are matched on main cells; between those lie barrier cells, where a piece is a
// wall, and at the crossings corner cells. Main position (x, y) is full position (2x + 1, 2y + 1). Row 0 is the
// bottom row. A copy of a field reads and writes the same grid.
class Field
{
public:
    using int2 = Utility::int2;

    Field() = default;
    Field(const Field&) = default;
    Field& operator=(const Field&) = default;

    int2 MainSize;
    int2 FullSize;

    static constexpr int2 MainToFull(int2 main) { return main * 2 + 1; }
    // A barrier maps to the main cell below it or to its left.
    static constexpr int2 FullToMain(int2 full) { return (full - 1) >> 1; }
    static CellType FullCellType(int2 full);

    void EnsureSize(int2 mainSize);
    // Destroys the main cells and gives up the grid. The other cells go with their manager.
    void Clear();

    bool IsMainCellValid(int2 pos) const { return IsInside(pos, MainSize); }
    bool IsFullCellValid(int2 pos) const { return IsInside(pos, FullSize); }
    // Off the grid, the plain forms throw and the safe forms give null.
    Cell* GetMainCell(int2 pos) const { return GetFullCell(MainToFull(pos)); }
    Cell* GetMainCellSafe(int2 pos) const { return IsMainCellValid(pos) ? GetMainCell(pos) : nullptr; }
    Cell* GetFullCell(int2 pos) const { return (*_grid)[pos]; }
    Cell* GetFullCellSafe(int2 pos) const { return IsFullCellValid(pos) ? GetFullCell(pos) : nullptr; }
    // The piece at a full position; null for an empty cell and off the grid.
    Shape* ShapeAtFull(int2 pos) const;

    // "Bottom" starts at row 0 and "Top" at the highest row.
    CellRange MainCellsBottom() const { return {_grid, {1, 1}, {2, 2}, MainSize.y}; }
    CellRange MainCellsTop() const { return {_grid, {1, FullSize.y - 2}, {2, -2}, MainSize.y}; }
    CellRange FullCellsBottom() const { return {_grid, {0, 0}, {1, 1}, FullSize.y}; }
    CellRange FullCellsTop() const { return {_grid, {0, FullSize.y - 1}, {1, -1}, FullSize.y}; }
    // Empty for a row that the board does not have.
    CellRange MainRow(int row) const { return {_grid, MainToFull({0, row}), {2, 2}, row >= 0 && row < MainSize.y}; }

    // What the Ref walks call: with a position and the grid's own slot there, and in the second form the caller's data
    // first.
    using RefCellAction = std::function<void(int2 pos, Cell*& cell)>;
    template <class T>
    using RefCellAction2 = std::function<void(T data, int2 pos, Cell*& cell)>;

    // Calls action(pos, cell) with the grid's own slot, bottom row first, so that it can fill the grid.
    template <class Action>
    void ForEachFullCellRef(Action action)
    {
        if (!Utility::Sequence::IsNull(action))
            for (int y = 0; y < FullSize.y; ++y)
                for (int x = 0; x < FullSize.x; ++x)
                    action(int2(x, y), (*_grid)[{x, y}]);
    }

    // The same with the caller's data first: action(data, pos, cell).
    template <class Data, class Action>
    void ForEachFullCellRef(Data data, Action action)
    {
        if (!Utility::Sequence::IsNull(action))
            ForEachFullCellRef([&](int2 pos, Cell*& cell) { action(data, pos, cell); });
    }

    // The main cells' slots, by main position.
    template <class Action>
    void ForEachMainCellRef(Action action)
    {
        if (!Utility::Sequence::IsNull(action))
            for (int y = 0; y < MainSize.y; ++y)
                for (int x = 0; x < MainSize.x; ++x)
                    action(int2(x, y), (*_grid)[MainToFull({x, y})]);
    }

    template <class Data, class Action>
    void ForEachMainCellRef(Data data, Action action)
    {
        if (!Utility::Sequence::IsNull(action))
            ForEachMainCellRef([&](int2 pos, Cell*& cell) { action(data, pos, cell); });
    }

    // action(cell), or action(data, cell), over the cells in the order of the matching walk above.
    template <class... Action>
    void ForEachMainCellBottom(Action&&... action) const
    {
        ForEach(MainCellsBottom(), action...);
    }
    template <class... Action>
    void ForEachMainCellTop(Action&&... action) const
    {
        ForEach(MainCellsTop(), action...);
    }
    template <class... Action>
    void ForEachFullCellBottom(Action&&... action) const
    {
        ForEach(FullCellsBottom(), action...);
    }
    template <class... Action>
    void ForEachFullCellTop(Action&&... action) const
    {
        ForEach(FullCellsTop(), action...);
    }

    // Whether walls close the step from a main cell to one of its eight neighbours.
    bool IsBlocked(int2 mainPos, int2 mainDelta) const;

    int MainGridToLinear(int2 pos) const { return pos.x + pos.y * MainSize.x; }
    int FullGridToLinear(int2 pos) const { return pos.x + pos.y * FullSize.x; }
    int2 MainLinearToGrid(int index) const { return LinearToGrid(index, MainSize.x); }
    int2 FullLinearToGrid(int index) const { return LinearToGrid(index, FullSize.x); }
    int MainToFullLinear(int index) const { return FullGridToLinear(MainToFull(MainLinearToGrid(index))); }
    int FullToMainLinear(int index) const { return MainGridToLinear(FullToMain(FullLinearToGrid(index))); }

private:
    template <class Action>
    static void ForEach(const CellRange& cells, const Action& action)
    {
        if (!Utility::Sequence::IsNull(action))
            for (Cell* cell : cells)
                action(cell);
    }
    template <class Data, class Action>
    static void ForEach(const CellRange& cells, Data& data, const Action& action)
    {
        if (!Utility::Sequence::IsNull(action))
            for (Cell* cell : cells)
                action(data, cell);
    }

    static bool IsInside(int2 pos, int2 size) { return pos.x >= 0 && pos.y >= 0 && pos.x < size.x && pos.y < size.y; }
    static int2 LinearToGrid(int index, int width);

    std::shared_ptr<Utility::Array2<Cell*>> _grid = std::make_shared<Utility::Array2<Cell*>>();
};

inline CellRange::Iterator CellRange::begin() const
{
    Iterator first;
    first._range = this;
    first._pos = _first;
    first._rowsLeft = _rows;
    return first;
}

inline CellRange::Iterator& CellRange::Iterator::operator++()
{
    _pos.x += _range->_step.x;
    if (_pos.x >= _range->_grid->GetSize().x)
    {
        _pos = {_range->_first.x, _pos.y + _range->_step.y};
        --_rowsLeft;
    }
    return *this;
}
}
