#pragma once

#include "utility/Errors.h"

#include <algorithm>
#include <vector>

namespace Utility
{
// A first-in, first-out ring whose items can also be reached by position; 0 is the oldest.
template <class T>
class IndexedQueue
{
public:
    struct IndexedValue
    {
        int Index;
        T Value;

        bool operator==(const IndexedValue&) const = default;
    };

    explicit IndexedQueue(int initialBufferSize) : _array(std::max(initialBufferSize, 1)) {}

    int Count() const { return _len; }
    // The position is not checked against Count.
    T& operator[](int index) { return _array[(_start + index) % _array.size()]; }
    const T& operator[](int index) const { return _array[(_start + index) % _array.size()]; }

    void Enqueue(T t)
    {
        if (_len == std::ssize(_array))
        {
            std::ranges::rotate(_array, _array.begin() + std::exchange(_start, 0));
            _array.resize(2 * _array.size());
        }
        (*this)[_len++] = std::move(t);
    }

    T Dequeue()
    {
        if (_len == 0)
            throw InvalidOperationException("Queue is empty");
        T oldest = std::move((*this)[0]);
        _start = (_start + 1) % _array.size();
        --_len;
        return oldest;
    }

    std::vector<T> AsEnumerable() const { return List<T>(false); }
    std::vector<T> AsReversedEnumerable() const { return List<T>(true); }
    std::vector<IndexedValue> AsIndexedEnumerable() const { return List<IndexedValue>(false); }
    std::vector<IndexedValue> AsReversedIndexedEnumerable() const { return List<IndexedValue>(true); }

private:
    template <class Item>
    std::vector<Item> List(bool newestFirst) const
    {
        std::vector<Item> items;
        for (int step = 0; step < _len; ++step)
        {
            const int index = newestFirst ? _len - 1 - step : step;
            if constexpr (std::is_same_v<Item, T>)
                items.push_back((*this)[index]);
            else
                items.push_back({index, (*this)[index]});
        }
        return items;
    }

    std::vector<T> _array;
    std::size_t _start = 0;
    int _len = 0;
};
}
