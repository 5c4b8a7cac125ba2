#pragma once

#include "utility/collections/LiveSequence.h"
#include "utility/collections/OrderedMap.h"

#include <memory>

namespace Utility
{
// A one-to-one table that can be read from either side. Both sides hold the same pairs, as long as whoever shares the
// forward dictionary changes it only through the map. A copy of the map shares both sides.
template <class TForwardKey, class TReverseKey>
class Map
{
public:
    // One side. Only its map changes it.
    template <class Key, class Value>
    class Indexer
    {
    public:
        // A missing key throws KeyNotFoundException.
        const Value& operator[](const Key& key) const { return _dictionary->At(key); }
        bool ContainsKey(const Key& key) const { return _dictionary->Contains(key); }

        bool TryGet(const Key& key, Value& value) const
        {
            const Value* found = _dictionary->Find(key);
            value = found ? *found : Value();
            return found != nullptr;
        }

        // Views of the side as it stands when they are walked, like the side's own enumeration.
        auto Keys() const { return Column<&std::pair<Key, Value>::first>(); }
        auto Values() const { return Column<&std::pair<Key, Value>::second>(); }
        OrderedMap<Key, Value> ToDictionary() const { return *_dictionary; }
        operator OrderedMap<Key, Value>() const { return *_dictionary; }

        auto begin() const { return std::as_const(*_dictionary).begin(); }
        auto end() const { return std::as_const(*_dictionary).end(); }

    private:
        friend Map;

        template <auto Member>
        struct Entries
        {
            std::shared_ptr<const OrderedMap<Key, Value>> Dictionary;

            std::size_t Count() const { return Dictionary ? Dictionary->size() : 0; }
            auto At(std::size_t index) const
            {
                return (*std::next(Dictionary->begin(), static_cast<std::ptrdiff_t>(index))).*Member;
            }
        };

        template <auto Member>
        LiveSequence<Entries<Member>> Column() const
        {
            return LiveSequence<Entries<Member>>({_dictionary});
        }

        std::shared_ptr<OrderedMap<Key, Value>> _dictionary = std::make_shared<OrderedMap<Key, Value>>();
    };

    Indexer<TForwardKey, TReverseKey> Forward;
    Indexer<TReverseKey, TForwardKey> Reverse;

    Map() = default;

    // Two keys with the same value throw ArgumentException.
    explicit Map(OrderedMap<TForwardKey, TReverseKey> oneWayMap)
        : Map(std::make_shared<OrderedMap<TForwardKey, TReverseKey>>(std::move(oneWayMap)))
    {
    }

    // The forward side is that very dictionary, so what its owner changes shows through.
    explicit Map(std::shared_ptr<OrderedMap<TForwardKey, TReverseKey>> oneWayMap)
    {
        for (const auto& [key, value] : Require(oneWayMap, "The one-way map"))
            Reverse._dictionary->Add(value, key);
        Forward._dictionary = std::move(oneWayMap);
    }

    // A key that its side already has throws ArgumentException, and nothing changes.
    void Add(const TForwardKey& t1, const TReverseKey& t2)
    {
        if (Forward.ContainsKey(t1))
            throw ArgumentException("The key is already in the map. (Parameter 't1')", "t1");
        if (Reverse.ContainsKey(t2))
            throw ArgumentException("The key is already in the map. (Parameter 't2')", "t2");
        Forward._dictionary->Add(t1, t2);
        Reverse._dictionary->Add(t2, t1);
    }

    bool Remove(TForwardKey forwardKey)
    {
        const TReverseKey* reverseKey = Forward._dictionary->Find(forwardKey);
        return reverseKey && Reverse._dictionary->Remove(*reverseKey) && Forward._dictionary->Remove(forwardKey);
    }

    int Count() const { return static_cast<int>(Forward._dictionary->size()); }
    auto begin() const { return Forward.begin(); }
    auto end() const { return Forward.end(); }
};
}
