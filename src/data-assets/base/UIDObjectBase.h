#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "utility/collections/OrderedMap.h"

namespace Utility::SceneKit
{
// An asset with a number by which it can be found while it is loaded. The model holds only such numbers for pictures,
// sounds and resources, and the views turn them back into assets here. There is one table for all kinds.
class UIDObjectBase : public WindowedDataAsset
{
public:
    DESCRIBED(UIDObjectBase);

    // Content that leaves it out gets one made from the asset's path.
    int Id = 0;

    // The largest id that was ever registered.
    static int LastId();

    // Null when nothing has that id, or what has it is not a T.
    template <class T = UIDObjectBase>
    static T* Find(int id)
    {
        UIDObjectBase* const* found = Objects().Find(id);
        return found ? dynamic_cast<T*>(*found) : nullptr;
    }

    template <class T>
    static bool TryGet(int id, T*& asset)
    {
        asset = Find<T>(id);
        return asset != nullptr;
    }

    // Every registered T, in the order of registration.
    template <class T>
    static std::vector<T*> Get()
    {
        std::vector<T*> found;
        for (const auto& [id, asset] : Objects())
            if (T* typed = dynamic_cast<T*>(asset))
                found.push_back(typed);
        return found;
    }

    void UpdateId(int id);

protected:
    UIDObjectBase() = default;

    virtual void OnActivated() { Register(); }
    virtual void OnDeactivated() { Unregister(); }
    virtual void OnIdChanged() {}

private:
    static OrderedMap<int, UIDObjectBase*>& Objects();

    void Activate() final { OnActivated(); }
    void Deactivate() final { OnDeactivated(); }
    void AssignMissingId();
    void Register();
    void Unregister();

    bool _added = false;
};

// An id and nothing else.
class UIDObject final : public UIDObjectBase
{
public:
    DESCRIBED(UIDObject);
};
}
