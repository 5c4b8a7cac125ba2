#pragma once

#include "data-assets/base/Collection.h"
#include "utility/collections/OrderedMap.h"

#include <optional>

namespace Utility::SceneKit
{
// A table that gives each asset of a collection a value. This is the half that does not depend on the value's type.
class PerCollectionDataBase : public WindowedDataAsset
{
public:
    DESCRIBED(PerCollectionDataBase);

    // That of the collection when the table was made.
    int Version = 0;
    Engine::AssetRef<BaseCollection> Collection;
    std::vector<Engine::AssetRef<Engine::Asset>> Keys;

protected:
    PerCollectionDataBase() = default;

    virtual void OnActivated();
    // Keys beyond the last value are not found. A key that is listed twice throws.
    std::optional<std::size_t> IndexOf(const Engine::Asset* key, std::size_t valueCount);

private:
    void Activate() final { OnActivated(); }
    void Init(std::size_t valueCount);

    std::optional<int> _initedVersion;
    OrderedMap<const Engine::Asset*, std::size_t> _hash;
};

// A concrete table lists BASE(PerCollectionDataBase) and FIELD(Values).
// PerCollectionData<Value> is found by any asset; PerCollectionData<Key, Value> only by a Key.
template <class... Types>
class PerCollectionData;

template <class Value>
class PerCollectionData<Value> : public PerCollectionDataBase
{
public:
    // In the order of Keys.
    std::vector<Value> Values;

    bool TryGet(const Engine::Asset* key, Value& value)
    {
        const auto index = IndexOf(key, Values.size());
        value = index ? Values[*index] : Value();
        return index.has_value();
    }
};

template <class Key, class Value>
class PerCollectionData<Key, Value> : public PerCollectionData<Value>
{
public:
    bool TryGet(const Key* key, Value& value) { return PerCollectionData<Value>::TryGet(key, value); }
};
}
