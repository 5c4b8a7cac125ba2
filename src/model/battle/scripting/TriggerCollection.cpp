/*
 * Keeps an enemy's triggers in groups by exact class and makes a group when its class is first
 * asked for. Add and the header's typed lookups go through Get, so a foreign class is turned away
 * there. The collection owns its triggers: Remove and Clear destroy them, and pointers to them end
 * there.
 */
#include "model/battle/scripting/TriggerCollection.h"

#include "model/battle/scripting/Triggers.h"

namespace GameEngine
{
namespace
{
// The kinds of Triggers.h. A trigger of a kind left out here is refused as the enemy that has it is made.
bool IsTriggerClass(const std::type_info& type)
{
    return type == typeid(TimeTrigger) || type == typeid(DestroyTrigger) || type == typeid(MatchingCountTrigger) ||
           type == typeid(ResourceCountTrigger) || type == typeid(StrengthLossTrigger);
}
}

void TriggerCollection::Add(std::unique_ptr<MetaEntityTrigger> item)
{
    // The group comes from the object's own class, not from the pointer's. The item is moved only
    // once Get has returned, so when Get throws, the collection is unchanged.
    if (const MetaEntityTrigger* trigger = item.get())
        Get(typeid(*trigger)).push_back(std::move(item));
}

bool TriggerCollection::Remove(const MetaEntityTrigger* item)
{
    for (Group& group : _groups)
        if (std::erase_if(group.Triggers, [item](const auto& trigger) { return trigger.get() == item; }))
            return true;
    return false;
}

bool TriggerCollection::Contains(const MetaEntityTrigger* item) const
{
    bool found = false;
    ForEach([&](const MetaEntityTrigger& trigger) { found |= &trigger == item; });
    return found;
}

void TriggerCollection::Clear()
{
    for (Group& group : _groups)
        group.Triggers.clear();
}

int TriggerCollection::Count() const
{
    int count = 0;
    for (const Group& group : _groups)
        count += static_cast<int>(group.Triggers.size());
    return count;
}

TriggerCollection::List& TriggerCollection::Get(const std::type_info& type)
{
    for (Group& group : _groups)
        if (*group.Type == type)
            return group.Triggers;

    if (!IsTriggerClass(type))
        throw GameEngineException("Factory for type " + ClassName(type) + " not found");
    // A new group may move the others in memory, so a list got earlier must not be used after
    // this.
    _groups.push_back({&type, {}});
    return _groups.back().Triggers;
}
}
