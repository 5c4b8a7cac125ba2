#pragma once

#include "utility/collections/LiveSequence.h"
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
// A map that is added whole to another shares its lists with it, so values appended to either show in both; a copy
// of a map has lists of its own.
template <class TKey, class TValue>
class Multimap
{
public:
    using List = std::vector<TValue>;
    using Pair = std::pair<TKey, List>;
    using KeyComparer = std::function<bool(const TKey&, const TKey&)>;

private:
    using Entry = std::pair<TKey, std::shared_ptr<List>>;

    // Yields the key and its list.
    struct Cursor
    {
        const std::vector<Entry>* Entries = nullptr;

        std::size_t Count() const { return Entries ? Entries->size() : 0; }
        std::pair<const TKey&, const List&> At(std::size_t index) const
        {
            const Entry& entry = (*Entries)[index];
            return {entry.first, *entry.second};
        }
    };

public:
    Multimap() = default;
    explicit Multimap(KeyComparer sameKey) : _sameKey(std::move(sameKey)) {}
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

    Utility::LiveIterator<Cursor> begin() const { return Utility::LiveIterator<Cursor>({&_pairs}); }
    std::default_sentinel_t end() const { return {}; }
    std::size_t Count() const { return _pairs.size(); }
    bool ContainsKey(const TKey& key) const { return TryGetValue(key) != nullptr; }
    std::vector<TKey> Keys() const
    {
        std::vector<TKey> keys;
        for (const Entry& entry : _pairs)
            keys.push_back(entry.first);
        return keys;
    }
    std::vector<List> Values() const
    {
        std::vector<List> values;
        for (const Entry& entry : _pairs)
            values.push_back(*entry.second);
        return values;
    }

    // Null when the key is missing.
    const List* TryGetValue(const TKey& key) const
    {
        const Entry* entry = Find(key);
        return entry ? entry->second.get() : nullptr;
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

    // These two refuse a key that is already there. The other map's lists are shared, not copied; the keys before a
    // refused one stay added.
    void Add(const Pair& pair)
    {
        if (!TryAdd(pair.first, pair.second))
            throw Utility::InvalidOperationException("Could not add values to Multimap.");
    }
    void Add(const Multimap& other)
    {
        for (const Entry& entry : other._pairs)
        {
            if (ContainsKey(entry.first))
                throw Utility::InvalidOperationException("Could not add values to Multimap.");
            _pairs.push_back(entry);
        }
    }

    bool TryAdd(const TKey& key, List values)
    {
        if (ContainsKey(key))
            return false;
        _pairs.emplace_back(key, std::make_shared<List>(std::move(values)));
        return true;
    }

    // Gives the list that the key held.
    std::optional<List> TryRemove(const TKey& key)
    {
        const List* found = TryGetValue(key);
        if (!found)
            return std::nullopt;
        List values = *found;
        std::erase_if(_pairs, [&](const Entry& entry) { return _sameKey(entry.first, key); });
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

    const Entry* Find(const TKey& key) const
    {
        const auto found = std::ranges::find_if(_pairs, [&](const Entry& entry) { return _sameKey(entry.first, key); });
        return found != _pairs.end() ? &*found : nullptr;
    }

    List& ListOf(const TKey& key)
    {
        TryAdd(key, {});
        return *Find(key)->second;
    }

    std::vector<Entry> _pairs;
    KeyComparer _sameKey = std::equal_to<TKey>();
};

using TextMultimap = Multimap<std::string, std::string>;
}
