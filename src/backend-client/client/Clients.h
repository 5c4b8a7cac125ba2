#pragma once

#include "backend-client/client/RequestOptions.h"
#include "backend-client/client/RetryPolicy.h"

// What an API object needs of its transport: the HTTP verbs, blocking or as tasks. Every verb takes a path template,
// the call's options and a configuration (the global one if null), and ends in Send.
namespace WebClient
{
// The type into which a call's answer is decoded.
struct AnswerType
{
    template <class T>
    static AnswerType Of()
    {
        return {&typeid(T), [](const CustomJsonCodec& codec, const HttpResponse& response) -> std::shared_ptr<void> {
                    return codec.Deserialize<T>(response);
                }};
    }

    const std::type_info* Id;
    std::shared_ptr<void> (*Decode)(const CustomJsonCodec&, const HttpResponse&);
};

struct ApiCall
{
    HttpMethod Method;
    std::string Path;
    RequestOptions Options;
    std::shared_ptr<IReadableConfiguration> Configuration;
    AnswerType Answer;
};

#define HTTP_VERBS(VERB) VERB(Get) VERB(Post) VERB(Put) VERB(Delete) VERB(Head) VERB(Options) VERB(Patch)

class ISynchronousClient
{
public:
    virtual ~ISynchronousClient() = default;
    virtual IApiResponse Send(const ApiCall& call) = 0;

#define SYNCHRONOUS_VERB(Verb)                                                                                         \
    template <class T>                                                                                                 \
    ApiResponse<T> Verb(const std::string& path, const RequestOptions& options,                                        \
                        std::shared_ptr<IReadableConfiguration> configuration = nullptr)                               \
    {                                                                                                                  \
        return ApiResponse<T>(Send({HttpMethod::Verb, path, options, configuration, AnswerType::Of<T>()}));            \
    }
    HTTP_VERBS(SYNCHRONOUS_VERB)
#undef SYNCHRONOUS_VERB

    std::shared_ptr<WebClient::RetryPolicy> RetryPolicy;
};

// For the main thread, on which its tasks also finish.
class IAsynchronousClient
{
public:
    virtual ~IAsynchronousClient() = default;
    virtual Engine::Task<IApiResponse> SendAsync(const ApiCall& call, Engine::CancellationToken cancellationToken) = 0;

#define ASYNCHRONOUS_VERB(Verb)                                                                                        \
    template <class T>                                                                                                 \
    Engine::Task<ApiResponse<T>> Verb##Async(const std::string& path, const RequestOptions& options,                   \
                                             std::shared_ptr<IReadableConfiguration> configuration = nullptr,          \
                                             Engine::CancellationToken cancellationToken = {})                         \
    {                                                                                                                  \
        return Typed<T>(                                                                                               \
            SendAsync({HttpMethod::Verb, path, options, configuration, AnswerType::Of<T>()}, cancellationToken));      \
    }
    HTTP_VERBS(ASYNCHRONOUS_VERB)
#undef ASYNCHRONOUS_VERB

    template <class T>
    static Engine::Task<ApiResponse<T>> Typed(Engine::Task<IApiResponse> response)
    {
        co_return ApiResponse<T>(co_await response);
    }

    std::shared_ptr<WebClient::AsyncRetryPolicy> AsyncRetryPolicy;
};

#undef HTTP_VERBS
}
