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
    // A trigger that names a resource feeds on that one alone: a yield without it adds nothing, or a wraith that
    // feeds on shield would fill up on every chain of another colour.
    const auto& resource = Config().ResourceId;
    if (!resource)
        Counter += args.Total;
    else if (const ResourceValue* yield = args.Resources ? args.Resources->Find(*resource) : nullptr)
        Counter += yield->Amount;
}

void StrengthLossTrigger::OnHandledDamage(const DamageHandleResult& result)
{
    if (Started)
        Counter += result.HandledDamage / Entity.InitialStrength();
}
}
