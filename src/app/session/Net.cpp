/*
 * Sets up the connection to the backend and keeps its tokens fresh. Init settles the address, lets
 * Login switch to that server's session, and has Configure create the API clients, each registered
 * with the same failure factory and retry policies. When a request that had a token comes back
 * with 401, the policy asks for new tokens through AccountApi, and ApplyRefresh hands them to the
 * login manager and puts the new header on the waiting request. The policies reach the connection
 * through a weak handle, since a request may outlast it.
 */
#include "app/session/Net.h"

#include "app/CriticalException.h"
#include "app/desktop/LocalServer.h"
#include "app/Environment.h"
#include "app/panels/ServerPanel.h"
#include "app/session/Login.h"
#include "backend-client/client/HttpMessages.h"
#include "utility/json/Json.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Game
{
using namespace WebClient;

namespace
{
const std::string _AUTHTORIZATION_KEY = "Authorization";
const std::string _CONTEXT_REQ_KEY = "req";
constexpr int NoAnswer = 0;
constexpr int Unauthorized = 401;

std::unique_ptr<Net> instance;

// Prefers the server's own message. A body that is absent, unreadable or without a message gives
// the fixed text.
std::string RefusalText(const IApiResponse& response)
{
    try
    {
        const auto envelope = Utility::FromJson<Response>(response.RawContent.value_or(""), Utility::Dialect::Wire);
        if (envelope.Message && !envelope.Message->empty())
            return *envelope.Message;
    }
    catch (const std::exception&)
    {
        // A refusal need not have a body, and why one cannot be read is of no use to the player.
    }
    return "Unauthorized";
}

// Null means that there is nothing to throw. Only status 0 and 401 become exceptions here, so a
// 500, for example, passes through to whoever reads the answer.
std::exception_ptr FailureOf(const std::string&, const IApiResponse& response)
{
    std::exception_ptr cause;
    if (response.StatusCode == NoAnswer)
        cause =
            std::make_exception_ptr(ConnectionException("Can't connect to server: " + response.ErrorText.value_or("")));
    else if (response.StatusCode == Unauthorized)
        cause = std::make_exception_ptr(UnauthorizedAccessException(RefusalText(response)));
    return cause ? std::make_exception_ptr(CriticalException(cause)) : nullptr;
}

bool HasNetworkInterface()
{
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0)
        return true; // let the request find out
    bool found = false;
    // Counts an interface that is running and is not the loopback. With only the loopback up the
    // result is false; true does not promise that the server can be reached.
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next)
        found |= (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(first);
    return found;
}
}

Net::Net() : Configuration(std::make_shared<WebClient::Configuration>()) {}

Net& Net::Instance()
{
    return Utility::Require(instance, "The backend connection");
}

Net* Net::TryGetInstance()
{
    return instance.get();
}

// Replaces and destroys the former connection, so a reference taken from Instance() is good only
// until the next call.
void Net::SetInstance(std::unique_ptr<Net> net)
{
    instance = std::move(net);
}

Engine::Task<> Net::Init(std::shared_ptr<ILoginManager> loginManager, Engine::AssetRef<GenericPanelRef> serverPanel,
                         bool debug, Engine::CancellationToken token)
{
    std::string address;
    if (debug)
        address = co_await serverPanel->GetPanel<ServerPanel>()->SelectServer(token);
    // A cancelled start stops here, before the session or the configuration is touched.
    token.ThrowIfCancellationRequested();

    if (address.empty())
        address = Environment::Current().Server;
    // Must come before Configure, which ends by giving the login manager's token to the clients:
    // on a change of server, Login first drops the old session, whose token would otherwise go to
    // the new address. The address is passed on even when empty, so that the local server's
    // sessions stay in one folder, "own", whatever LocalServer::Address() gives.
    Login::UseServer(address);
    Configure(std::move(loginManager), address.empty() ? LocalServer::Address() : address, token);
}

void Net::Configure(std::shared_ptr<ILoginManager> loginManager, const std::string& address,
                    Engine::CancellationToken token)
{
    LoginManager = std::move(loginManager);
    Configuration->AddApiKeyPrefix(_AUTHTORIZATION_KEY, "Bearer");
    if (!address.empty())
        Configuration->BasePath = address;
    Configuration->DefaultHeaders().Set("No-Chunk", "");

    // Comes before the clients, because Register hands each one the policy pointers as they are at
    // that moment.
    BuildRetryPolicies(token);
    AccountApi = RegisterClient(std::make_shared<WebClient::AccountApi>(Configuration));
    UserProfileApi = RegisterClient(std::make_shared<WebClient::UserProfileApi>(Configuration));
    DataApi = RegisterClient(std::make_shared<WebClient::DataApi>(Configuration));
    // Comes last, since it sets the key only on clients that are already registered.
    UpdateTokens();
}

void Net::Register(std::shared_ptr<IApiAccessor> client)
{
    client->SetExceptionFactory(FailureOf);
    client->SetAsyncRetryPolicy(AsyncRetryPolicy);
    client->SetRetryPolicy(RetryPolicy);
    _apiAccessors.push_back(std::move(client));
}

void Net::UpdateTokens()
{
    // Before there is a session to ask, the keys stay as they are.
    if (!LoginManager)
        return;
    for (const auto& client : _apiAccessors)
        client->Configuration()->ApiKey().Set(_AUTHTORIZATION_KEY, JWTToken());
}

bool Net::IsReachable() const
{
    const std::string address = Configuration->BasePath.value_or("");
    const auto isAt = [&](const char* host) { return address.find(std::string("://") + host) != address.npos; };
    return isAt("127.") || isAt("localhost") || isAt("[::1]") || HasNetworkInterface();
}

void Net::BuildRetryPolicies(Engine::CancellationToken token)
{
    const std::weak_ptr<Net*> self = _self;
    // A 401 counts as expiry only while there is a token to renew. Without one it is a plain
    // refusal, which FailureOf reports.
    const auto hasExpired = [self](const HttpResponse& response) {
        const auto net = self.lock();
        return net && (*net)->HaveToken() && response.StatusCode == Unauthorized;
    };

    AsyncRetryPolicy = std::make_shared<WebClient::AsyncRetryPolicy>();
    AsyncRetryPolicy->Handles = hasExpired;
    AsyncRetryPolicy->OnRetry = [self, token](const HttpResponse&, const PolicyContext& context) {
        return RefreshAsync(self, context, token);
    };

    RetryPolicy = std::make_shared<WebClient::RetryPolicy>();
    RetryPolicy->Handles = hasExpired;
    // The refresh itself is never retried (ApiBase), so a refused one starts no further refresh.
    RetryPolicy->OnRetry = [self](const HttpResponse&, const PolicyContext& context) {
        if (const auto net = self.lock(); net && (*net)->RefreshToken())
        {
            const RefreshTokenRequest request((*net)->RefreshToken());
            (*net)->ApplyRefresh((*net)->AccountApi->ApiAccountRefreshTokenPostWithHttpInfo(request), context);
        }
    };
}

// Asked only while this object is there, and asked again once the new tokens come.
Engine::Task<> Net::RefreshAsync(std::weak_ptr<Net*> self, PolicyContext context, Engine::CancellationToken token)
{
    // Copies of what the request needs, so that nothing of the connection is used during the wait.
    // It may be gone by the time the answer comes, hence the second lock below, without which the
    // answer is dropped.
    std::shared_ptr<WebClient::AccountApi> accounts;
    Text refreshToken;
    if (const auto net = self.lock())
    {
        accounts = (*net)->AccountApi;
        refreshToken = (*net)->RefreshToken();
    }
    // A session that was stored without its refresh token has nothing to renew with: the retry goes out as it was.
    if (!accounts || !refreshToken)
        co_return;
    const auto response =
        co_await accounts->ApiAccountRefreshTokenPostWithHttpInfoAsync(RefreshTokenRequest(refreshToken), token);
    if (const auto net = self.lock())
        (*net)->ApplyRefresh(response, context);
}

void Net::ApplyRefresh(const ApiResponse<RefreshTokenResponseResponse>& response, const PolicyContext& context)
{
    // A gateway's error page says nothing about the session, which must not be lost over it; nor does a success
    // without the new tokens.
    const auto& tokens = response.Data ? response.Data->Data : nullptr;
    // Example: a 502 whose body yields no Data throws with "HTTP 502" and leaves the session
    // alone. Only a readable answer with Succeeded false goes on to the log-out.
    if (!response.Data || (response.Data->Succeeded && (!tokens || !tokens->JwToken || !tokens->RefreshToken)))
    {
        const auto text = "Can't connect to server: HTTP " + std::to_string(response.StatusCode);
        throw CriticalException(std::make_exception_ptr(ConnectionException(text)));
    }
    // Not forced, so Login keeps a guest's session even after a refusal.
    if (!response.Data->Succeeded)
        return LoginManager->LogOut(false);

    // Must precede the reading of the header below: Login::RefreshToken ends in UpdateTokens,
    // which puts the new token into the clients' keys.
    LoginManager->RefreshToken(*response.Data->Data);
    // The waiting request was built with the old token and would be refused again if sent
    // unchanged. Without a request in the context, only the stored tokens are renewed.
    if (const auto entry = context.find(_CONTEXT_REQ_KEY); entry != context.end())
    {
        const Text header = AccountApi->Configuration()->GetApiKeyWithPrefix(_AUTHTORIZATION_KEY);
        std::any_cast<std::shared_ptr<HttpRequest>>(entry->second)
            ->ReplaceHeader(_AUTHTORIZATION_KEY, header.value_or(""));
    }
}
}
