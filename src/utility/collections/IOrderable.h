#pragma once

#include "utility/collections/LiveSequence.h"
#include "utility/Errors.h"
#include "utility/FlagNumberComprasionType.h"

#include <cstdlib>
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

// The orderable items of a list of pointers, without the nulls. Each walk reads the list as it then stands.
template <class Collection>
struct OrderableOf
{
    const Collection* Items = nullptr;

    std::size_t Count() const { return Items ? std::size(*Items) : 0; }
    IOrderable* At(std::size_t index) const
    {
        const auto& item = (*Items)[index];
        return item ? dynamic_cast<IOrderable*>(&*item) : nullptr;
    }
    bool Wanted(std::size_t index) const { return At(index) != nullptr; }
};

template <class Collection>
Utility::LiveSequence<OrderableOf<Collection>> FilterOrderable(const Collection& collection)
{
    return Utility::LiveSequence<OrderableOf<Collection>>({&collection});
}
// The view reads the list where it lies, so a list that is about to go cannot be given.
template <class Collection>
void FilterOrderable(const Collection&& collection) = delete;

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
