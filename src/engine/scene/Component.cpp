/*
 * Derives whether a component runs from its awake, enabled and active states, and calls its hooks
 * when that changes.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "utility/json/Fields.h"

namespace Engine
{
DESCRIBE(Component)
{
    FIELD(_enabled).Named("Enabled");
}

void Component::SetEnabled(bool enabled)
{
    _enabled = enabled;
    RefreshRunning();
}

void Component::Remove()
{
    Scene::DestroyAtFrameEnd(*this);
}

void Component::RefreshRunning()
{
    const bool running = _awake && _enabled && _owner->IsActive();
    // The new state is stored before the hook runs, so a hook that leads back here does not fire
    // twice for one change.
    if (std::exchange(_running, running) != running)
        Guarded([&] { running ? OnEnable() : OnDisable(); }, _owner.get());
}

void Component::RunTeardown()
{
    if (!std::exchange(_awake, false))
        return;
    // With _awake now false, this calls OnDisable on a running component before its Teardown.
    RefreshRunning();
    Guarded([&] { Teardown(); }, _owner.get());
}

void Component::DestroyNow()
{
    // Keeps the component alive past the erase below, which may drop the last other reference.
    const auto self = shared_from_this();
    RunTeardown();
    MarkDestroyed();
    if (const auto* origin = dynamic_cast<const IPositionOrigin*>(this); origin && origin == _owner->_origin)
        _owner->SetPositionOrigin(nullptr);
    std::erase(_owner->_components, self);
}
}
