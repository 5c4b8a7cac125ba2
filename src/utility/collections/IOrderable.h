#pragma once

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

// The items of a collection of pointers that are orderable, without the nulls.
template <class Collection>
std::vector<IOrderable*> FilterOrderable(const Collection& collection)
{
    std::vector<IOrderable*> orderable;
    for (const auto& item : collection)
        if (auto* found = item ? dynamic_cast<IOrderable*>(&*item) : nullptr)
            orderable.push_back(found);
    return orderable;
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
