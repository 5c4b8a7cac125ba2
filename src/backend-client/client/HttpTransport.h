#pragma once

#include "backend-client/client/HttpMessages.h"
#include "backend-client/client/TransportSettings.h"
#include "engine/async/Task.h"

namespace WebClient
{
// Sends a request exactly as it was built and collects the answer. Neither a status nor a failed exchange throws:
// without a whole answer the response has status 0 and an error message.
class HttpTransport
{
public:
    HttpTransport(std::string baseUrl, TransportSettings settings);

    HttpResponse Execute(const HttpRequest& request) const;
    // From the main thread. The exchange runs on a thread of its own and the task finishes on the main thread.
    Engine::Task<HttpResponse> ExecuteAsync(HttpRequest request, Engine::CancellationToken token) const;

private:
    std::string _baseUrl;
    TransportSettings _settings;
};
}
