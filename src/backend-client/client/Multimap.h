#pragma once

#include "utility/Errors.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace WebClient
{
// A map from a key to a list of values, walked in the order in which the keys were stored: headers and query pairs.
template <class TKey, class TValue>
class Multimap
{
public:
    using List = std::vector<TValue>;
    using Pair = std::pair<TKey, List>;
    using KeyComparer = std::function<bool(const TKey&, const TKey&)>;

    Multimap() = default;
    explicit Multimap(KeyComparer sameKey) : _sameKey(std::move(sameKey)) {}

    auto begin() const { return _pairs.begin(); }
    auto end() const { return _pairs.end(); }
    std::size_t Count() const { return _pairs.size(); }
    bool ContainsKey(const TKey& key) const { return TryGetValue(key) != nullptr; }
    std::vector<TKey> Keys() const { return Column(&Pair::first); }
    std::vector<List> Values() const { return Column(&Pair::second); }

    // Null when the key is missing.
    const List* TryGetValue(const TKey& key) const
    {
        const auto found = std::ranges::find_if(_pairs, [&](const Pair& pair) { return _sameKey(pair.first, key); });
        return found != _pairs.end() ? &found->second : nullptr;
    }

    const List& operator[](const TKey& key) const
    {
        if (const List* values = TryGetValue(key))
            return *values;
        throw Utility::KeyNotFoundException("The given key was not present in the dictionary.");
    }

    void Set(const TKey& key, List values) { ListOf(key) = std::move(values); }

    // These two append to the key's list. Nothing to add stores no key.
    void Add(const TKey& key, const std::optional<TValue>& value)
    {
        if (value)
            ListOf(key).push_back(*value);
    }
    void Add(const TKey& key, List values)
    {
        for (TValue& value : values)
            ListOf(key).push_back(std::move(value));
    }

    // These two refuse a key that is already there.
    void Add(const Pair& pair)
    {
        if (!TryAdd(pair.first, pair.second))
            throw Utility::InvalidOperationException("Could not add values to Multimap.");
    }
    void Add(const Multimap& other)
    {
        for (const Pair& pair : other)
            Add(pair);
    }

    bool TryAdd(const TKey& key, List values)
    {
        if (ContainsKey(key))
            return false;
        _pairs.emplace_back(key, std::move(values));
        return true;
    }

    // Gives the list that the key held.
    std::optional<List> TryRemove(const TKey& key)
    {
        const List* found = TryGetValue(key);
        if (!found)
            return std::nullopt;
        List values = *found;
        std::erase_if(_pairs, [&](const Pair& pair) { return _sameKey(pair.first, key); });
        return values;
    }
    bool Remove(const TKey& key) { return TryRemove(key).has_value(); }
    void Clear() { _pairs.clear(); }

    // A pair is never looked for, copied out or removed as a whole: these throw NotImplementedException.
    [[noreturn]] bool Contains(const Pair&) const { Unsupported("Contains"); }
    [[noreturn]] void CopyTo(std::span<Pair>, int) const { Unsupported("CopyTo"); }
    [[noreturn]] bool Remove(const Pair&) { Unsupported("Remove"); }

private:
    [[noreturn]] static void Unsupported(std::string_view operation)
    {
        throw Utility::NotImplementedException("A Multimap cannot " + std::string(operation) + " a whole pair");
    }

    List& ListOf(const TKey& key)
    {
        TryAdd(key, {});
        return const_cast<List&>((*this)[key]);
    }

    template <class T>
    std::vector<T> Column(T Pair::* member) const
    {
        std::vector<T> column;
        for (const Pair& pair : _pairs)
            column.push_back(pair.*member);
        return column;
    }

    std::vector<Pair> _pairs;
    KeyComparer _sameKey = std::equal_to<TKey>();
};

using TextMultimap = Multimap<std::string, std::string>;
}
