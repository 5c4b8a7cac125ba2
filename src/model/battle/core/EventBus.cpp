/*
 * Numbers event classes for all buses and ends a bus's event instances with it.
 */
#include "model/battle/core/EventBus.h"

#include "utility/Log.h"

namespace GameEngine
{
std::size_t EventBus::NextSlot()
{
    static std::atomic<std::size_t> next;
    return next++;
}

bool LogsNoListeners()
{
    return EventBus::LogNoListeners;
}

void WarnNoListeners(const std::type_info& event, const std::string& message)
{
    Utility::Log::W(Utility::Format("Event {0} fired with message {1}, but no listeners", ClassName(event), message));
}

void EventBus::OnDestroyed()
{
    // Slots of events that this bus never used are still null here.
    DestroyToPoolExt(_mapping);
}
}
