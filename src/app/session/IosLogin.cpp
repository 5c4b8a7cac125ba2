/*
 * Signs the player in with an Apple ID and watches over that ID afterwards. A sign-in starts the
 * service, whose callbacks fill a shared outcome while the coroutine waits for it. Success also
 * stores the user ID, which the next Init uses to ask whether the credential still stands. If it
 * was revoked or is not found, the ID and the session are dropped, a notice is shown and the scene
 * reloads.
 */
#include "app/session/IosLogin.h"

#include "app/Messages.h"
#include "app/session/Login.h"
#include "engine/async/Wait.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "utility/Log.h"
#include "utility/text/Format.h"

namespace Game
{
using Engine::SettingsStore;
using Utility::Format;
using Utility::Log;

namespace
{
bool isInited = false;

// Shared with the callbacks, because the service may answer after the wait was cancelled.
using Outcome = std::shared_ptr<std::optional<IosLogin::Result>>;

// Set while the notice of a revocation is waiting or up: the restart that it ends in is coming.
bool restartComing = false;

// The text is taken by value, because the coroutine still needs it after the callback's caller has
// gone on.
Engine::Task<> OnRevoked(std::string text)
{
    Log::W("Received revoked callback " + text);
    SettingsStore::Instance().Remove(IosLogin::AppleUserIdKey);
    SettingsStore::Instance().Save();
    Login::LogOut(false);
    // The flag is set only if there is a Bootstrap, so it cannot stay set with nothing to clear
    // it. A second revocation during the notice still logs out, but adds no second notice.
    if (!Bootstrap::Instance || std::exchange(restartComing, true))
        co_return;
    // The deleter runs even for a null pointer, so the flag is cleared however the coroutine ends:
    // after the reload call, by an exception or by cancellation.
    const std::shared_ptr<void> done(nullptr, [](void*) { restartComing = false; });
    const Engine::Ref<Bootstrap> root = Bootstrap::Instance;
    const auto token = Engine::CancellationToken::OnDestroy(*root);
    // A message that is up would refuse the notice, and the game would go on without its session.
    co_await Engine::WaitUntil([root] { return !root->MessagePanel().IsRunningMessage(); }, token);
    co_await root->MessagePanel().RunMessage(
        MessagePanel::MessageOptions::Simple("Credentials revoked", text + "\nApp will restart", "Ok", false), token);
    Engine::Scene::Reload();
}

void OnCredentialState(IAppleSignIn::CredentialState state)
{
    if (state == IAppleSignIn::CredentialState::Revoked || state == IAppleSignIn::CredentialState::NotFound)
        OnRevoked(Format("Stored credential {0}", state));
}

void Success(const Outcome& outcome, const IAppleSignIn::Credential& credential)
{
    SettingsStore::Instance().SetString(IosLogin::AppleUserIdKey, credential.User);
    *outcome = IosLogin::Result{.Succeded = true, .AuthData = credential.IdentityToken};
}

void LoginInFull(const Outcome& outcome)
{
    IosLogin::appleSignInManager->LoginWithAppleId(
        std::bind_front(Success, outcome), [outcome](const IAppleSignIn::Error& error) {
            *outcome =
                IosLogin::Result{.Message = Format("Sign in with Apple failed {0} {1}", error.CodeName, error.Text)};
            Log::W(*(*outcome)->Message);
        });
}

// Three routes lead to the full sign-in's one message or to Success. A stored password counts as
// no answer and goes on to the full sign-in, as does an error of the quick one, which is only
// logged.
void Impl_Login(const Outcome& outcome)
{
    IosLogin::appleSignInManager->QuickLogin(
        [outcome](const IAppleSignIn::Credential& credential) {
            credential.IsAppleId ? Success(outcome, credential) : LoginInFull(outcome);
        },
        [outcome](const IAppleSignIn::Error& error) {
            Log::W(Format("Quick Login Failed {0} {1}", error.CodeName, error.Text));
            LoginInFull(outcome);
        });
}

void Impl_Init(IAppleSignIn& service)
{
    // Set before the early return below, so that a player with no stored ID yet is covered too
    // once they sign in.
    service.SetRevokedCallback(OnRevoked);
    const SettingsStore& settings = SettingsStore::Instance();
    if (!settings.Has(IosLogin::AppleUserIdKey))
        return;
    service.GetCredentialState(
        settings.GetString(IosLogin::AppleUserIdKey), OnCredentialState, [](const IAppleSignIn::Error& error) {
            Log::W("Error while trying to get credential state " + error.CodeName + " " + error.Text);
        });
}
}

void IosLogin::Init()
{
    // The flag is set before the service is checked. A call without a service therefore counts as
    // the one initialisation, and only Reset allows another.
    if (!std::exchange(isInited, true) && appleSignInManager)
        Impl_Init(*appleSignInManager);
}

void IosLogin::Reset()
{
    isInited = false;
}

Engine::Task<IosLogin::Result> IosLogin::AuthenticateAsync(Engine::CancellationToken token)
{
    if (!appleSignInManager)
        co_return Result{.Message = "Sign in with Apple is not supported on this device"};

    const auto outcome = std::make_shared<std::optional<Result>>();
    Impl_Login(outcome);
    // A failure fills the outcome as well, with Succeded false and a message, so the wait ends
    // either way.
    co_await Engine::WaitUntil([outcome] { return outcome->has_value(); }, token);
    co_return **outcome;
}
}
