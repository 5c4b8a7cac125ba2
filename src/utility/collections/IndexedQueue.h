#pragma once

#include "utility/collections/LiveSequence.h"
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

    // Light views: each walk reads the queue as it stands when the walk begins, position by position. The queue must
    // not change during a walk.
    auto AsEnumerable() const { return View<T, false>(); }
    auto AsReversedEnumerable() const { return View<T, true>(); }
    auto AsIndexedEnumerable() const { return View<IndexedValue, false>(); }
    auto AsReversedIndexedEnumerable() const { return View<IndexedValue, true>(); }

private:
    template <class Item, bool NewestFirst>
    struct Positions
    {
        const IndexedQueue* Queue = nullptr;

        std::size_t Count() const { return Queue ? Queue->_len : 0; }
        Item At(std::size_t step) const
        {
            const int index = NewestFirst ? Queue->_len - 1 - static_cast<int>(step) : static_cast<int>(step);
            if constexpr (std::is_same_v<Item, T>)
                return (*Queue)[index];
            else
                return {index, (*Queue)[index]};
        }
    };

    template <class Item, bool NewestFirst>
    LiveSequence<Positions<Item, NewestFirst>> View() const
    {
        return LiveSequence<Positions<Item, NewestFirst>>({this});
    }

    std::vector<T> _array;
    std::size_t _start = 0;
    int _len = 0;
};
}
