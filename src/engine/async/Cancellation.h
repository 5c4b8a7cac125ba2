#pragma once

#include "utility/Errors.h"

#include <initializer_list>
#include <memory>

namespace Engine
{
class Object;
struct CancellationState;

// Thrown out of a wait whose token was cancelled. A task that ends with it and is not awaited is not logged.
struct OperationCanceledException : Utility::Exception
{
    OperationCanceledException() : Exception("The operation was canceled.") {}
};

// Tells an operation that its result is no longer wanted. Any thread may ask. The default token is never cancelled.
class CancellationToken
{
public:
    CancellationToken() = default;

    // Cancelled when the object is destroyed.
    static CancellationToken OnDestroy(const Object& object);

    bool IsCancellationRequested() const;
    void ThrowIfCancellationRequested() const;

private:
    friend class CancellationSource;

    std::shared_ptr<CancellationState> _state;
};

// Hands out tokens and cancels them. Copies share one state; assign a new source to start afresh.
class CancellationSource
{
public:
    // It is also cancelled when any of the linked tokens is.
    explicit CancellationSource(std::initializer_list<CancellationToken> linked);
    CancellationSource() : CancellationSource(std::initializer_list<CancellationToken>()) {}

    CancellationToken Token() const { return _token; }
    bool IsCancellationRequested() const { return _token.IsCancellationRequested(); }
    // Waits notice it in their next poll, not within this call.
    void Cancel();

private:
    CancellationToken _token;
};
}
