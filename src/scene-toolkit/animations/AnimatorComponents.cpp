/*
 * Drives animators and lets callers wait for them. Opening and closing share one state, played
 * with positive or negative speed, and the animator's end callbacks release the wait. The
 * transform variant takes offsets from the animator's tracks and applies them to a placement
 * recorded on waking. The wrapper instead judges the end from the animator's current state and
 * time.
 */
#include "scene-toolkit/animations/AnimatorComponents.h"

#include "engine/assets/ContentFields.h"
#include "engine/math/Math.h"

namespace Utility::SceneKit::inline Animations
{
DESCRIBE(OpenCloseAnimation)
{
    BASE(Engine::Component);
    FIELDS(Animator, Speed, OpenCloseEvent);
    ACTIONS(Animator_Opened, Animator_Closed);
}

DESCRIBE(OpenCloseAnimationTransform)
{
    BASE(OpenCloseAnimation);
    FIELDS(_transform, Position, Scale);
    ACTIONS(SetX, SetY, SetAngle, SetScale);
}

DESCRIBE(StateHash)
{
    FIELDS(_state);
}

DESCRIBE(AnimatorWrapper)
{
    BASE(Engine::Component);
    FIELDS(_animator, _states);
}

DESCRIBE(AnimatorCallback)
{
    BASE(Engine::Component);
    FIELDS(CallbackEvents);
    ACTIONS(Call);
}

WaitAnimationHandle OpenCloseAnimation::SetOpened(bool opened, bool instant)
{
    _isOpened = opened;
    _keepWaiting = !instant;
    Animator->Speed = opened ? Speed : -Speed;
    // An instant change starts at the far end, 1 for open and 0 for closed. Otherwise a reversal
    // at 0.4 starts from 0.4.
    Animator->Play(0, instant ? static_cast<float>(opened) : Engine::Clamp01(Animator->NormalizedTime()));
    if (instant)
        OpenCloseEvent(opened);
    return WaitAnimationHandle();
}

void OpenCloseAnimation::OnEnd(bool opened)
{
    // After a reversal, the end of the abandoned direction may still arrive. It raises the event
    // but must not release those waiting for the new one.
    if (opened == _isOpened)
        _keepWaiting = false;
    OpenCloseEvent(opened);
}

void OpenCloseAnimationTransform::Wake()
{
    // Recorded before the first Place, which overwrites the transform; read later, the offsets
    // would be counted twice.
    _initialPosition = _transform->LocalPosition();
    _initialRotation = _transform->LocalRotation();
    _initialScale = _transform->LocalScale();
    Place();
    Animator->Moved.Subscribe(this, [this] {
        if (keepWaiting())
            Place();
    });
}

void OpenCloseAnimationTransform::SetAngle(float degrees)
{
    Rotation = Engine::FromEuler({0, 0, degrees});
}

void OpenCloseAnimationTransform::Animator_Opened()
{
    OpenCloseAnimation::Animator_Opened();
    // The base call may end the wait, after which Moved no longer places the object, so the final
    // offsets are applied here.
    Place();
}

void OpenCloseAnimationTransform::Animator_Closed()
{
    OpenCloseAnimation::Animator_Closed();
    Place();
}

void OpenCloseAnimationTransform::Place()
{
    _transform->SetLocalPosition(_initialPosition + Position);
    _transform->SetLocalRotation(_initialRotation * Rotation);
    _transform->SetLocalScale(_initialScale * Scale);
}

WaitAnimationHandle AnimatorWrapper::PlayHash(int hash, bool instant)
{
    // keepWaiting compares the current state with this hash, so time spent in another state does
    // not count as the end.
    _lastHash = hash;
    _animator->Play(hash, instant ? 1 : 0);
    return CreateHandle(*this);
}

void AnimatorCallback::Call(int id) const
{
    if (id >= 0 && id < std::ssize(CallbackEvents))
        CallbackEvents[id].Invoke();
}
}
