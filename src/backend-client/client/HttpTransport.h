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
    // What carries one exchange and collects its answer, by the same rules; `shouldStop` is asked many times a
    // second. Null is the network's. Another stands in where the network would, on the same thread.
    using Exchange = HttpResponse (*)(const std::string& baseUrl, const HttpRequest& request,
                                      const TransportSettings& settings, const std::function<bool()>& shouldStop);

    HttpTransport(std::string baseUrl, TransportSettings settings, Exchange exchange = nullptr);

    HttpResponse Execute(const HttpRequest& request) const;
    // From the main thread. The exchange runs on a thread of its own and the task finishes on the main thread.
    Engine::Task<HttpResponse> ExecuteAsync(HttpRequest request, Engine::CancellationToken token) const;

private:
    std::string _baseUrl;
    TransportSettings _settings;
    Exchange _exchange;
};
}
