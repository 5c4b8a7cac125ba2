#pragma once

#include "backend-client/client/HttpMessages.h"
#include "engine/async/Task.h"

#include <any>
#include <map>

// A retry policy repeats an exchange while its condition holds for the response, a limited number of times, and runs a
// hook before each repeat. The last response is the result. A failure of the exchange or of the hook ends the call
// with that same exception, so that its caller can tell an expired session from a lost connection.
namespace WebClient
{
// What a call tells the hook. ApiClient enters its std::shared_ptr<HttpRequest> under "req".
using PolicyContext = std::map<std::string, std::any>;

struct RetryPolicy
{
    HttpResponse Execute(const std::function<HttpResponse()>& action, const PolicyContext& context) const;

    std::function<bool(const HttpResponse&)> Handles;
    int RetryCount = 1;
    std::function<void(const HttpResponse&, const PolicyContext&)> OnRetry;
};

// Its condition and hook run on the main thread.
struct AsyncRetryPolicy
{
    using Action = std::function<Engine::Task<HttpResponse>()>;

    Engine::Task<HttpResponse> ExecuteAsync(Action action, PolicyContext context) const;

    std::function<bool(const HttpResponse&)> Handles;
    int RetryCount = 1;
    std::function<Engine::Task<>(const HttpResponse&, const PolicyContext&)> OnRetry;
};

// Process-wide slots for an application's policies. No client reads them: each applies only the policies set on it.
struct RetryConfiguration
{
    static inline std::shared_ptr<WebClient::RetryPolicy> RetryPolicy;
    static inline std::shared_ptr<WebClient::AsyncRetryPolicy> AsyncRetryPolicy;
};
}
