/*
 * Turns an on or off request into a value that moves between 0 and 1, and uses it to feed wired
 * events or slide an object. Requests only set the goal; the value moves in Update, which the user
 * of a CustomizableEnabler must call through UpdateEnabler. ShiftAnimation updates itself and
 * switches itself off once it is at rest.
 */
#include "scene-toolkit/animations/Enabler.h"

#include "engine/assets/ContentFields.h"
#include "engine/math/Math.h"
#include "engine/scene/Time.h"

namespace Utility::SceneKit::inline Animations
{
DESCRIBE(Enabler)
{
    FIELDS(Enabled);
}

DESCRIBE(CustomizableEnabler)
{
    BASE(Engine::Component);
    FIELDS(_enabler, AnimationTime, _onUpdateFloat, _onUpdateVector3);
}

DESCRIBE(ShiftAnimation)
{
    BASE(Engine::Component);
    FIELDS(_enabler, _hideShift);
}

void Enabler::Init(bool enabled, float value, float speed)
{
    Enabled = enabled;
    Value = value;
    Speed = speed;
}

Enabler& Enabler::SetEnabled(bool isEnabled, bool instant)
{
    Enabled = isEnabled;
    // Keeps waiters waiting until the next Update, even if the value is already at its goal.
    _forceUpdate = true;
    if (instant)
        Value = isEnabled ? 1 : 0;
    return *this;
}

bool Enabler::Update(float dt)
{
    // No time at an endless speed, or the reverse, is not a number: take it as a jump to the end.
    float step = Speed * dt;
    if (std::isnan(step))
        step = 1;
    Value = Engine::Clamp01(Enabled ? Value + step : Value - step);
    // Read before the flag is cleared, or the forced update would be lost.
    const bool moving = keepWaiting();
    _forceUpdate = false;
    return moving;
}

bool CustomizableEnabler::UpdateEnabler(float dt)
{
    // The speed is per second: a time of 0.5 gives 2, so a dt of 0.1 moves the value by 0.2.
    _enabler.Speed = AnimationTime > 0 ? 1 / AnimationTime : INFINITY;
    const bool moving = _enabler.Update(dt);
    _onUpdateFloat(_enabler.Value);
    _onUpdateVector3(Engine::Vector3(_enabler.Value));
    return moving;
}

void ShiftAnimation::Init()
{
    // SetEnabled may come before Wake. A second run would record the shifted position as the
    // object's own place.
    if (std::exchange(_inited, true))
        return;
    _initialPosition = Owner().LocalPosition();
    _enabler.Init(false);
    Place();
}

WaitAnimationHandle ShiftAnimation::SetEnabled(bool isEnabled, bool instant)
{
    Init();
    _enabler.SetEnabled(isEnabled, instant);
    // Update switches the component off at rest, so each request must switch it on again.
    Component::SetEnabled(true);
    if (instant)
        Place();
    return WaitAnimationHandle();
}

void ShiftAnimation::Update()
{
    const bool moving = _enabler.Update(Engine::Time::Delta());
    Place();
    Component::SetEnabled(moving);
}

void ShiftAnimation::Place()
{
    // At 1 the object is in its own place; at 0.25 it is three quarters of the shift away.
    Owner().SetLocalPosition(_initialPosition + _hideShift * (1 - Engine::Clamp01(_enabler.Value)));
}
}
