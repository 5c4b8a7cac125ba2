/*
 * Switches an enemy's trigger on and off and runs its actions. Start and Stop may be repeated:
 * std::exchange sets the flag and returns its old value, so the handler is not subscribed or
 * unsubscribed twice.
 */
#include "model/battle/scripting/MetaEntityTrigger.h"

#include "model/battle/enemies/MetaEnitity.h"

namespace GameEngine
{
void MetaEntityTrigger::Start()
{
    if (std::exchange(Started, true))
        return;
    OnReset();
    HandlerAction(Utility::SubAction::Subscribe);
}

void MetaEntityTrigger::Stop()
{
    if (std::exchange(Started, false))
        HandlerAction(Utility::SubAction::UnSubscribe);
}

void MetaEntityTrigger::Tick(float dt)
{
    if (Started)
        OnTick(dt);
}

void MetaEntityTrigger::ExecuteActions()
{
    // The state is read anew before each action, so one that destroys the enemy holds back later
    // ones that may not run after that.
    for (const auto& action : Actions)
        if (!Entity.IsGameplayDestroyed || action->Config().CanRunAfterDestroy)
            action->Execute(Entity);
}
}
