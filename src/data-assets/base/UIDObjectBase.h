#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "utility/collections/LiveSequence.h"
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

    template <class T>
    struct RegisteredOf;
    // Every registered T, in the order of registration. It walks the table itself when it is walked, so it sees what
    // was registered after it was made; nothing may leave the table during the walk.
    template <class T>
    using Registered = LiveSequence<RegisteredOf<T>>;
    template <class T>
    static Registered<T> Get()
    {
        return {};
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

    // The largest id registered in this run. It never goes down.
    static inline int _lastId = 0;

    // Set once the table has taken it, and never cleared.
    bool _added = false;
};

template <class T>
struct UIDObjectBase::RegisteredOf
{
    std::size_t Count() const { return Objects().size(); }
    T* At(std::size_t index) const { return dynamic_cast<T*>(Objects().begin()[index].second); }
    bool Wanted(std::size_t index) const { return At(index) != nullptr; }
};

// An id and nothing else.
class UIDObject final : public UIDObjectBase
{
public:
    DESCRIBED(UIDObject);
};
}
