#pragma once

#include "backend-client/client/Clients.h"
#include "backend-client/client/ClientUtils.h"
#include "backend-client/model/Endpoints.h"

namespace WebClient
{
// One call of an endpoint, with its arguments sorted into path, query and body.
struct Operation
{
    Operation(const WebClient::Endpoint& endpoint, AnswerType answer) : Endpoint(endpoint), Answer(answer) {}

    // An integer, or an enumeration that is not optional, stands in the path.
    template <class T>
    Operation& With(const std::string& name, const T& value)
    {
        Options.PathParameters.Add(name, ClientUtils::ParameterToString(value));
        return *this;
    }

    template <Utility::NamedEnum E>
    Operation& With(const std::string& name, const std::optional<E>& value)
    {
        if (value)
            Options.QueryParameters.Add(ClientUtils::ParameterToMultiMap("", name, *value));
        return *this;
    }

    template <class Record>
    Operation& With(const std::string&, const Nullable<Record>& body)
    {
        return WithBody(body);
    }

    Operation& With(const std::string& name, const Text& value)
    {
        if (Endpoint.Path.find('{' + name + '}') == std::string_view::npos)
            return WithBody(value);
        if (!value)
            MissingParameter = name;
        return With(name, value.value_or(""));
    }

    const WebClient::Endpoint& Endpoint;
    AnswerType Answer;
    RequestOptions Options;
    bool TakesBody = false;
    Text MissingParameter;

private:
    template <class Body>
    Operation& WithBody(const Body& body)
    {
        TakesBody = true;
        if (body)
            Options.Data = JsonBody(*body);
        return *this;
    }
};

// The plain asynchronous form: only the data of the response.
template <class Result, class T>
Engine::Task<Result> DataOf(Engine::Task<ApiResponse<T>> response)
{
    co_return static_cast<Result>((co_await response).Data);
}
}
