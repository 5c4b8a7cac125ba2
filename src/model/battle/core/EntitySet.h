#pragma once

#include "utility/Errors.h"
#include "utility/pools/ListPool.h"

#include <algorithm>
#include <vector>

namespace GameEngine
{
// A set of entities whose order never depends on their addresses, so that a battle replays exactly: it is the order of
// insertion, except that a newcomer takes the place that was vacated last.
template <class T>
class EntitySet
{
public:
    bool Contains(const T* entity) const { return entity && std::ranges::find(_slots, entity) != _slots.end(); }
    std::size_t size() const { return _slots.size() - _vacant.size(); }
    bool empty() const { return size() == 0; }

    // False when it is a member already.
    bool Add(T* entity)
    {
        if (Contains(&Utility::Require(entity, "The entity")))
            return false;
        ++_version;
        if (_vacant.empty())
        {
            _slots.push_back(entity);
            return true;
        }
        _slots[_vacant.back()] = entity;
        _vacant.pop_back();
        return true;
    }

    bool Remove(const T* entity)
    {
        const auto slot = std::ranges::find(_slots, entity);
        if (!entity || slot == _slots.end())
            return false;
        ++_version;
        *slot = nullptr;
        _vacant.push_back(slot - _slots.begin());
        return true;
    }

    void clear()
    {
        ++_version;
        _slots.clear();
        _vacant.clear();
    }

    // Visits the members in order. An action that changes the set makes the walk throw.
    template <class Action>
    void ForEach(Action action) const
    {
        const unsigned version = _version;
        for (T* entity : _slots)
        {
            if (entity)
                action(*entity);
            if (version != _version)
                throw Utility::InvalidOperationException("The set was changed while it was being walked");
        }
    }

    // Destroys the members in order and empties the set. A member may remove itself meanwhile.
    void DestroyAll()
    {
        if (_slots.empty())
            return;
        PooledList<T*> members(size());
        ForEach([&](T& member) { members.push_back(&member); });
        for (T* member : members)
            member->DestroyToPool();
        clear();
    }

private:
    std::vector<T*> _slots;
    std::vector<std::size_t> _vacant;
    unsigned _version = 0;
};
}
