#pragma once

#include "data-assets/base/WindowedDataAsset.h"

#include <vector>

namespace Utility::SceneKit
{
// A list of assets that tables can attach values to: see PerCollectionData.
class BaseCollection : public WindowedDataAsset
{
public:
    DESCRIBED(BaseCollection);

    // The designer raises it whenever the list changes.
    int Version = 0;

    virtual std::vector<Engine::Asset*> GetItems() const = 0;
};

// A concrete collection lists BASE(BaseCollection) and FIELD(Items).
template <class T>
class Collection : public BaseCollection
{
public:
    std::vector<Engine::AssetRef<T>> Items;

    std::vector<Engine::Asset*> GetItems() const override
    {
        std::vector<Engine::Asset*> items;
        for (const auto& item : Items)
            items.push_back(item.Get());
        return items;
    }
};

class DataAssetCollection : public Collection<Engine::Asset>
{
public:
    DESCRIBED(DataAssetCollection);
};
}
