#pragma once

#include "backend-client/client/Multimap.h"
#include "backend-client/model/Nullable.h"

namespace WebClient
{
// A call that the server refused with an HTTP status, or that the client could not make (400) or decode (500).
struct ApiException : Utility::Exception
{
    ApiException() : ApiException(0, "The call to the backend failed.") {}
    ApiException(int errorCode, const std::string& message, Text errorContent = {},
                 std::optional<TextMultimap> headers = {})
        : Exception(message), ErrorCode(errorCode), ErrorContent(std::move(errorContent)), Headers(std::move(headers))
    {
    }

    const int ErrorCode;
    const Text ErrorContent;
    const std::optional<TextMultimap> Headers;
};
}
