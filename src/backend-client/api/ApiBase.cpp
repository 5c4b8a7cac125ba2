/*
 * Carries an operation to the server and back: Prepare turns it into an ApiCall, one of the two
 * clients sends it, and Judged lets the exception factory reject the response before the caller
 * sees it. The blocking and the awaited path differ only in their client and in what they keep
 * alive while waiting.
 */
#include "backend-client/api/ApiBase.h"

#include "backend-client/api/Operation.h"
#include "backend-client/client/ApiClient.h"
#include "backend-client/client/ApiException.h"

namespace WebClient
{
using Utility::Require;

namespace
{
std::shared_ptr<IReadableConfiguration> DefaultsWith(const Text& basePath)
{
    const auto configuration = std::make_shared<Configuration>();
    configuration->BasePath = basePath;
    return configuration;
}

void AddHeaders(TextMultimap& headers, const Operation& operation, IReadableConfiguration& configuration)
{
    const std::vector<std::string> json{"application/json"};
    // TakesBody is set by a body argument even when that is null, so such a call still announces
    // JSON though it carries no data.
    if (operation.TakesBody)
        headers.Add("Content-Type", ClientUtils::SelectHeaderContentType(json));
    // Endpoints are told apart by address, which works because an operation refers to its endpoint
    // and does not copy it.
    if (&operation.Endpoint != &Endpoints::ApiMigrationUpdateProfilesPost)
        headers.Add("Accept", ClientUtils::SelectHeaderAccept(json));
    if (const Text key = configuration.GetApiKeyWithPrefix("Authorization"); key && !key->empty())
        headers.Add("Authorization", key);
}

// The factory hands its failure back instead of throwing it; a null failure, or an empty factory,
// lets the response through.
IApiResponse Judged(IApiResponse response, const Operation& operation, ExceptionFactory factory)
{
    if (factory)
        if (const std::exception_ptr failure = factory(std::string(operation.Endpoint.Name), response))
            std::rethrow_exception(failure);
    return response;
}
}

ApiBase::ApiBase(const Text& basePath) : ApiBase(DefaultsWith(basePath)) {}

ApiBase::ApiBase(const std::shared_ptr<IReadableConfiguration>& configuration)
    : _configuration(WebClient::Configuration::MergeConfigurations(GlobalConfiguration::Instance(),
                                                                   RequireArgument(configuration, "configuration")))
{
    // Both clients are declared before _configuration, so in the initializer list they would be
    // built before the merged address could be read.
    Client = std::make_shared<ApiClient>(_configuration->BasePath);
    AsynchronousClient = std::make_shared<ApiClient>(_configuration->BasePath);
}

ApiBase::ApiBase(const std::shared_ptr<ISynchronousClient>& client,
                 const std::shared_ptr<IAsynchronousClient>& asyncClient,
                 const std::shared_ptr<IReadableConfiguration>& configuration)
    : Client(RequireArgument(client, "client")), AsynchronousClient(RequireArgument(asyncClient, "asyncClient")),
      _configuration(RequireArgument(configuration, "configuration"))
{
}

// Calls already prepared keep the old configuration, and both clients keep their address.
void ApiBase::SetConfiguration(std::shared_ptr<IReadableConfiguration> configuration)
{
    _configuration = std::move(configuration);
}

Text ApiBase::GetBasePath() const
{
    return Require(_configuration, "Configuration").BasePath;
}

std::shared_ptr<AsyncRetryPolicy> ApiBase::AsyncRetryPolicy() const
{
    return Require(AsynchronousClient, "AsynchronousClient").AsyncRetryPolicy;
}

void ApiBase::SetAsyncRetryPolicy(std::shared_ptr<WebClient::AsyncRetryPolicy> policy)
{
    Require(AsynchronousClient, "AsynchronousClient").AsyncRetryPolicy = std::move(policy);
}

std::shared_ptr<RetryPolicy> ApiBase::RetryPolicy() const
{
    return Require(Client, "Client").RetryPolicy;
}

void ApiBase::SetRetryPolicy(std::shared_ptr<WebClient::RetryPolicy> policy)
{
    Require(Client, "Client").RetryPolicy = std::move(policy);
}

IApiResponse ApiBase::Run(const Operation& operation)
{
    IApiResponse response = Require(Client, "Client").Send(Prepare(operation));
    return Judged(std::move(response), operation, *_exceptionFactory);
}

Engine::Task<IApiResponse> ApiBase::RunAsync(Operation operation, Engine::CancellationToken token)
{
    // This object may be gone when the answer comes, so only locals are used after the wait. The
    // shared holder is copied, not the factory in it: one set meanwhile still judges this answer.
    const auto factory = _exceptionFactory;
    IApiResponse response =
        co_await Require(AsynchronousClient, "AsynchronousClient").SendAsync(Prepare(operation), token);
    co_return Judged(std::move(response), operation, *factory);
}

ApiCall ApiBase::Prepare(const Operation& operation) const
{
    const Endpoint& endpoint = operation.Endpoint;
    // A null text argument that belongs in the path ends here as a local 400, before any request
    // is sent.
    if (operation.MissingParameter)
        throw ApiException(400, Utility::Format("Missing required parameter '{0}' when calling {1}->{2}",
                                                operation.MissingParameter, ClassName(), endpoint.Name));

    RequestOptions options = operation.Options;
    AddHeaders(*options.HeaderParameters, operation, Require(_configuration, "Configuration"));
    options.MayRetry = &endpoint != &Endpoints::ApiAccountRefreshTokenPost;
    return {endpoint.Method, std::string(endpoint.Path), std::move(options), _configuration, operation.Answer};
}
}
