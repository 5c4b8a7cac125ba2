#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "utility/collections/OrderedMap.h"

#include <limits>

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

    // Every registered T, in the order of registration. It walks the table itself when it is walked, so it sees what
    // was registered after it was made; nothing may register or leave during the walk.
    template <class T>
    class Registered;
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

    bool _added = false;
};

// The registered assets of one kind. It keeps no position between walks, so each walk starts from the table as it is.
template <class T>
class UIDObjectBase::Registered
{
public:
    class Iterator
    {
    public:
        using value_type = T*;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(std::size_t index) : _index(index) { Skip(); }

        T* operator*() const { return dynamic_cast<T*>(Entry()); }
        Iterator& operator++()
        {
            ++_index;
            Skip();
            return *this;
        }
        Iterator operator++(int)
        {
            const Iterator before = *this;
            ++*this;
            return before;
        }
        // Every end is the same end, however the table has grown.
        bool operator==(const Iterator& other) const { return Clamped() == other.Clamped(); }

    private:
        UIDObjectBase* Entry() const { return Objects().begin()[_index].second; }
        std::size_t Clamped() const { return std::min(_index, Objects().size()); }
        void Skip()
        {
            while (_index < Objects().size() && !dynamic_cast<T*>(Entry()))
                ++_index;
        }

        std::size_t _index = 0;
    };

    Iterator begin() const { return Iterator(0); }
    Iterator end() const { return Iterator(std::numeric_limits<std::size_t>::max()); }
};

// An id and nothing else.
class UIDObject final : public UIDObjectBase
{
public:
    DESCRIBED(UIDObject);
};
}
