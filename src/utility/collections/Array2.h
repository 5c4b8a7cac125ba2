/*
 * Keeps the cells of a two-dimensional grid in one vector, sized once by the constructor. Both
 * index operators go through IndexOf, which checks the position, while iteration walks the vector
 * directly. Declaring the moves removes the implicit copies, so a grid can be moved but not
 * copied.
 */
#pragma once

#include "utility/int2.h"

#include <vector>

namespace Utility
{
// A grid of fixed size. A position outside it throws ArgumentOutOfRangeException.
template <class T>
class Array2
{
public:
    Array2() = default;
    explicit Array2(int2 size) : _size(size)
    {
        if (size.x < 0 || size.y < 0)
            throw ArgumentOutOfRangeException("A grid cannot have the size " + size.ToString());
        // Converting x first makes the product a std::size_t, since a large grid could overflow
        // int.
        _cells.resize(std::size_t(size.x) * size.y);
    }
    // The source's size is reset along with its cells, or Contains would still accept positions
    // that have none.
    Array2(Array2&& other) noexcept : _size(std::exchange(other._size, {})), _cells(std::move(other._cells)) {}
    Array2& operator=(Array2&& other) noexcept
    {
        _size = std::exchange(other._size, {});
        _cells = std::move(other._cells);
        return *this;
    }

    int2 GetSize() const { return _size; }
    bool Contains(int2 at) const { return at.x >= 0 && at.y >= 0 && at.x < _size.x && at.y < _size.y; }
    T& operator[](int2 at) { return _cells[IndexOf(at)]; }
    const T& operator[](int2 at) const { return _cells[IndexOf(at)]; }

    // Column by column: y changes fastest.
    auto begin() { return _cells.begin(); }
    auto end() { return _cells.end(); }
    auto begin() const { return _cells.begin(); }
    auto end() const { return _cells.end(); }
    bool empty() const { return _cells.empty(); }

private:
    std::size_t IndexOf(int2 at) const
    {
        if (!Contains(at))
            throw ArgumentOutOfRangeException(at.ToString() + " lies outside a grid of " + _size.ToString());
        // In a grid of 4 by 3, position (2, 1) is cell 2 * 3 + 1 = 7.
        return std::size_t(at.x) * _size.y + at.y;
    }

    int2 _size;
    std::vector<T> _cells;
};
}
