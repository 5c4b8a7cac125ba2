#include "engine/async/Scheduler.h"

#include "engine/scene/Frame.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace Engine
{
namespace
{
struct PendingWait
{
    std::function<bool()> IsDone;
    CancellationToken Token;
    TaskSource<> Source;

    void Check() const
    {
        try
        {
            Token.ThrowIfCancellationRequested();
            if (IsDone())
                Source.SetResult();
        }
        catch (...)
        {
            Source.SetException(std::current_exception());
        }
    }
};

struct SchedulerState
{
    std::map<std::uint64_t, Coroutine*> Coroutines; // oldest first
    std::uint64_t LastNumber = 0;
    std::vector<PendingWait> Waits;

    std::mutex Lock; // of the rest
    std::condition_variable Changed;
    std::vector<std::function<void()>> Posted;
    int BackgroundWork = 0;
    int Holds = 0; // of what is posted, on the main thread
};

// Never destroyed: a worker thread may still post while the program exits.
SchedulerState& State()
{
    static auto* const state = new SchedulerState;
    return *state;
}
}

void Scheduler::Post(std::function<void()> action)
{
    const std::lock_guard lock(State().Lock);
    State().Posted.push_back(std::move(action));
    State().Changed.notify_all();
}

std::shared_ptr<void> Scheduler::BeginBackgroundWork()
{
    const std::lock_guard lock(State().Lock);
    ++State().BackgroundWork;
    return {&State(), [](SchedulerState* state) {
                const std::lock_guard lock(state->Lock);
                --state->BackgroundWork;
                state->Changed.notify_all();
            }};
}

bool Scheduler::WaitForBackgroundWork(float seconds)
{
    std::unique_lock lock(State().Lock);
    return State().Changed.wait_for(lock, std::chrono::duration<float>(seconds),
                                    [] { return State().BackgroundWork == 0 || !State().Posted.empty(); });
}

bool Scheduler::HasBackgroundWork()
{
    const std::lock_guard lock(State().Lock);
    return State().BackgroundWork > 0 || !State().Posted.empty();
}

std::shared_ptr<void> Scheduler::HoldPosted()
{
    ++State().Holds;
    return {&State(), [](SchedulerState* state) { --state->Holds; }};
}

Task<> Scheduler::Poll(std::function<bool()> isDone, CancellationToken token)
{
    const TaskSource<> source;
    if (token.IsCancellationRequested())
        source.SetCanceled();
    else
        State().Waits.push_back({std::move(isDone), std::move(token), source});
    return source.GetTask();
}

std::size_t Scheduler::Count()
{
    return State().Coroutines.size();
}

std::uint64_t Scheduler::Enlist(Coroutine& coroutine)
{
    State().Coroutines.emplace(++State().LastNumber, &coroutine);
    return State().LastNumber;
}

void Scheduler::Delist(std::uint64_t number)
{
    State().Coroutines.erase(number);
}

void Scheduler::RunTasks()
{
    // A stopped routine's condition may look at things that are gone.
    EndDeadRoutines();

    SchedulerState& state = State();
    std::vector<std::function<void()>> posted;
    if (state.Holds == 0)
    {
        const std::lock_guard lock(state.Lock);
        posted.swap(state.Posted);
    }
    for (const auto& action : posted)
        Guarded(action);

    // Waits that begin meanwhile go behind the older ones and are first checked next frame.
    std::vector<PendingWait> waits = std::exchange(state.Waits, {});
    for (const PendingWait& wait : waits)
        if (wait.Source.IsAwaited())
            wait.Check();
    std::erase_if(waits, [](const PendingWait& wait) { return wait.Source.IsDone() || !wait.Source.IsAwaited(); });
    std::ranges::move(state.Waits, std::back_inserter(waits));
    state.Waits = std::move(waits);
}

// Newest first, so that a routine which awaits another goes on in the frame in which that one ends.
void Scheduler::VisitRoutines(bool resume)
{
    const auto& all = State().Coroutines;
    for (auto next = all.end(); next != all.begin();)
    {
        const auto [number, coroutine] = *std::prev(next);
        if (coroutine->_isRoutine)
        {
            if (coroutine->_stopped || (coroutine->_pinned && coroutine->_pinned->IsDestroyed()))
                coroutine->End(nullptr);
            else if (resume && std::exchange(coroutine->_due, false))
                coroutine->_handle.resume();
        }
        next = all.lower_bound(number);
    }
}

void Scheduler::EndAll()
{
    SchedulerState& state = State();
    while (!state.Coroutines.empty())
    {
        // First none may be resumed any more, since ending one finishes the task that another awaits.
        for (const auto& [number, coroutine] : state.Coroutines)
            coroutine->_self.reset();
        state.Coroutines.rbegin()->second->End(std::make_exception_ptr(OperationCanceledException()));
    }
    state.Waits.clear();
}
}
