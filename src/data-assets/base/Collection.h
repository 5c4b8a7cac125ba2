#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "utility/collections/LiveSequence.h"

#include <vector>

namespace Utility::SceneKit
{
// A read-only look at a collection's own list, not a copy of it: an item added to or removed from the list later
// shows through a view that was taken before.
class AssetListView
{
    struct Cursor
    {
        const AssetListView* View = nullptr;

        std::size_t Count() const { return View ? View->size() : 0; }
        Engine::Asset* At(std::size_t index) const { return (*View)[index]; }
    };

public:
    template <class T>
    explicit AssetListView(const std::vector<Engine::AssetRef<T>>& items)
        : _items(&items), _count([](const void* list) { return Cast<T>(list).size(); }),
          _at([](const void* list, std::size_t index) -> Engine::Asset* { return Cast<T>(list).at(index).Get(); })
    {
    }

    std::size_t size() const { return _count(_items); }
    bool empty() const { return size() == 0; }
    // An index past the end throws std::out_of_range.
    Engine::Asset* operator[](std::size_t index) const { return _at(_items, index); }
    LiveIterator<Cursor> begin() const { return LiveIterator<Cursor>({this}); }
    LiveIterator<Cursor> end() const { return {}; }

private:
    template <class T>
    static const std::vector<Engine::AssetRef<T>>& Cast(const void* list)
    {
        return *static_cast<const std::vector<Engine::AssetRef<T>>*>(list);
    }

    const void* _items;
    std::size_t (*_count)(const void*);
    Engine::Asset* (*_at)(const void*, std::size_t);
};

// A list of assets that tables can attach values to: see PerCollectionData.
class BaseCollection : public WindowedDataAsset
{
public:
    DESCRIBED(BaseCollection);

    // The designer raises it whenever the list changes.
    int Version = 0;

    virtual AssetListView GetItems() const = 0;
};

// A concrete collection lists BASE(BaseCollection) and FIELD(Items).
template <class T>
class Collection : public BaseCollection
{
public:
    std::vector<Engine::AssetRef<T>> Items;

    AssetListView GetItems() const override { return AssetListView(Items); }
};

class DataAssetCollection : public Collection<Engine::Asset>
{
public:
    DESCRIBED(DataAssetCollection);
};
}
