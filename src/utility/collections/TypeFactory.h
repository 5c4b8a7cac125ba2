#pragma once

#include "utility/collections/OrderedMap.h"

#include <any>
#include <functional>
#include <typeindex>

namespace Utility
{
// A table from a type S to the one function that makes an S from some T.
class TypeFactory
{
public:
    template <class S, class T>
    using Creator = std::function<S(T)>;

    // A second function for S throws ArgumentException.
    template <class S, class T>
    void Add(Creator<S, T> factory)
    {
        _creators.Add(typeid(S), std::move(factory));
    }

    // Null if S is made from something other than a T. An unknown S throws KeyNotFoundException.
    template <class S, class T>
    const Creator<S, T>* GetCreator() const
    {
        return std::any_cast<Creator<S, T>>(&_creators.At(typeid(S)));
    }

    template <class S, class T>
    S Create(T value) const
    {
        return Require(GetCreator<S, T>(), "The creator")(std::move(value));
    }

private:
    OrderedMap<std::type_index, std::any> _creators;
};
}
