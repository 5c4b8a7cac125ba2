#pragma once

#include "utility/collections/OrderedMap.h"
#include "utility/Errors.h"

#include <memory>

namespace GameEngine
{
// A record that knows the key under which it is stored.
template <class T>
concept IKey = requires(const T& record) { record.Key(); };

template <IKey T>
using KeyOf = std::remove_cvref_t<decltype(std::declval<const T&>().Key())>;

template <IKey T>
using KeyedMap = Utility::OrderedMap<KeyOf<T>, std::shared_ptr<T>>;

inline namespace IKeyExtensions
{
// A key that is already there throws.
template <class Map, IKey T>
void Add(Map& dict, const std::shared_ptr<T>& value)
{
    dict.Add(Utility::Require(value, "the keyed record").Key(), value);
}

template <class Map, IKey T>
bool ContainsKey(const Map& dict, const T& value)
{
    return dict.Contains(value.Key());
}

template <class Map, IKey T>
bool Remove(Map& dict, const T& value)
{
    return dict.Remove(value.Key());
}

// Refills `dest` with the records that a list of pointers to wrappers builds, in order.
template <class Wrappers, class Key, IKey T>
void Unwrap(const Wrappers& collection, Utility::OrderedMap<Key, std::shared_ptr<T>>& dest)
{
    dest.Clear();
    for (const auto& wrapper : collection)
        Add(dest, Utility::Require(wrapper, "the wrapper").Unwrap());
}
}

// The record under that key, or null.
template <class Key, class T>
std::shared_ptr<T> FindShared(const Utility::OrderedMap<Key, std::shared_ptr<T>>& dict, const Key& key)
{
    const std::shared_ptr<T>* found = dict.Find(key);
    return found ? *found : nullptr;
}
}
