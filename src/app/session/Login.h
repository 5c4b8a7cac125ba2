#pragma once

#include "app/session/ExternalPlatform.h"
#include "app/session/ILoginManager.h"
#include "backend-client/model/Answers.h"
#include "engine/assets/Asset.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "utility/Event.h"

namespace GameEngine
{
class User;
}

namespace Game
{
class GenericPanelRef;

// The session: who is signed in, the tokens that prove it, and their profile. It lasts as long as the process, also
// across a restart of the scene. The tokens are kept in the protected store and never logged.
class Login
{
public:
    using AccountAnswer = WebClient::Nullable<WebClient::UserAccountDataResponse>;

    // Null when signed out.
    static inline WebClient::Nullable<WebClient::AuthenticationResponse> LoginData;
    // Every answer of the server replaces it. Null before the session starts and while the game restarts.
    static inline std::shared_ptr<GameEngine::User> User;
    static inline Utility::Event<> AccountUpdated;

    static bool LoggedIn() { return LoginData != nullptr; }
    static bool HaveSavedLoginData();
    // Each is null when what holds it is missing.
    static const WebClient::UserAccountData* Account();
    static const WebClient::UserAccountSettings* AccountSettings();
    // Throws when there is none.
    static GameEngine::User& RequireUser();

    // Each server has a session of its own: one server's tokens must never reach another, and a guest who tries
    // another server finds their progress again on coming back. Empty is the game's own server, whatever its port.
    static void UseServer(const std::string& address);
    // Restores the stored session and starts the platform's sign-in service.
    static Engine::Task<> Init(Engine::AssetRef<GenericPanelRef> loginPanelRef, Engine::CancellationToken token);
    // Tries the stored token and then whatever the player chooses, until a session has started.
    static Engine::Task<> AuthenticateAuto(Engine::CancellationToken token);

    static void SetLoginData(WebClient::Nullable<WebClient::AuthenticationResponse> loginData);
    static void RefreshToken(const WebClient::RefreshTokenResponse& response);
    // A guest's tokens are the only key to their progress, so they stay unless `force` is set.
    static void LogOut(bool force);
    // Forgets the session, without touching the store, and locks the credentials again: the state of a new process,
    // for when a run of the game ends and another may start.
    static void Reset();

    static bool IsMethodAvailable(LoginMethod method);
    static bool IsPlatformAvailable(ExternalPlatform platform);
    static void UnlockCredentials() { _credentialsUnlocked = true; }
    // Whether another way to sign in would be left.
    static bool CanUnlink();

    // A refusal is a CriticalException.
    static Engine::Task<AccountAnswer> LinkExternalAsync(ExternalPlatform platform,
                                                         Engine::CancellationToken token = {});
    static Engine::Task<AccountAnswer> UnlinkExternalAsync(ExternalPlatform platform);

private:
    static void Restore();

    static inline Engine::AssetRef<GenericPanelRef> _loginPanelRef;
    static inline bool _credentialsUnlocked = false;
};

class RuntimeLoginManager : public ILoginManager
{
public:
    WebClient::Nullable<WebClient::AuthenticationResponse> LoginData() const override { return Login::LoginData; }
    void RefreshToken(const WebClient::RefreshTokenResponse& response) override { Login::RefreshToken(response); }
    void LogOut(bool force) override { Login::LogOut(force); }
};
}
