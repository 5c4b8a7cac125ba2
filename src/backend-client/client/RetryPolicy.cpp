/*
 * Repeats an exchange by one loop in two forms, blocking and coroutine, that must stay in step.
 */
#include "backend-client/client/RetryPolicy.h"

namespace WebClient
{
HttpResponse RetryPolicy::Execute(const std::function<HttpResponse()>& action, const PolicyContext& context) const
{
    HttpResponse response = action();
    // The first exchange is not counted: a RetryCount of 1 allows two exchanges and one run of the
    // hook, and 0 allows one exchange and no hook.
    for (int retry = 0; retry < RetryCount && Handles(response); ++retry)
    {
        if (OnRetry)
            OnRetry(response, context);
        response = action();
    }
    return response;
}

Engine::Task<HttpResponse> AsyncRetryPolicy::ExecuteAsync(Action action, PolicyContext context) const
{
    const AsyncRetryPolicy policy = *this; // the owner may replace it while a call is out
    HttpResponse response = co_await action();
    for (int retry = 0; retry < policy.RetryCount && policy.Handles(response); ++retry)
    {
        if (policy.OnRetry)
            co_await policy.OnRetry(response, context);
        response = co_await action();
    }
    co_return response;
}
}
