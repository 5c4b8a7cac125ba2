#pragma once

#include "utility/Errors.h"
#include "utility/FlagNumberComprasionType.h"

#include <cstdlib>
#include <iterator>
#include <ranges>
#include <vector>

namespace GameEngine
{
// A record with a place in a sequence: an episode, a level, a target.
struct IOrderable
{
    virtual ~IOrderable() = default;

    int Order = 0;
};

bool OrderQualifies(int own, int order, FlagNumberComprasionType comprasion);

// Among pointers to orderable records, finds the one whose Order relates to `order` as asked and lies nearest to it.
// Of two equally near, the earlier wins. A null item throws.
template <class Collection, class Pointer>
bool TryFindWithOrder(const Collection& collection, int order, Pointer& foundElement,
                      FlagNumberComprasionType comprasion)
{
    Pointer found{};
    std::int64_t nearest = INT64_MAX;
    for (const auto& item : collection)
    {
        const int own = Utility::Require(item, "An orderable item").Order;
        const std::int64_t distance = std::abs(std::int64_t{own} - order);
        if (!OrderQualifies(own, order, comprasion) || distance >= nearest)
            continue;
        found = item;
        nearest = distance;
        if (distance == 0)
            break;
    }
    foundElement = found;
    return nearest != INT64_MAX;
}

// The items of a collection of pointers that are orderable, without the nulls: a view, and each walk reads the
// collection as it is when the walk begins. The collection must not change during a walk.
template <class Collection>
class OrderableView
{
public:
    class Iterator
    {
    public:
        using value_type = IOrderable*;
        using difference_type = std::ptrdiff_t;
        using Inner = decltype(std::ranges::begin(std::declval<const Collection&>()));
        using InnerEnd = decltype(std::ranges::end(std::declval<const Collection&>()));

        Iterator() = default;
        Iterator(Inner at, InnerEnd end) : _at(std::move(at)), _end(std::move(end)) { Skip(); }

        IOrderable* operator*() const { return Cast(*_at); }
        Iterator& operator++()
        {
            ++_at;
            Skip();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return _at == _end; }

    private:
        static IOrderable* Cast(const auto& item) { return item ? dynamic_cast<IOrderable*>(&*item) : nullptr; }
        void Skip()
        {
            while (_at != _end && !Cast(*_at))
                ++_at;
        }

        Inner _at{};
        InnerEnd _end{};
    };

    explicit OrderableView(const Collection& collection) : _collection(&collection) {}

    Iterator begin() const { return {std::ranges::begin(*_collection), std::ranges::end(*_collection)}; }
    std::default_sentinel_t end() const { return {}; }

private:
    const Collection* _collection;
};

template <class Collection>
OrderableView<Collection> FilterOrderable(const Collection& collection)
{
    return OrderableView<Collection>(collection);
}

template <class Collection, class T>
bool TryFindWithOrderWithFilter(const Collection& collection, int order, T*& foundElement,
                                FlagNumberComprasionType comprasion)
{
    IOrderable* found = nullptr;
    TryFindWithOrder(FilterOrderable(collection), order, found, comprasion);
    foundElement = dynamic_cast<T*>(found);
    return foundElement != nullptr;
}
}
