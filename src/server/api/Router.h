#pragma once

#include "backend-client/model/Endpoints.h"
#include "server/api/Call.h"
#include "server/http/Handler.h"

namespace Server
{
// Who may call an endpoint.
enum class Access
{
    // Anyone. The Authorization header is not looked at: it arrives empty or stale.
    Open,
    SignedIn,
    // The account that {userId} names, or an administrator.
    OwnerOrAdministrator,
    Administrator
};

struct Route
{
    const WebClient::Endpoint* Endpoint;
    Server::Access Access;
    std::function<Outcome(const Call&)> Serve;
};

// The endpoint's own envelope around the data, marked as a success.
template <class Answer, class... Data>
Response Succeed(const WebClient::EndpointOf<Answer>&, Data... data)
{
    Answer answer;
    answer.Succeeded = true;
    if constexpr (sizeof...(Data) > 0)
        answer.Data = {std::move(data)...};
    return {.Body = Utility::ToJson(answer, {Utility::Dialect::Wire})};
}

// Finds what serves a method and a path.
class Router
{
public:
    // `serve` takes the Call and returns the data of the endpoint's answer, or nothing if that has none.
    template <class Answer, class Function>
    void Add(const WebClient::EndpointOf<Answer>& endpoint, Access access, Function serve)
    {
        AddRaw(endpoint, access, [&endpoint, serve](const Call& call) {
            if constexpr (std::is_void_v<decltype(serve(call))>)
            {
                serve(call);
                return Succeed(endpoint);
            }
            else
                return Succeed(endpoint, serve(call));
        });
    }

    // For an answer that is slow, or no envelope.
    void AddRaw(const WebClient::Endpoint& endpoint, Access access, std::function<Outcome(const Call&)> serve);

    // Null when there is none. A literal path beats one with parameters, whose values go into the call.
    const Route* Find(const Request& request, Call& call) const;

private:
    std::vector<Route> _routes;
};
}
