/*
 * Checks coroutine tasks, their cancellation and the scheduler that resumes them. Frame-based
 * waits move on only when a test runs frames, 0.1 at a time, so each outcome can be tied to an
 * exact frame. After each test the fixture unloads the scene.
 */
#include "engine/async/Scheduler.h"
#include "engine/async/Wait.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>

#include <thread>

namespace Engine
{
namespace
{
// Gives true, instead of throwing, if the task was cancelled.
Task<bool> WasCanceled(Task<> task)
{
    try
    {
        co_await task;
    }
    catch (const OperationCanceledException&)
    {
        co_return true;
    }
    co_return false;
}

struct Walker : Object
{
    Routine Walk()
    {
        for (;;)
        {
            // Stopping from inside does not cut the current step short: the routine runs on to its
            // next wait and is not resumed from there. The first step runs within the call to
            // Walk, before the caller has stored Current, so a useful limit is at least 2.
            if (++Steps == StopsItselfAt)
                Current.Stop();
            co_await NextFrame();
        }
    }

    Routine Current;
    int Steps = 0;
    int StopsItselfAt = 0;
};

Task<int> Doubled(Task<int> number)
{
    co_return 2 * co_await number;
}

class Tasks : public testing::Test
{
protected:
    ~Tasks() override { Scene::Unload(true); }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame::Run(0.1f);
    }
};

TEST_F(Tasks, ASourceResumesItsAwaitersAtOnceWithItsFirstOutcome)
{
    const TaskSource<int> source;
    const Task<int> early = Doubled(source.GetTask());
    EXPECT_FALSE(early.IsDone());

    source.SetResult(4);
    // Comes too late: the first outcome stands, so both tasks give 2 * 4 = 8, the second without
    // any frame since its source is already settled.
    source.SetCanceled();
    EXPECT_EQ(early.Result(), 8);
    EXPECT_EQ(Doubled(source.GetTask()).Result(), 8);
}

TEST_F(Tasks, WhenAllWaitsForTheRestBeforeItFails)
{
    const TaskSource<> failing;
    const Task<> all = WhenAll(failing.GetTask(), WaitFrames(2));
    failing.SetException(std::make_exception_ptr(Utility::FormatException("first")));

    Frames(1);
    EXPECT_FALSE(all.IsDone());
    Frames(1);
    EXPECT_THROW(all.Result(), Utility::FormatException);
}

TEST_F(Tasks, CancellationFlowsDownALinkButNotUp)
{
    CancellationSource parent;
    CancellationSource child{parent.Token()};
    const CancellationSource linked{parent.Token()};
    // One frame is far shorter than this delay, so only the cancellation can have finished the
    // task by then.
    const Task<bool> childCancelled = WasCanceled(Delay(60, child.Token()));
    child.Cancel();

    Frames(1);
    EXPECT_TRUE(childCancelled.Result());
    EXPECT_FALSE(parent.IsCancellationRequested() || linked.IsCancellationRequested());

    parent.Cancel();
    // The condition already holds, yet a token that is cancelled beforehand takes precedence.
    EXPECT_TRUE(WasCanceled(WaitUntil([] { return true; }, linked.Token())).Result());
}

TEST_F(Tasks, ARoutineThatStopsItselfReleasesItsAwaiter)
{
    const auto walker = std::make_shared<Walker>();
    walker->StopsItselfAt = 3;
    walker->Current = walker->Walk();
    EXPECT_EQ(walker->Steps, 1);
    const Task<bool> cancelled = WasCanceled(walker->Current);

    Frames(5);
    // Step 1 ran in the call and steps 2 and 3 in the first two frames; the remaining three frames
    // add nothing. The awaiter then ends normally, without a cancellation.
    EXPECT_EQ(walker->Steps, 3);
    EXPECT_FALSE(cancelled.Result());
    EXPECT_EQ(Scheduler::Count(), 0);
}

TEST_F(Tasks, WhatAnotherThreadPostsRunsInTheNextFrame)
{
    std::thread::id ranOn;
    // Joining first makes sure that the work was posted, so the empty id below proves that it
    // waits for a frame.
    std::jthread([&] { Scheduler::Post([&] { ranOn = std::this_thread::get_id(); }); }).join();
    EXPECT_EQ(ranOn, std::thread::id());

    Frames(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}
}
}
