/*
 * Carries an outcome from the producer of a task to its awaiters, and controls how long coroutine
 * frames live. Finish records the outcome once and runs the continuations; for a coroutine these
 * are resumers, which continue a plain one at once but only mark a routine as due for the
 * scheduler.
 */
#include "engine/async/Task.h"

#include "engine/async/Scheduler.h"
#include "engine/scene/Frame.h"

namespace Engine
{
TaskState::~TaskState()
{
    if (!_error || _observed)
        return;
    try
    {
        std::rethrow_exception(_error);
    }
    catch (const OperationCanceledException&)
    {
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
    }
}

void TaskState::Finish(std::exception_ptr error)
{
    if (std::exchange(_done, true))
        return;
    _error = std::move(error);
    // Runs after the outcome is set, since a resumed awaiter reads it at once.
    for (const auto& continuation : std::exchange(_continuations, {}))
        Guarded(continuation);
}

void TaskState::Then(std::function<void()> continuation)
{
    // Keeps a wait alive in the scheduler even after the last task handle is dropped.
    _hasListeners = true;
    if (_done)
        continuation();
    else
        _continuations.push_back(std::move(continuation));
}

void TaskState::RethrowFailure()
{
    if (!_done)
        throw Utility::InvalidOperationException("The task is not done yet");
    _observed = true;
    if (_error)
        std::rethrow_exception(_error);
}

Coroutine::Coroutine(std::shared_ptr<TaskState> state, const Object* owner)
    : _state(std::move(state)), _pinned(owner ? owner->weak_from_this().lock() : nullptr),
      _self(std::make_shared<Coroutine*>(this)), _number(Scheduler::Enlist(*this))
{
}

Coroutine::~Coroutine()
{
    Scheduler::Delist(_number);
}

void Coroutine::End(std::exception_ptr error)
{
    // Destroying the frame also destroys this object, so the state is copied out first. The copy
    // of the owner keeps its memory valid while the frame's locals are destroyed.
    const auto state = _state;
    const auto pinned = _pinned;
    _handle.destroy();
    state->Finish(std::move(error));
}

std::function<void()> Coroutine::Resumer()
{
    return [watched = std::weak_ptr(_self)] {
        // The pointer expires with the frame, so a late call does nothing.
        Coroutine* coroutine = watched.expired() ? nullptr : *watched.lock();
        if (coroutine && coroutine->_isRoutine)
            coroutine->_due = true;
        else if (coroutine)
            coroutine->_handle.resume();
    };
}

Routine::Routine(Coroutine& coroutine)
    : Task(std::static_pointer_cast<TaskStateOf<void>>(coroutine._state)), _coroutine(coroutine._self)
{
}

bool Routine::IsRunning() const
{
    const auto coroutine = _coroutine.lock();
    return coroutine && !(*coroutine)->_stopped;
}

// Only marked, because a routine may be stopping itself. The scheduler frees it.
void Routine::Stop()
{
    if (const auto coroutine = _coroutine.lock())
        (*coroutine)->_stopped = true;
}
}
