#pragma once

#include "utility/collections/IOrderable.h"

// Which of several overlapping targets a tap means. The one with the lowest order is taken and then goes behind all
// the others, so tapping the same spot again and again cycles through them.
namespace GameEngine
{
struct SortedRaycasting
{
    // The last order that was given out.
    int GlobalSortOrder = 0;
};

struct ISortedRaycastable : IOrderable
{
    virtual GameEngine::SortedRaycasting& SortedRaycasting() const = 0;
};

namespace SortedRaycastingExtensions
{
// Of equal orders the earliest wins. Null when the collection holds nothing but nulls.
template <class T>
T* FindFront(const std::vector<T*>& collection)
{
    T* front = nullptr;
    for (T* element : collection)
        if (element && (!front || element->Order < front->Order))
            front = element;
    return front;
}

inline void PushBack(ISortedRaycastable* element)
{
    if (element)
        element->Order = ++element->SortedRaycasting().GlobalSortOrder;
}
}
}
