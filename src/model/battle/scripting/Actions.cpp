/*
 * Creates the live action for each kind of configuration and carries it out. Fire and drop actions
 * hand themselves to the enemy, which reads their configuration, while a log action does its own
 * work.
 */
#include "model/battle/scripting/Actions.h"

#include "model/battle/enemies/MetaEnitity.h"
#include "utility/Log.h"

namespace GameEngine
{
std::unique_ptr<MetaEntityAction> FireActionConfig::CreateAction() const
{
    return MetaEntityAction::Create<FireAction>(*this);
}

void FireAction::Execute(MetaEnitity& enitity)
{
    // The base DoFireAction is empty, so an enemy class without an override ignores this.
    enitity.DoFireAction(*this);
}

std::unique_ptr<MetaEntityAction> DropStuffActionConfig::CreateAction() const
{
    return MetaEntityAction::Create<DropStuffAction>(*this);
}

void DropStuffAction::Execute(MetaEnitity& enitity)
{
    enitity.DoDropStuffAction(*this);
}

std::unique_ptr<MetaEntityAction> LogActionConfig::CreateAction() const
{
    return MetaEntityAction::Create<LogAction>(*this);
}

void LogAction::Execute(MetaEnitity& enitity)
{
    Utility::Log::T(Utility::Format("[{0}] {1}", enitity, Config().Message));
}
}
