#pragma once

#include "backend-client/client/Clients.h"
#include "backend-client/client/HttpTransport.h"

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
    // Null for the network. Whatever stands in its place gets the request as the network would, and its answer
    // takes the same road from there on.
    HttpTransport::Exchange Exchange = nullptr;

private:
    std::string _baseUrl;
};
}
