/*
 * Builds the waits out of conditions that the scheduler polls once per frame. Delays compare a
 * clock with an end time fixed at the call, and frame waits compare the frame count.
 */
#include "engine/async/Wait.h"

#include "engine/async/Scheduler.h"
#include "engine/scene/Time.h"

namespace Engine
{
namespace
{
// Frame times are floats, so sixty of them can add up to a hair under a second.
constexpr double Tolerance = 1e-5;

Task<> DelayOn(double (*clock)(), float seconds, CancellationToken token)
{
    // The tolerance is at most half the delay: one second ends after 0.99999, while a delay of
    // 0.00001 gives up only 0.000005.
    const double end = clock() + seconds - std::min<double>(Tolerance, seconds / 2);
    return Scheduler::Poll([=, frame = Time::FrameCount()] { return Time::FrameCount() > frame && clock() >= end; },
                           std::move(token));
}
}

Task<> Delay(float seconds, CancellationToken token)
{
    return DelayOn(Time::Now, seconds, std::move(token));
}

Task<> RealDelay(float seconds, CancellationToken token)
{
    return DelayOn(Time::RealNow, seconds, std::move(token));
}

Task<> WaitFrames(int count, CancellationToken token)
{
    return Scheduler::Poll([end = Time::FrameCount() + count] { return Time::FrameCount() >= end; }, std::move(token));
}

Task<> NextFrame(CancellationToken token)
{
    return WaitFrames(1, std::move(token));
}

Task<> WaitUntil(std::function<bool()> condition, CancellationToken token)
{
    // With a cancelled token the condition is not called, and Poll returns a cancelled task.
    if (!token.IsCancellationRequested() && condition())
        return {};
    return Scheduler::Poll(std::move(condition), std::move(token));
}

Task<> WhenAll(std::vector<Task<>> tasks)
{
    std::exception_ptr firstFailure;
    for (const Task<>& task : tasks)
    {
        try
        {
            // The tasks are awaited in list order, so the failure thrown is the first in the list,
            // not the earliest in time. Awaiting the rest also marks their failures as seen, so
            // they are not logged.
            co_await task;
        }
        catch (...)
        {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}
}
