#pragma once

#include "utility/collections/Sequence.h"
#include "utility/Wrapping.h"

#include <algorithm>

// Reaching and removing items by position. A missing list counts as empty, and where there is no item the result is
// the default value, unless a function says that it throws.
namespace Utility
{
template <class List>
bool InRange(const List& collection, int index)
{
    return index >= 0 && index < Sequence::CountOf(collection);
}

// Walks to the position if the sequence cannot be indexed.
template <class Source>
bool ETryFastIndex(const Source& list, int index, Sequence::ItemOf<Source>& value)
{
    value = {};
    const auto* items = Sequence::Open(list);
    if (!items || index < 0)
        return false;
    const auto at = std::ranges::next(std::ranges::begin(*items), index, std::ranges::end(*items));
    if (at == std::ranges::end(*items))
        return false;
    value = *at;
    return true;
}

template <class Source>
auto EFastIndex(const Source& list, int index)
{
    Sequence::ItemOf<Source> value;
    ETryFastIndex(list, index, value);
    return value;
}

template <Sequence::Indexable List>
auto FastFirst(const List& list)
{
    return EFastIndex(list, 0);
}

template <Sequence::Indexable List>
auto FastLast(const List& list)
{
    return EFastIndex(list, Sequence::CountOf(list) - 1);
}

// Position 1 is the last item.
template <Sequence::Indexable List>
bool TryFastFromEnd(const List& list, int pos, Sequence::ItemOf<List>& value)
{
    return ETryFastIndex(list, pos < 1 ? -1 : Sequence::CountOf(list) - pos, value);
}

template <Sequence::Indexable List>
bool TryFastLast(const List& list, Sequence::ItemOf<List>& value)
{
    return TryFastFromEnd(list, 1, value);
}

// Throws for a position outside the list.
template <Sequence::Indexable List>
auto FastFromEnd(const List& list, int pos)
{
    Sequence::ItemOf<List> value;
    if (!TryFastFromEnd(Require(Sequence::Open(list), "The list"), pos, value))
        throw ArgumentOutOfRangeException("The position lies outside the list");
    return value;
}

// The item at the index, or at the end of the list that is nearest to it.
template <Sequence::Indexable List>
bool TryGetClamped(const List& collection, int index, Sequence::ItemOf<List>& value)
{
    return ETryFastIndex(collection, std::min(std::max(index, 0), Sequence::CountOf(collection) - 1), value);
}

template <Sequence::Indexable List>
auto GetClamped(const List& collection, int index)
{
    Sequence::ItemOf<List> value;
    TryGetClamped(collection, index, value);
    return value;
}

template <Sequence::Indexable List>
bool FastRemoveLast(List& list)
{
    if (Sequence::CountOf(list) == 0)
        return false;
    Sequence::Open(list)->pop_back();
    return true;
}

template <Sequence::Indexable List>
bool FastRemoveLast(List& list, Sequence::ItemOf<List>& last)
{
    return TryFastLast(list, last) && FastRemoveLast(list);
}

// In constant time: the last item takes the place. A lone item goes whatever the index; otherwise an index outside
// the list throws.
template <class List>
void FastRemoveAt(List& list, int index)
{
    if (list.size() != 1)
    {
        if (!InRange(list, index))
            throw ArgumentOutOfRangeException("The index lies outside the list");
        std::ranges::iter_swap(list.begin() + index, list.end() - 1);
    }
    list.pop_back();
}

template <class Array>
void Fill(Array& array, const std::ranges::range_value_t<Array>& value)
{
    std::fill(std::begin(array), std::end(array), value);
}

// Folds with sum(total, element).
template <class Array, class Function, class Total>
Total Sum(const Array& array, Function sum, Total res)
{
    for (const auto& element : array)
        res = sum(res, element);
    return res;
}

// Wraps on overflow.
template <class Array>
int Sum(const Array& array)
{
    return Sum(array, Wrapping::Add<int>, 0);
}
}
