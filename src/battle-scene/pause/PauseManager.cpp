/*
 * Keeps a list of askers and sets the time scale to 0 while it has entries. The scale from before
 * the first request comes back with the last withdrawal.
 */
#include "battle-scene/pause/PauseManager.h"

#include "engine/assets/ContentFields.h"
#include "engine/scene/Time.h"

namespace Game
{
DESCRIBE(PauseManager)
{
    BASE(Engine::Component);
}

void PauseManager::PauseOnRequest(const IPausable* requester)
{
    _requesters.push_back(requester);
    // Only the first request saves the scale. A second would save 0, and time would never go on.
    if (_isPaused)
        return;
    _isPaused = true;
    TimeScaleUpdate();
    Engine::Time::SetScale(0);
}

void PauseManager::PauseOffRequest(const IPausable* requester)
{
    if (const auto request = std::ranges::find(_requesters, requester); request != _requesters.end())
        _requesters.erase(request);
    if (!_requesters.empty())
        return;
    Engine::Time::SetScale(_previousTimeScale);
    _isPaused = false;
}

void PauseManager::TimeScaleUpdate()
{
    _previousTimeScale = Engine::Time::Scale();
}

void PauseManager::Wake()
{
    Instanse = this;
    TimeScaleUpdate();
}
}
