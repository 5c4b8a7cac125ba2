#pragma once

#include "engine/tween/Animator.h"
#include "scene-toolkit/animations/WaitAnimationHandle.h"

namespace Utility::SceneKit::inline Animations
{
// Plays an animator's state forwards to open and backwards to close. Wire its two ends to Animator_Opened and
// Animator_Closed.
class OpenCloseAnimation : public Engine::Component, public IWaitableAnimation
{
public:
    DESCRIBED(OpenCloseAnimation);

    Engine::Ref<Engine::Animator> Animator;
    float Speed = 1;
    Engine::WiredEvent<bool> OpenCloseEvent;

    // A reversal goes on from where the animation stands.
    Animations::WaitAnimationHandle SetOpened(bool opened, bool instant = false);
    Animations::WaitAnimationHandle WaitAnimationHandle() const { return CreateHandle(*this); }
    virtual void Animator_Opened() { OnEnd(true); }
    virtual void Animator_Closed() { OnEnd(false); }
    bool keepWaiting() const override { return _keepWaiting; }

private:
    void OnEnd(bool opened);

    bool _keepWaiting = false;
    bool _isOpened = false;
};

// Applies offsets, which the animator writes, on top of an object's own placement.
class OpenCloseAnimationTransform : public OpenCloseAnimation
{
public:
    DESCRIBED(OpenCloseAnimationTransform);

    Engine::Vector3 Position{0};
    Engine::Quaternion Rotation{1, 0, 0, 0};
    Engine::Vector3 Scale{1};

    // For the animator's tracks.
    void SetX(float x) { Position.x = x; }
    void SetY(float y) { Position.y = y; }
    void SetAngle(float degrees);
    void SetScale(float scale) { Scale = Engine::Vector3(scale); }

    void Animator_Opened() override;
    void Animator_Closed() override;

private:
    void Wake() override;
    void Place();

    Engine::Ref<Engine::SceneObject> _transform;
    Engine::Vector3 _initialPosition{0};
    Engine::Quaternion _initialRotation{1, 0, 0, 0};
    Engine::Vector3 _initialScale{1};
};

struct StateHash
{
    DESCRIBED(StateHash);

    std::string _state;

    int Hash() const { return Engine::Animator::HashOf(_state); }
};

// Plays an animator's states so that they can be waited for.
class AnimatorWrapper : public Engine::Component, public IWaitableAnimation
{
public:
    DESCRIBED(AnimatorWrapper);

    WaitAnimationHandle PlayHash(int hash, bool instant = false);
    WaitAnimationHandle PlayIndex(int index, bool instant = false)
    {
        return PlayHash(_states.at(index).Hash(), instant);
    }
    bool keepWaiting() const override
    {
        return _animator->CurrentHash() != _lastHash || _animator->NormalizedTime() < 1;
    }

private:
    Engine::Ref<Engine::Animator> _animator;
    std::vector<StateHash> _states;
    int _lastHash = 0;
};

// Numbered callbacks for an animation's events. An unknown number is ignored.
class AnimatorCallback : public Engine::Component
{
public:
    DESCRIBED(AnimatorCallback);

    std::vector<Engine::WiredEvent<>> CallbackEvents;

    void Call(int id) const;
};
}
