#pragma once

#include "engine/async/Scheduler.h"
#include "engine/scene/Frame.h"

namespace Engine
{
// Runs frames, waiting meanwhile for the work on other threads that they take up, until the task is done, and gives
// its result or throws its failure.
template <class T>
T Finish(const Task<T>& task)
{
    while (!task.IsDone())
    {
        Scheduler::WaitForBackgroundWork(1);
        Frame::Run(0);
    }
    return task.Result();
}
}
