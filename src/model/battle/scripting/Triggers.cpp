/*
 * Makes the trigger for each kind of configuration and feeds it from what happens in battle.
 * HandlerAction passes its subAction to the event bus together with OnEvent, and OnEvent then
 * changes a counter or a flag while the trigger is started. No actions run here: Completed, in the
 * header, tells from the counter or flag whether the trigger is due.
 */
#include "model/battle/scripting/Triggers.h"

#include "model/battle/core/Core.h"
#include "model/battle/enemies/MetaEnitity.h"
#include "model/battle/shapes/ResourceCollection.h"

namespace GameEngine
{
using Utility::SubAction;

std::unique_ptr<MetaEntityTrigger> TimeTriggerConfig::CreateTrigger(MetaEnitity& entity) const
{
    return MetaEntityTrigger::Create<TimeTrigger>(entity, *this);
}

std::unique_ptr<MetaEntityTrigger> DestroyTriggerConfig::CreateTrigger(MetaEnitity& entity) const
{
    return MetaEntityTrigger::Create<DestroyTrigger>(entity, *this);
}

std::unique_ptr<MetaEntityTrigger> MatchingCountTriggerConfig::CreateTrigger(MetaEnitity& entity) const
{
    return MetaEntityTrigger::Create<MatchingCountTrigger>(entity, *this);
}

std::unique_ptr<MetaEntityTrigger> ResourceCountTriggerConfig::CreateTrigger(MetaEnitity& entity) const
{
    return MetaEntityTrigger::Create<ResourceCountTrigger>(entity, *this);
}

std::unique_ptr<MetaEntityTrigger> StrengthLossTriggerConfig::CreateTrigger(MetaEnitity& entity) const
{
    return MetaEntityTrigger::Create<StrengthLossTrigger>(entity, *this);
}

void DestroyTrigger::HandlerAction(SubAction subAction)
{
    Entity.Core->EventBus->Sub<DestroyedEvent>(subAction, this, &DestroyTrigger::OnEvent);
}

void DestroyTrigger::OnEvent(IEventSender*, const DestroyedEventArgs& args)
{
    // The bus carries the end of other entities too, the board's pieces among them, so the enemy
    // is compared first. An empty DestroyType falls back to that of the event, which equals
    // itself, so any way of dying fits.
    if (Started && args.DestroyedEntity == &Entity &&
        args.DestroyType == Config().DestroyType.value_or(args.DestroyType))
        IsDestroyed = true;
}

void MatchingCountTrigger::HandlerAction(SubAction subAction)
{
    Entity.Core->EventBus->Sub<MatchingChainEvent>(subAction, this, &MatchingCountTrigger::OnEvent);
}

void MatchingCountTrigger::OnEvent(IEventSender*, const MatchingChainEventArgs& args)
{
    // A chain reports other states through the same event, and those must not count.
    if (Started && args.State == MatchingChainState::CountMatching)
        ++Counter;
}

void ResourceCountTrigger::HandlerAction(SubAction subAction)
{
    Entity.Core->EventBus->Sub<Board::ResourceEvent>(subAction, this, &ResourceCountTrigger::OnEvent);
}

void ResourceCountTrigger::OnEvent(IEventSender*, const Board::ResourceEventArgs& args)
{
    if (!Started)
        return;
    // A yield that holds the named resource counts only that. Any other yield counts whole, as it does for a trigger
    // that names no resource.
    const auto& resource = Config().ResourceId;
    // With a named resource, a yield of 5 of it and 7 of another adds 5, and a yield without it
    // adds its total. An entry with an amount of 0 is still found, and adds 0 rather than the
    // total.
    const ResourceValue* yield = resource && args.Resources ? args.Resources->Find(*resource) : nullptr;
    Counter += yield ? yield->Amount : args.Total;
}

void StrengthLossTrigger::OnHandledDamage(const DamageHandleResult& result)
{
    // Damage is added up as a share of the initial strength: 50 out of 200 adds 0.25.
    if (Started)
        Counter += result.HandledDamage / Entity.InitialStrength();
}
}
