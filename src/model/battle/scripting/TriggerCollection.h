#pragma once

#include "model/battle/scripting/MetaEntityTrigger.h"

#include <concepts>
#include <typeinfo>

namespace GameEngine
{
// An enemy's triggers, grouped by class. Groups come in the order in which their class first came up, and within a
// group triggers keep the order in which they were added. That is the order in which they run.
class TriggerCollection
{
public:
    using List = std::vector<std::unique_ptr<MetaEntityTrigger>>;

    // Null is ignored.
    void Add(std::unique_ptr<MetaEntityTrigger> item);
    bool Remove(const MetaEntityTrigger* item);
    bool Contains(const MetaEntityTrigger* item) const;
    int Count() const;
    // Empties every group. The groups keep their places, so triggers added afterwards run in the old order of classes,
    // also in a pooled enemy's next life.
    void Clear();

    // The group of one class, made when it is missing. A class that is no kind of trigger throws.
    List& Get(const std::type_info& type);
    template <std::derived_from<MetaEntityTrigger> T>
    List& Get()
    {
        return Get(typeid(T));
    }

    template <class T, class Action>
    void ForEachOf(Action action)
    {
        for (const auto& trigger : Get<T>())
            action(static_cast<T&>(*trigger));
    }

    // By index, so that an action may add triggers.
    template <class Action>
    void ForEach(Action action) const
    {
        for (std::size_t group = 0; group < _groups.size(); ++group)
            for (std::size_t index = 0; index < _groups[group].Triggers.size(); ++index)
                action(*_groups[group].Triggers[index]);
    }

private:
    struct Group
    {
        const std::type_info* Type;
        List Triggers;
    };

    std::vector<Group> _groups;
};
}
