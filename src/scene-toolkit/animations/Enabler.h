#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WiredEvent.h"
#include "scene-toolkit/animations/WaitAnimationHandle.h"

namespace Utility::SceneKit::inline Animations
{
// A value that rises towards 1 while it is enabled and falls towards 0 while it is not.
class Enabler final : public IWaitableAnimation
{
public:
    DESCRIBED(Enabler);

    bool Enabled = false;
    float Value = 0;
    float Speed = 1;

    void Init(bool enabled) { Init(enabled, Speed); }
    void Init(bool enabled, float speed) { Init(enabled, enabled ? 1 : 0, speed); }
    void Init(bool enabled, float value, float speed);
    Enabler& SetEnabled(bool isEnabled, bool instant = false);
    // Whether it is still moving. The first update after SetEnabled always says so.
    bool Update(float dt);

    bool keepWaiting() const override { return _forceUpdate || (Enabled ? Value < 1 : Value > 0); }

private:
    bool _forceUpdate = false;
};

// Hands an enabler's value to events wired in content. Its user updates it.
class CustomizableEnabler : public Engine::Component
{
public:
    DESCRIBED(CustomizableEnabler);

    // 0 jumps to the end.
    float AnimationTime = 0;

    bool UpdateEnabler(float dt);
    Enabler& SetEnabled(bool isEnabled, bool instant = false) { return _enabler.SetEnabled(isEnabled, instant); }

private:
    Enabler _enabler;
    Engine::WiredEvent<float> _onUpdateFloat;
    Engine::WiredEvent<Engine::Vector3> _onUpdateVector3;
};

// Slides its object between its own place and a hidden one, where it starts.
class ShiftAnimation : public Engine::Component
{
public:
    DESCRIBED(ShiftAnimation);

    float Speed() const { return _enabler.Speed; }
    void SetSpeed(float speed) { _enabler.Speed = speed; }
    Animations::WaitAnimationHandle SetEnabled(bool isEnabled, bool instant = false);
    // For waiting on the shift without moving it.
    Animations::WaitAnimationHandle WaitAnimationHandle() const
    {
        return Animations::WaitAnimationHandle(_enabler, this);
    }

private:
    void Wake() override { Init(); }
    void Update() override;
    void Init();
    void Place();

    Enabler _enabler;
    Engine::Vector3 _hideShift{0};
    Engine::Vector3 _initialPosition{0};
    bool _inited = false;
};
}
