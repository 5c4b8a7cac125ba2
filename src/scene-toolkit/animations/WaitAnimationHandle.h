#pragma once

#include "engine/async/Task.h"

namespace Utility::SceneKit::inline Animations
{
class IWaitableAnimation
{
public:
    virtual bool keepWaiting() const = 0;

protected:
    ~IWaitableAnimation() = default;
};

// Waits for an animation, asking it once per frame. The wait also ends when the animation's owner is destroyed;
// without an owner, the animation must outlive it.
class WaitAnimationHandle
{
public:
    explicit WaitAnimationHandle(const IWaitableAnimation& animation, const Engine::Object* owner = nullptr);

    bool keepWaiting() const { return !_gone.IsCancellationRequested() && _animation->keepWaiting(); }
    Engine::Task<> ToTask(Engine::CancellationToken token = {}) const;
    Engine::Task<> operator co_await() const { return ToTask(); }
    // A cancelled token ends the wait without the call.
    void ContinueWith(std::function<void()> onComplete, Engine::CancellationToken token = {}) const;

private:
    const IWaitableAnimation* _animation;
    Engine::CancellationToken _gone;
};

namespace WaitAnimationHandleExtensions
{
inline WaitAnimationHandle CreateHandle(const IWaitableAnimation& animation)
{
    return WaitAnimationHandle(animation, dynamic_cast<const Engine::Object*>(&animation));
}
}
using WaitAnimationHandleExtensions::CreateHandle;
}
