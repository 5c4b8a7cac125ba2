#pragma once

#include <initializer_list>
#include <mutex>
#include <vector>

namespace GameEngine
{
// Keeps the storage of temporary lists, in three classes of capacity, so that a running battle allocates next to
// nothing. A list is moved out of the pool and moved back in.
template <class T>
class ListPool
{
public:
    using List = std::vector<T>;

    // A list of the smallest class of capacity that has one.
    static List Get()
    {
        const std::lock_guard lock(_lock);
        for (auto* stack : {&_poolSmall, &_poolMed, &_poolLarge})
            if (!stack->empty())
                return Pop(*stack);
        return {};
    }

    // Any list of that capacity's class, which may still have to grow.
    static List Get(std::size_t capacity)
    {
        const std::lock_guard lock(_lock);
        if (auto& stack = GetPool(capacity); !stack.empty())
            return Pop(stack);
        List list;
        list.reserve(capacity);
        return list;
    }

    static void Return(List&& list, bool clear = true)
    {
        if (clear)
            list.clear();
        const std::lock_guard lock(_lock);
        GetPool(list.capacity()).push_back(std::move(list));
    }

private:
    static std::vector<List>& GetPool(std::size_t capacity)
    {
        return capacity < 16 ? _poolSmall : capacity < 128 ? _poolMed : _poolLarge;
    }

    static List Pop(std::vector<List>& stack)
    {
        List list = std::move(stack.back());
        stack.pop_back();
        return list;
    }

    static inline std::mutex _lock;
    static inline std::vector<List> _poolSmall;
    static inline std::vector<List> _poolMed;
    static inline std::vector<List> _poolLarge;
};

template <class T>
void ReturnList(std::vector<T>& list, bool clear = true)
{
    ListPool<T>::Return(std::move(list), clear);
}

// A pooled list for the length of a scope.
template <class T>
class PooledList : public std::vector<T>
{
public:
    PooledList() : std::vector<T>(ListPool<T>::Get()) {}
    explicit PooledList(std::size_t capacity) : std::vector<T>(ListPool<T>::Get(capacity)) {}
    PooledList(const PooledList&) = delete;
    ~PooledList() { ReturnList<T>(*this); }
};
}
