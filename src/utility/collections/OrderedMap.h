#pragma once

#include "utility/Errors.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Utility
{
// A map that is walked in the order in which its keys were added. Like a vector's, its entries move when one is added
// or removed. A small map is searched directly and allocates nothing once it has grown; a large one keeps an index.
template <class Key, class Value, class Hash = std::hash<Key>>
class OrderedMap
{
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries)
    {
        for (const auto& [key, value] : entries)
            Add(key, value);
    }

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    bool Contains(const Key& key) const { return PositionOf(key) < size(); }

    // Null when the key is missing.
    const Value* Find(const Key& key) const
    {
        const std::size_t position = PositionOf(key);
        return position < size() ? &_entries[position].second : nullptr;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    // A missing key throws KeyNotFoundException.
    const Value& At(const Key& key) const
    {
        if (const Value* value = Find(key))
            return *value;
        throw KeyNotFoundException("The given key was not present in the dictionary.");
    }
    Value& At(const Key& key) { return const_cast<Value&>(std::as_const(*this).At(key)); }

    // Adds a default value when the key is missing.
    Value& operator[](const Key& key)
    {
        Value* value = Find(key);
        return value ? *value : Append(key, Value());
    }

    // A key that is already there throws ArgumentException.
    Value& Add(const Key& key, Value value)
    {
        if (Contains(key))
            throw ArgumentException("An item with the same key has already been added.");
        return Append(key, std::move(value));
    }

    bool Remove(const Key& key)
    {
        const std::size_t position = PositionOf(key);
        if (position == size())
            return false;
        _entries.erase(_entries.begin() + position);
        _index.clear();
        ExtendIndex();
        return true;
    }

    void Clear()
    {
        _entries.clear();
        _index.clear();
    }

    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    static constexpr std::size_t LargestUnindexed = 16;

    std::size_t PositionOf(const Key& key) const
    {
        if (_index.empty())
            return std::ranges::find(_entries, key, &value_type::first) - _entries.begin();
        const auto found = _index.find(key);
        return found != _index.end() ? found->second : size();
    }

    Value& Append(const Key& key, Value value)
    {
        _entries.emplace_back(key, std::move(value));
        ExtendIndex();
        return _entries.back().second;
    }

    void ExtendIndex()
    {
        if (size() > LargestUnindexed)
            for (std::size_t position = _index.size(); position < size(); ++position)
                _index.emplace(_entries[position].first, position);
    }

    std::vector<value_type> _entries;
    std::unordered_map<Key, std::size_t, Hash> _index;
};
}
