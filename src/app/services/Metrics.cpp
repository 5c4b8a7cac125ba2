/*
 * Passes events to the loggers once the user is known. Wake creates the loggers, and Init names
 * the user to each and replays what was queued. SendEvent then drops events of debug builds and
 * developer accounts unless the matching switch is on.
 */
#include "app/services/Metrics.h"

#include "app/desktop/EventFile.h"
#include "app/Environment.h"
#include "app/session/Login.h"
#include "engine/assets/ContentFields.h"
#include "engine/scene/Frame.h"
#include "engine/scene/KeepFirstAcrossReloads.h"

namespace Game
{
DESCRIBE(Metrics)
{
    BASE(Engine::Component);
    FIELDS(UseInDebug, UseForDeveloper);
}

void Metrics::Wake()
{
    if (!Engine::KeepFirstAcrossReloads(Instance, *this))
        return;
    _eventLoggers = {std::make_shared<PublisherLogger>(), std::make_shared<EngineAnalyticsLogger>(),
                     std::make_shared<AttributionLogger>()};
}

void Metrics::Init(const std::string& userId)
{
    TellLoggers([&](IEventLogger& logger) { logger.Init(userId); });
    _inited = true;
    // _inited is already set, so SendEvent sends these instead of queueing them again, and the
    // exchange leaves _events empty.
    for (Event& event : std::exchange(_events, {}))
        SendEvent(std::move(event.EventName), std::move(event.EventValues));
}

void Metrics::SendEvent(std::string eventName, Values eventValues)
{
    // Queued events skip the checks below until Init replays them, so they are judged by the
    // account settings of that moment.
    if (!_inited)
        return _events.push_back({std::move(eventName), std::move(eventValues)});
    if (Environment::Current().DebugBuild && !UseInDebug)
        return;
    if (const auto* settings = Login::AccountSettings(); settings && settings->IsDeveloper && !UseForDeveloper)
        return;
    TellLoggers([&](IEventLogger& logger) { logger.SendEvent(eventName, eventValues); });
}

void Metrics::TellLoggers(const std::function<void(IEventLogger&)>& tell)
{
    for (const auto& logger : _eventLoggers)
        Engine::Guarded([&] { tell(*logger); });
}
}
