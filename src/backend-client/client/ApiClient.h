#pragma once

#include "backend-client/client/Clients.h"

namespace WebClient
{
// The transport of every operation: builds one HTTP request, sends it under the retry policy and decodes the last
// answer. A status, a failed connection and an undecodable body are all reported in the response, not thrown.
class ApiClient : public ISynchronousClient, public IAsynchronousClient
{
public:
    // With the global configuration's base path.
    ApiClient();
    explicit ApiClient(const Text& basePath);

    IApiResponse Send(const ApiCall& call) override;
    Engine::Task<IApiResponse> SendAsync(const ApiCall& call, Engine::CancellationToken cancellationToken) override;

    JsonSettings SerializerSettings = WireJson;

private:
    std::string _baseUrl;
};
}
