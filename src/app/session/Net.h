#pragma once

#include "app/session/ILoginManager.h"
#include "backend-client/api/Apis.h"
#include "engine/assets/Asset.h"

namespace Game
{
class GenericPanelRef;

// No answer came at all.
struct ConnectionException : Utility::Exception
{
    using Exception::Exception;
};

// The server refused the token, and a new one did not help.
struct UnauthorizedAccessException : Utility::Exception
{
    using Exception::Exception;
};

// An answer that the server would not give: no envelope (a gateway's error page, an empty body), or a success without
// its data. Nothing can be judged from it, so it ends what asked for it, and nothing is taken from it.
template <class Envelope>
WebClient::Nullable<Envelope> Readable(WebClient::Nullable<Envelope> answer)
{
    if (!answer || (answer->Succeeded && !answer->Data))
        throw Utility::Exception("The server's answer cannot be read");
    return answer;
}

// The connection to the backend. Every request carries the session's token; one that has expired is renewed unseen.
// A request fails only with a CriticalException around one of the two failures above; any other answer is the
// caller's to judge.
//
//     const auto answer = co_await Net::Instance().UserProfileApi->ApiUserProfileBuildItemPostAsync(command);
class Net
{
public:
    Net();
    Net(const Net&) = delete;

    // The start-up makes a new one each time. Asking before there is one throws.
    static Net& Instance();
    static Net* TryGetInstance();
    static void SetInstance(std::unique_ptr<Net> net);

    std::shared_ptr<ILoginManager> LoginManager;
    const std::shared_ptr<WebClient::Configuration> Configuration;
    // Null until Init is done.
    WebClient::Nullable<WebClient::AccountApi> AccountApi;
    WebClient::Nullable<WebClient::UserProfileApi> UserProfileApi;
    WebClient::Nullable<WebClient::DataApi> DataApi;
    std::shared_ptr<WebClient::AsyncRetryPolicy> AsyncRetryPolicy;
    std::shared_ptr<WebClient::RetryPolicy> RetryPolicy;

    // A debug build first asks which server to use.
    Engine::Task<> Init(std::shared_ptr<ILoginManager> loginManager, Engine::AssetRef<GenericPanelRef> serverPanel,
                        bool debug, Engine::CancellationToken token);
    // The second half of Init, once the address is known.
    void Configure(std::shared_ptr<ILoginManager> loginManager, const std::string& address,
                   Engine::CancellationToken token);

    bool HaveToken() const { return LoginManager && LoginManager->LoginData(); }
    WebClient::Text JWTToken() const { return HaveToken() ? LoginManager->LoginData()->JwToken : std::nullopt; }
    WebClient::Text RefreshToken() const
    {
        return HaveToken() ? LoginManager->LoginData()->RefreshToken : std::nullopt;
    }
    // Written into the session's login data; without a session there is nothing to write into.
    void SetJWTToken(WebClient::Text token)
    {
        if (HaveToken())
            LoginManager->LoginData()->JwToken = std::move(token);
    }
    void SetRefreshToken(WebClient::Text token)
    {
        if (HaveToken())
            LoginManager->LoginData()->RefreshToken = std::move(token);
    }
    // Gives every API the session's current token.
    void UpdateTokens();

    // The game's own server needs no network, and neither does any other on this machine.
    bool IsReachable() const;

    template <class T>
    std::shared_ptr<T> RegisterClient(std::shared_ptr<T> client)
    {
        Register(client);
        return client;
    }

private:
    void Register(std::shared_ptr<WebClient::IApiAccessor> client);
    void BuildRetryPolicies(Engine::CancellationToken token);
    static Engine::Task<> RefreshAsync(std::weak_ptr<Net*> self, WebClient::PolicyContext context,
                                       Engine::CancellationToken token);
    void ApplyRefresh(const WebClient::ApiResponse<WebClient::RefreshTokenResponseResponse>& response,
                      const WebClient::PolicyContext& context);

    std::vector<std::shared_ptr<WebClient::IApiAccessor>> _apiAccessors;
    // The policies reach this object through it: a request may still be out when a new start-up replaces it, and its
    // answer must then find nothing to renew rather than an object that is gone.
    const std::shared_ptr<Net*> _self = std::make_shared<Net*>(this);
};
}
