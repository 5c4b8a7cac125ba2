#pragma once

#include "backend-client/client/Configuration.h"
#include "backend-client/client/RetryPolicy.h"

namespace WebClient
{
// The settings that every API object offers its owner.
class IApiAccessor
{
public:
    virtual ~IApiAccessor() = default;

    // The object's own copy. A key written into its ApiKey table applies from the next request on.
    virtual std::shared_ptr<IReadableConfiguration> Configuration() const = 0;
    virtual void SetConfiguration(std::shared_ptr<IReadableConfiguration> configuration) = 0;
    virtual Text GetBasePath() const = 0;

    virtual WebClient::ExceptionFactory ExceptionFactory() const = 0;
    virtual void SetExceptionFactory(WebClient::ExceptionFactory factory) = 0;

    virtual std::shared_ptr<WebClient::AsyncRetryPolicy> AsyncRetryPolicy() const = 0;
    virtual void SetAsyncRetryPolicy(std::shared_ptr<WebClient::AsyncRetryPolicy> policy) = 0;
    virtual std::shared_ptr<WebClient::RetryPolicy> RetryPolicy() const = 0;
    virtual void SetRetryPolicy(std::shared_ptr<WebClient::RetryPolicy> policy) = 0;
};
}
