/*
 * Recycles arrays and grids, so that a request for a size returned earlier can reuse its storage.
 * Get moves the latest returned array of exactly that size out of its stack, or makes a new one
 * when there is none. Return moves an array back in, by default with its elements reset. Each
 * element type has its own static stacks, which a mutex guards.
 */
#pragma once

#include "utility/collections/Array2.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace GameEngine
{
// Stacks of arrays by their exact size. An empty array stands for none and is not kept.
template <class Size, class Array>
class SizedStacks
{
public:
    std::optional<Array> Pop(Size size)
    {
        const std::lock_guard lock(_lock);
        const auto found = _pool.find(size);
        // A size whose arrays are all in use keeps its empty stack, so finding the key is not
        // enough.
        if (found == _pool.end() || found->second.empty())
            return std::nullopt;
        Array array = std::move(found->second.back());
        found->second.pop_back();
        return array;
    }

    void Push(Size size, Array&& array, bool clear)
    {
        if (array.empty())
            return;
        // An array returned with clear off comes out of a later Get with its old contents, since
        // Pop resets nothing. The filling needs no lock, as the array is not in the pool yet.
        if (clear)
            std::fill(array.begin(), array.end(), std::iter_value_t<decltype(array.begin())>());
        const std::lock_guard lock(_lock);
        _pool[size].push_back(std::move(array));
    }

private:
    std::mutex _lock;
    std::unordered_map<Size, std::vector<Array>> _pool;
};

// Scratch arrays of an exact length.
template <class T>
class ArrayPool
{
public:
    static std::vector<T> Get(int capacity)
    {
        if (capacity < 0)
            throw Utility::ArgumentOutOfRangeException("An array cannot have a negative length");
        auto pooled = _stacks.Pop(capacity);
        return pooled ? std::move(*pooled) : std::vector<T>(capacity);
    }

    static void Return(std::vector<T>&& array, bool clear = true)
    {
        // Push takes the array by reference, so size() still sees it whole, whichever argument is
        // evaluated first.
        _stacks.Push(array.size(), std::move(array), clear);
    }

private:
    static inline SizedStacks<std::size_t, std::vector<T>> _stacks;
};

// Grids of an exact size.
template <class T>
class Array2Pool
{
public:
    static Utility::Array2<T> Get(Utility::int2 size)
    {
        auto pooled = _stacks.Pop(size);
        return pooled ? std::move(*pooled) : Utility::Array2<T>(size);
    }

    static void Return(Utility::Array2<T>&& array, bool clear = true)
    {
        _stacks.Push(array.GetSize(), std::move(array), clear);
    }

private:
    static inline SizedStacks<Utility::int2, Utility::Array2<T>> _stacks;
};

template <class T>
void ReturnArray(std::vector<T>& array, bool clear = true)
{
    ArrayPool<T>::Return(std::move(array), clear);
}

template <class T>
void ReturnArray2(Utility::Array2<T>& array, bool clear = true)
{
    Array2Pool<T>::Return(std::move(array), clear);
}
}
