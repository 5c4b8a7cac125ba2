#pragma once

#include "engine/async/Cancellation.h"
#include "engine/scene/Object.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace Engine
{
// The outcome that a task, its awaiters and its producer share. A failure that nobody looked at is logged when the
// last of them lets go.
class TaskState
{
public:
    virtual ~TaskState();

    bool IsDone() const { return _done; }
    bool IsFaulted() const { return _error != nullptr; }
    void Finish(std::exception_ptr error = nullptr);
    void Then(std::function<void()> continuation);
    // For a coroutine, which holds the task for as long as it waits.
    void ThenResume(std::function<void()> resumer) { _continuations.push_back(std::move(resumer)); }
    bool HasListeners() const { return _hasListeners; }
    void RethrowFailure();

private:
    std::vector<std::function<void()>> _continuations;
    std::exception_ptr _error;
    bool _done = false;
    bool _observed = false;
    bool _hasListeners = false;
};

template <class T>
struct TaskStateOf : TaskState
{
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> Value;
};

// The part of a coroutine's promise that does not depend on its result. The scheduler lists every one, so that
// unloading the scene can end them.
class Coroutine
{
public:
    Coroutine(const Coroutine&) = delete;

    std::suspend_never initial_suspend() { return {}; }
    void unhandled_exception() { _error = std::current_exception(); }

    // Frees the frame before the awaiters go on, so that they see its locals' destructors done.
    struct Finisher : std::suspend_always
    {
        Coroutine& Finished;
        void await_suspend(std::coroutine_handle<>) noexcept { Finished.End(Finished._error); }
    };
    Finisher final_suspend() noexcept { return {{}, *this}; }

    // Resumes this coroutine, unless it has been ended by then.
    std::function<void()> Resumer();

protected:
    friend class Scheduler;
    friend class Routine;

    Coroutine(std::shared_ptr<TaskState> state, const Object* owner);
    ~Coroutine();
    void End(std::exception_ptr error);

    // A member coroutine's first argument is its object.
    static const Object* OwnerAmong() { return nullptr; }
    template <class First, class... Rest>
    static const Object* OwnerAmong(First& first, Rest&...)
    {
        if constexpr (requires { static_cast<const Object*>(&first); })
            return &first;
        else
            return nullptr;
    }

    std::coroutine_handle<> _handle;
    std::shared_ptr<TaskState> _state;
    std::shared_ptr<const Object> _pinned;
    std::shared_ptr<Coroutine*> _self; // what resumers watch
    std::exception_ptr _error;
    std::uint64_t _number;
    bool _isRoutine = false;
    bool _due = false;
    bool _stopped = false;
};

template <class T>
struct Returning : Coroutine
{
    using Coroutine::Coroutine;
    void return_value(T value) { static_cast<TaskStateOf<T>&>(*_state).Value = std::move(value); }
};

template <>
struct Returning<void> : Coroutine
{
    using Coroutine::Coroutine;
    void return_void() {}
};

// An operation that finishes later, on the main thread. A coroutine that returns one starts at once and runs until it
// first really waits; it runs on if the task is dropped, and only unloading the scene ends it early.
//
// A member coroutine of a component or an asset keeps that object's memory valid. Take arguments by value, never make
// a capturing lambda a coroutine, and remember that co_await is not allowed inside a catch block.
template <class T = void>
class Task
{
public:
    struct promise_type : Returning<T>
    {
        template <class... Args>
        promise_type(Args&... args) : Returning<T>(std::make_shared<TaskStateOf<T>>(), Coroutine::OwnerAmong(args...))
        {
            this->_handle = std::coroutine_handle<promise_type>::from_promise(*this);
        }
        Task get_return_object() { return Task(std::static_pointer_cast<TaskStateOf<T>>(this->_state)); }
    };

    // A task that is already done.
    Task()
        requires std::is_void_v<T>
    = default;
    explicit Task(std::shared_ptr<TaskStateOf<T>> state) : _state(std::move(state)) {}

    bool IsDone() const { return !_state || _state->IsDone(); }
    bool IsFaulted() const { return _state && _state->IsFaulted(); }

    // The result of a task that is done; its failure is thrown here.
    T Result() const
    {
        if (_state)
            _state->RethrowFailure();
        if constexpr (!std::is_void_v<T>)
            return *_state->Value;
    }

    // Called when it is done, in whatever way: at once if it already is.
    void Then(std::function<void()> continuation) const
    {
        _state ? _state->Then(std::move(continuation)) : continuation();
    }

    bool await_ready() const { return IsDone(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiting) const
    {
        _state->ThenResume(waiting.promise().Resumer());
    }
    T await_resume() const { return Result(); }

private:
    std::shared_ptr<TaskStateOf<T>> _state;
};

// A task that is finished by hand, on the main thread. The coroutines that await it resume within that call, and the
// routines in their next routine phase. Only the first outcome counts. Copies share one task.
template <class T = void>
class TaskSource
{
public:
    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsDone() const { return _state->IsDone(); }
    // False once nobody holds the task or waits for it, as when the routine that did was stopped.
    bool IsAwaited() const { return _state.use_count() > 1 || _state->HasListeners(); }

    template <class... Value>
    void SetResult(Value&&... value) const
    {
        if (IsDone())
            return;
        _state->Value.emplace(std::forward<Value>(value)...);
        SetException(nullptr);
    }
    // Through a copy of the pointer, since an awaiter may destroy this source.
    void SetException(std::exception_ptr error) const { std::shared_ptr(_state)->Finish(std::move(error)); }
    void SetCanceled() const { SetException(std::make_exception_ptr(OperationCanceledException())); }

private:
    std::shared_ptr<TaskStateOf<T>> _state = std::make_shared<TaskStateOf<T>>();
};

// A member coroutine of a component that can be stopped and that dies with the component. It runs its first step at
// once, and later ones in the frame's routine phase. Whoever awaits a stopped routine resumes normally.
class Routine : public Task<>
{
public:
    struct promise_type : Returning<void>
    {
        template <class... Args>
        promise_type(const Object& owner, Args&...) : Returning(std::make_shared<TaskStateOf<void>>(), &owner)
        {
            _handle = std::coroutine_handle<promise_type>::from_promise(*this);
            _isRoutine = true;
        }
        Routine get_return_object() { return Routine(*this); }
    };

    Routine() = default;

    bool IsRunning() const;
    // It never gets past its current wait.
    void Stop();

private:
    explicit Routine(Coroutine& coroutine);

    std::weak_ptr<Coroutine*> _coroutine;
};
}
