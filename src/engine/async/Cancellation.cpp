/*
 * Answers whether an operation should stop, from a flag, the life of an object and linked tokens.
 * Nothing is pushed to those who wait: Cancel only sets the flag, and they find out by asking.
 */
#include "engine/async/Cancellation.h"

#include "engine/scene/Object.h"

#include <algorithm>
#include <atomic>

namespace Engine
{
struct CancellationState
{
    std::atomic<bool> Cancelled = false;
    std::vector<CancellationToken> Linked;
    std::optional<std::weak_ptr<const void>> Life;
};

CancellationToken CancellationToken::OnDestroy(const Object& object)
{
    CancellationToken token;
    token._state = std::make_shared<CancellationState>();
    // An empty weak pointer counts as expired, so a token for an object already destroyed is
    // cancelled from the start.
    token._state->Life = object.IsDestroyed() ? std::weak_ptr<const void>() : object.LifeToken();
    return token;
}

bool CancellationToken::IsCancellationRequested() const
{
    return _state && (_state->Cancelled || (_state->Life && _state->Life->expired()) ||
                      std::ranges::any_of(_state->Linked, &CancellationToken::IsCancellationRequested));
}

void CancellationToken::ThrowIfCancellationRequested() const
{
    if (IsCancellationRequested())
        throw OperationCanceledException();
}

CancellationSource::CancellationSource(std::initializer_list<CancellationToken> linked)
{
    _token._state = std::make_shared<CancellationState>();
    _token._state->Linked = linked;
}

void CancellationSource::Cancel()
{
    _token._state->Cancelled = true;
}
}
