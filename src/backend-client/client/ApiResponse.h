#pragma once

#include "backend-client/client/Cookie.h"
#include "backend-client/client/Multimap.h"
#include "backend-client/model/Nullable.h"

#include <exception>
#include <typeinfo>

namespace WebClient
{
// How a call ended, whatever the type of its data.
struct IApiResponse
{
    const std::type_info* ResponseType = &typeid(void);
    std::shared_ptr<void> Content;
    int StatusCode = 0; // 0 when no HTTP answer came
    std::optional<TextMultimap> Headers;
    Text ErrorText; // why the exchange or the decoding failed
    std::optional<std::vector<Cookie>> Cookies;
    Text RawContent;
};

template <class T>
struct ApiResponse : IApiResponse
{
    // The untyped response must have been decoded for T.
    explicit ApiResponse(IApiResponse decoded)
        : IApiResponse(std::move(decoded)), Data(std::static_pointer_cast<T>(Content))
    {
    }
    ApiResponse(int statusCode, std::optional<TextMultimap> headers, Nullable<T> data, Text rawContent = {})
        : ApiResponse(IApiResponse{&typeid(T), data, statusCode, std::move(headers), {}, {}, std::move(rawContent)})
    {
    }
    ApiResponse(int statusCode, Nullable<T> data, Text rawContent = {})
        : ApiResponse(statusCode, std::nullopt, std::move(data), std::move(rawContent))
    {
    }

    Nullable<T> Data;
};

// Decides which responses are failures: it gives the exception to throw, or null.
using ExceptionFactory = std::function<std::exception_ptr(const std::string& methodName, const IApiResponse& response)>;
}
