/*
 * Turns the account service's callback into a task that can be awaited and cancelled.
 */
#include "app/session/AndroidLogin.h"

#include "engine/async/Wait.h"

namespace Game
{
namespace
{
bool isInited = false;
}

void AndroidLogin::Init()
{
    // The service is tested first, so without one the flag stays unset and a later Init can still
    // do the work.
    if (!Service || std::exchange(isInited, true))
        return;
    Service->Initialize(true);
    Service->EnableDebugLog();
    Service->Activate();
}

void AndroidLogin::Reset()
{
    isInited = false;
}

Engine::Task<AndroidLogin::Result> AndroidLogin::AuthenticateAsync(Engine::CancellationToken token)
{
    if (!Service)
        co_return Result{.Message = "NotAvailable"};

    // Shared, because the service may answer after the wait was cancelled.
    const auto result = std::make_shared<std::optional<Result>>();
    // The token is requested only after a success; otherwise IdToken stays empty.
    Service->Authenticate([result](bool success, std::string status) {
        *result = Result{success, success ? std::optional(Service->GetIdToken()) : std::nullopt, std::move(status)};
    });
    co_await Engine::WaitUntil([result] { return result->has_value(); }, token);
    co_return **result;
}
}
