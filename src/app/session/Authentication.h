#pragma once

#include "app/session/ExternalPlatform.h"
#include "backend-client/model/AccountRequests.h"
#include "backend-client/model/Answers.h"
#include "engine/assets/Asset.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace Game
{
class GenericPanelRef;
class LoginPanel;

// One sign-in: the stored token first, and then whatever the player picks on the login panel, again and again until
// the server starts a session. Each attempt gives whether it has.
class Authentication
{
public:
    Authentication(Engine::AssetRef<GenericPanelRef> loginPanelRef, Engine::CancellationToken token)
        : _loginPanelRef(loginPanelRef), _token(std::move(token))
    {
    }

    Engine::Task<> AuthenticationMethods();

private:
    using Answer = WebClient::Nullable<WebClient::AuthenticationResponseResponse>;

    LoginPanel& Panel() const;
    Engine::Task<> SelectLoginMethod();
    Engine::Task<bool> TryStoredToken();
    Engine::Task<bool> AuthenticateWithToken();
    Engine::Task<bool> AuthenticateAsGuest();
    Engine::Task<bool> AuthenticateExternal(ExternalPlatform platform);
    Engine::Task<bool> AuthenticateWithCredentials();
    Engine::Task<bool> Accept(std::string logLine, Answer answer);

    Engine::AssetRef<GenericPanelRef> _loginPanelRef;
    Engine::CancellationToken _token;
    LoginMethod _selectedLoginMethod = LoginMethod::Guest;
    ExternalPlatform _selectedExternalPlatform = ExternalPlatform::Credentials;
};

// Has the device's own service vouch for the player. A failure is a CriticalException.
Engine::Task<WebClient::ExternalAuthenticationRequest> LocalExternalAuntefication(
    ExternalPlatform externalPlatform, WebClient::LoginProviders loginProvider, Engine::CancellationToken token);
}
