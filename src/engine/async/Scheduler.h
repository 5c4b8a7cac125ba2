#pragma once

#include "engine/async/Task.h"

namespace Engine
{
// Keeps the coroutines and the waits that are in flight, and moves them on once per frame.
class Scheduler
{
public:
    // From any thread: runs the action on the main thread, in the next frame's task phase.
    static void Post(std::function<void()> action);

    // Counts work on another thread that will Post its result, for as long as the returned token lives.
    // On virtual time the driver waits for such work instead of letting game time race ahead of it.
    static std::shared_ptr<void> BeginBackgroundWork();
    // Blocks until something is posted or no background work remains, for at most that long.
    // False if it is still going on.
    static bool WaitForBackgroundWork(float seconds);
    // True while such work is out, or has posted something that the next frame takes up.
    static bool HasBackgroundWork();
    // Keeps what is posted from being taken up, for as long as the returned token lives; the first frame after takes
    // it all. The driver holds it to land a second tap before the answer to the first is taken up, however fast the
    // answer comes.
    static std::shared_ptr<void> HoldPosted();

    // Finishes in the first task phase in which `isDone` holds, or is cancelled in the first in which the token is.
    static Task<> Poll(std::function<bool()> isDone, CancellationToken token);

    // The coroutines in flight.
    static std::size_t Count();

private:
    friend class Coroutine;
    friend class Frame;
    friend class Scene;

    static std::uint64_t Enlist(Coroutine& coroutine);
    static void Delist(std::uint64_t number);
    static void RunTasks();
    static void RunRoutines() { VisitRoutines(true); }
    static void EndDeadRoutines() { VisitRoutines(false); }
    static void VisitRoutines(bool resume);
    static void EndAll();
};
}
