/*
 * Both ways of waiting end in one polled wait on keepWaiting, which turns false when the animation
 * finishes or its owner is destroyed.
 */
#include "scene-toolkit/animations/WaitAnimationHandle.h"

#include "engine/async/Wait.h"

namespace Utility::SceneKit::inline Animations
{
namespace
{
Engine::Task<> CallAfter(Engine::Task<> task, std::function<void()> callback)
{
    // Destroying the owner ends the wait normally, so the callback still runs then.
    co_await task;
    callback();
}
}

WaitAnimationHandle::WaitAnimationHandle(const IWaitableAnimation& animation, const Engine::Object* owner)
    : _animation(&animation), _gone(owner ? Engine::CancellationToken::OnDestroy(*owner) : Engine::CancellationToken())
{
}

Engine::Task<> WaitAnimationHandle::ToTask(Engine::CancellationToken token) const
{
    // The lambda keeps a copy of the handle, so a temporary handle may go before the wait ends.
    return Engine::WaitUntil([handle = *this] { return !handle.keepWaiting(); }, std::move(token));
}

void WaitAnimationHandle::ContinueWith(std::function<void()> onComplete, Engine::CancellationToken token) const
{
    CallAfter(ToTask(std::move(token)), std::move(onComplete));
}
}
