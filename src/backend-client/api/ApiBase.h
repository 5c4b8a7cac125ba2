#pragma once

#include "backend-client/api/IApiAccessor.h"

namespace WebClient
{
class IAsynchronousClient;
class ISynchronousClient;
struct ApiCall;
struct Operation;

// What the five API classes share: a configuration, two clients, an exception factory, and the steps that every
// operation takes.
class ApiBase : public virtual IApiAccessor
{
public:
    // These lay their settings over the global configuration and keep the result. The clients take their address
    // from it once.
    explicit ApiBase(const Text& basePath = {});
    explicit ApiBase(const std::shared_ptr<IReadableConfiguration>& configuration);
    // This shares all three with the caller.
    ApiBase(const std::shared_ptr<ISynchronousClient>& client, const std::shared_ptr<IAsynchronousClient>& asyncClient,
            const std::shared_ptr<IReadableConfiguration>& configuration);
    ApiBase(const ApiBase&) = delete;

    std::shared_ptr<IReadableConfiguration> Configuration() const override { return _configuration; }
    void SetConfiguration(std::shared_ptr<IReadableConfiguration> configuration) override;
    Text GetBasePath() const override;
    WebClient::ExceptionFactory ExceptionFactory() const override { return *_exceptionFactory; }
    void SetExceptionFactory(WebClient::ExceptionFactory factory) override { *_exceptionFactory = std::move(factory); }
    std::shared_ptr<WebClient::AsyncRetryPolicy> AsyncRetryPolicy() const override;
    void SetAsyncRetryPolicy(std::shared_ptr<WebClient::AsyncRetryPolicy> policy) override;
    std::shared_ptr<WebClient::RetryPolicy> RetryPolicy() const override;
    void SetRetryPolicy(std::shared_ptr<WebClient::RetryPolicy> policy) override;

    std::shared_ptr<ISynchronousClient> Client;
    std::shared_ptr<IAsynchronousClient> AsynchronousClient;

protected:
    virtual std::string_view ClassName() const = 0;

    IApiResponse Run(const Operation& operation);
    // Every failure arrives through the task, a missing argument included.
    Engine::Task<IApiResponse> RunAsync(Operation operation, Engine::CancellationToken token);

private:
    ApiCall Prepare(const Operation& operation) const;

    std::shared_ptr<IReadableConfiguration> _configuration;
    // Shared with the calls in flight, which may outlive this object.
    std::shared_ptr<WebClient::ExceptionFactory> _exceptionFactory =
        std::make_shared<WebClient::ExceptionFactory>(WebClient::Configuration::DefaultExceptionFactory);
};
}
