#pragma once

#include "utility/collections/ListAccess.h"

#include <vector>

namespace Utility
{
struct UnorderedSetElement
{
    int Index = 0; // written by the set
};

// Elements that know their own position, so that removing one takes constant time. The order is not kept, and the set
// does not own them.
template <std::derived_from<UnorderedSetElement> T>
class UnorderedSet
{
public:
    explicit UnorderedSet(std::size_t capacity = 0) { _collection.reserve(capacity); }

    int Count() const { return static_cast<int>(_collection.size()); }
    T& operator[](int index) const { return *_collection.at(index); }
    auto begin() const { return _collection.begin(); }
    auto end() const { return _collection.end(); }

    void Clear() { _collection.clear(); }

    void Add(T& element)
    {
        element.Index = Count();
        _collection.push_back(&element);
    }

    // It trusts the element's Index, so pass only elements of this set.
    void Remove(const T& element)
    {
        const int index = element.Index;
        if (Count() == 0 || (Count() > 1 && index >= Count()))
            return;
        FastRemoveAt(_collection, index);
        if (InRange(_collection, index))
            _collection[index]->Index = index;
    }

private:
    std::vector<T*> _collection;
};
}
