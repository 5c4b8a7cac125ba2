#pragma once

#include "utility/Errors.h"

#include <algorithm>
#include <functional>
#include <memory>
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
    // A key's list is an object of its own: a pair or another map can hand one over, and then both hold it.
    using SharedList = std::shared_ptr<List>;
    using Pair = std::pair<TKey, SharedList>;
    using KeyComparer = std::function<bool(const TKey&, const TKey&)>;

    Multimap() = default;
    explicit Multimap(KeyComparer sameKey) : _sameKey(std::move(sameKey)) {}
    // A copy is a map of its own, with lists of its own.
    Multimap(const Multimap& other) : _sameKey(other._sameKey)
    {
        for (const auto& [key, values] : other._pairs)
            _pairs.emplace_back(key, std::make_shared<List>(*values));
    }
    Multimap(Multimap&&) noexcept = default;
    Multimap& operator=(const Multimap& other)
    {
        if (this != &other)
            *this = Multimap(other);
        return *this;
    }
    Multimap& operator=(Multimap&&) noexcept = default;

    auto begin() const { return _pairs.begin(); }
    auto end() const { return _pairs.end(); }
    std::size_t Count() const { return _pairs.size(); }
    bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
    std::vector<TKey> Keys() const { return Column(&Pair::first); }
    std::vector<SharedList> Values() const { return Column(&Pair::second); }

    // Null when the key is missing.
    const List* TryGetValue(const TKey& key) const { return Find(key).get(); }
    bool TryGetValue(const TKey& key, SharedList& values) const
    {
        values = Find(key);
        return values != nullptr;
    }
    SharedList Find(const TKey& key) const
    {
        const auto found = std::ranges::find_if(_pairs, [&](const Pair& pair) { return _sameKey(pair.first, key); });
        return found != _pairs.end() ? found->second : nullptr;
    }

    const List& operator[](const TKey& key) const
    {
        if (const List* values = TryGetValue(key))
            return *values;
        throw Utility::KeyNotFoundException("The given key was not present in the dictionary.");
    }

    // Puts that list under the key, in place of the one it had. Null puts an empty list of its own there: a key never
    // holds null, which the look-ups would take for a missing key.
    void Set(const TKey& key, SharedList values)
    {
        if (!values)
            values = std::make_shared<List>();
        if (!TryAdd(key, values))
            FindPair(key)->second = std::move(values);
    }
    void Set(const TKey& key, List values) { Set(key, std::make_shared<List>(std::move(values))); }

    // These two append to the key's list, or store a list of their own for a new key. Nothing to add stores no key.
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

    // These two store the very list that they are given, and refuse a key that is already there.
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

    bool TryAdd(const TKey& key, SharedList values)
    {
        if (ContainsKey(key))
            return false;
        _pairs.emplace_back(key, values ? std::move(values) : std::make_shared<List>());
        return true;
    }
    bool TryAdd(const TKey& key, List values) { return TryAdd(key, std::make_shared<List>(std::move(values))); }

    // Gives the list that the key held; null when there was none.
    SharedList TryRemove(const TKey& key)
    {
        SharedList values = Find(key);
        if (values)
            std::erase_if(_pairs, [&](const Pair& pair) { return _sameKey(pair.first, key); });
        return values;
    }
    bool TryRemove(const TKey& key, SharedList& values)
    {
        values = TryRemove(key);
        return values != nullptr;
    }
    bool Remove(const TKey& key) { return TryRemove(key) != nullptr; }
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

    Pair* FindPair(const TKey& key)
    {
        const auto found = std::ranges::find_if(_pairs, [&](const Pair& pair) { return _sameKey(pair.first, key); });
        return found != _pairs.end() ? &*found : nullptr;
    }

    List& ListOf(const TKey& key)
    {
        TryAdd(key, List());
        return *FindPair(key)->second;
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
