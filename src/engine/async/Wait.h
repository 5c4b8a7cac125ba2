#pragma once

#include "engine/async/Task.h"

// What tasks and routines wait for. A cancelled token makes the wait throw OperationCanceledException.
namespace Engine
{
// In game time. However short, a delay resumes on a later frame.
Task<> Delay(float seconds, CancellationToken token = {});
// In real time, which goes on while the game is paused.
Task<> RealDelay(float seconds, CancellationToken token = {});
Task<> WaitFrames(int count, CancellationToken token = {});
Task<> NextFrame(CancellationToken token = {});
// Does not wait at all if the condition already holds; otherwise it is asked once per frame.
Task<> WaitUntil(std::function<bool()> condition, CancellationToken token = {});

// Waits for all of them, then throws the first failure.
Task<> WhenAll(std::vector<Task<>> tasks);

template <std::convertible_to<Task<>>... Tasks>
Task<> WhenAll(Tasks... tasks)
{
    return WhenAll(std::vector<Task<>>{tasks...});
}
}
