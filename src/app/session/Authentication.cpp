/*
 * Signs the player in and repeats until a session has started or an exception ends the attempt. A
 * stored login is tried first; after that the login panel offers guest, external and credentials
 * sign-in. Each of these gets an answer from the server and passes it to Accept, and all paths
 * meet in AuthenticateWithToken, which starts the session and publishes the user. That method
 * takes no login data as an argument, so Login must hold it beforehand. A result of false means
 * that the player is asked again.
 */
#include "app/session/Authentication.h"

#include "app/Bootstrap.h"
#include "app/CriticalException.h"
#include "app/Environment.h"
#include "app/Messages.h"
#include "app/panels/GameLoadingPanel.h"
#include "app/panels/LoginPanel.h"
#include "app/services/Metrics.h"
#include "app/session/AndroidLogin.h"
#include "app/session/IosLogin.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "app/session/ServerTimeService.h"
#include "model/meta/database/SerializationUtils.h"
#include "ui/localization/Localization.h"
#include "utility/Log.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace WebClient;
using Engine::Task;
using Utility::Format;
using Utility::Log;

namespace
{
void SetBusyBar(EswitchMode mode)
{
    Bootstrap::Instance->LoadingPanel().SetBusyBar(mode);
}

// The inner exception is held as a pointer that cannot be inspected directly, so it is rethrown
// and caught here to learn its type. A failure without an inner exception counts as something
// else.
bool IsUnauthorized(const CriticalException& failure)
{
    try
    {
        if (failure.InnerException())
            std::rethrow_exception(failure.InnerException());
    }
    catch (const std::exception& inner)
    {
        return dynamic_cast<const UnauthorizedAccessException*>(&inner);
    }
    return false;
}

// A session without its account could not be restored at the next start, and storing it would also lose a guest's
// session that it replaces; so such a success cannot be read either, and nothing is taken from it.
template <class Envelope>
Nullable<Envelope> WithAccount(Nullable<Envelope> answer)
{
    // Only a success is checked for its account. A refusal passes through unchanged, since its
    // message still has to be shown.
    if (Readable(answer)->Succeeded && !answer->Data->Account)
        throw Utility::Exception("The server's answer cannot be read");
    return answer;
}

// The parameters are taken by value, so that the coroutine owns them while the message is open. A
// refusal without a reason is shown with an empty text.
Task<> ShowRefusal(std::string title, Text reason)
{
    Log::E(title);
    Log::E(reason.value_or(""));
    co_await BSExtensions::Run(MessagePanel::MessageOptions::Simple(title, reason.value_or(""), "Ok", true));
}
}

Task<> Authentication::AuthenticationMethods()
{
    _token.ThrowIfCancellationRequested();
    // The stored token is tried once, and only when there is login data; after that, each round
    // starts with the panel.
    bool signedIn = Login::LoggedIn() && co_await TryStoredToken();
    while (!signedIn)
    {
        _token.ThrowIfCancellationRequested();
        co_await SelectLoginMethod();
        // A choice that the panel does not know of simply asks again.
        if (_selectedLoginMethod == LoginMethod::Guest)
            signedIn = co_await AuthenticateAsGuest();
        else if (_selectedLoginMethod == LoginMethod::External)
            signedIn = co_await AuthenticateExternal(_selectedExternalPlatform);
    }
}

LoginPanel& Authentication::Panel() const
{
    return Utility::Require(_loginPanelRef->GetPanel<LoginPanel>(), "The login panel");
}

Task<> Authentication::SelectLoginMethod()
{
    // The busy bar is off while the game waits for the player and comes back on before the next
    // request.
    SetBusyBar(EswitchMode::Off);
    _selectedLoginMethod = co_await Panel().SelectLoginMethod().SelectLoginMethod(_token);
    SetBusyBar(EswitchMode::On);
    // Read after the choice, because the panel holds it. It matters only when the method is
    // External.
    _selectedExternalPlatform = Panel().SelectLoginMethod().ExternalPlatform;
}

// A token that the server no longer knows is no disaster: the player can sign in again.
Task<bool> Authentication::TryStoredToken()
{
    try
    {
        // Awaited inside the try block: handing the task on unawaited would let its exception
        // surface outside this handler.
        co_return co_await AuthenticateWithToken();
    }
    catch (const CriticalException& failure)
    {
        // Any other failure, such as one without an inner exception, says nothing about the token,
        // so it goes on to the caller instead of leading to the login panel.
        if (!IsUnauthorized(failure))
            throw;
        failure.SetHandled();
    }
    co_return false;
}

Task<bool> Authentication::AuthenticateWithToken()
{
    Log::T("Start session started");
    const auto answer =
        WithAccount(co_await Net::Instance().UserProfileApi->ApiUserProfileStartSessionPostAsync(_token));
    if (!answer->Succeeded)
    {
        Log::E("Start session failed");
        Log::E(answer->Message.value_or(""));
        // Without a word, the login panel would look as if the progress were gone.
        co_await BSExtensions::Run(MessagePanel::MessageOptions::Simple(LocalizedText{"DamagedProfileTitle"}.Value(),
                                                                        LocalizedText{"DamagedProfileText"}.Value() +
                                                                            "\n" + answer->Message.value_or(""),
                                                                        LocalizedText{"Ok"}.Value(), true));
        co_return false;
    }

    // A renewal that was refused on the way has ended the session, whatever the start says: the player signs in
    // again, as after a refused token.
    if (!Login::LoggedIn())
    {
        Log::W("The session ended while it started, as its token could not be renewed");
        co_return false;
    }
    Log::T("Start session Succeeded");
    const StartSessionResponse& session = *answer->Data;
    // The start of the session brings the account anew, so the login data is changed and handed to
    // SetLoginData once more.
    Login::LoginData->Account = session.Account;
    Login::SetLoginData(Login::LoginData);
    Login::User = GameEngine::SerializationUtils::DeserializeObject<GameEngine::User>(session.Profile.value_or(""));
    // Login::User has to be set before this call, since handlers may read it instead of the
    // event's argument, as Notifications::OnUserUpdate does.
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    ServerTimeService::Init(session.ServerTime);
    co_return true;
}

// The common end of guest, external and credentials sign-in. Its result is that of the session
// start, so an accepted sign-in can still return false and bring back the choice of method.
Task<bool> Authentication::Accept(std::string logLine, Answer answer)
{
    Log::T(logLine);
    Login::SetLoginData(answer->Data);
    co_return co_await AuthenticateWithToken();
}

Task<bool> Authentication::AuthenticateAsGuest()
{
    Log::T("Guest authentication started");
    const Answer answer =
        WithAccount(co_await Net::Instance().AccountApi->ApiAccountAuthenticateGuestPostAsync(_token));
    if (!answer->Succeeded)
    {
        co_await ShowRefusal("Guest authentication failed", answer->Message);
        co_return false;
    }
    // Reported only when the answer marks a new registration, and before the session starts, so it
    // counts even if that start fails.
    if (answer->Data->Register)
        Metrics::Instance->AfCompleteRegistration_Guest();
    co_return co_await Accept("Guest authentication Succeeded", answer);
}

Task<bool> Authentication::AuthenticateExternal(ExternalPlatform platform)
{
    Log::T(Format("External authentication started: {0}", platform));
    const auto provider = LoginExtensions::TryMap(platform);
    // A platform that maps to no provider is served by the form for mail and password.
    if (!provider)
        co_return co_await AuthenticateWithCredentials();

    ExternalAuthenticationRequest request;
    // A co_await is not allowed inside a catch block, so the handler only prepares the message,
    // and it is shown afterwards.
    std::optional<MessagePanel::MessageOptions> deviceFailure;
    try
    {
        request = co_await LocalExternalAuntefication(platform, *provider, _token);
    }
    catch (const CriticalException& failure)
    {
        failure.SetHandled();
        Log::E(failure.what());
        deviceFailure = MessagePanel::MessageOptions::Exception("External authentication failed", failure, "Ok");
    }
    if (deviceFailure)
    {
        co_await BSExtensions::Run(*deviceFailure);
        co_return false;
    }

    const Answer answer =
        WithAccount(co_await Net::Instance().AccountApi->ApiAccountAuthenticateExternalPostAsync(request, _token));
    if (!answer->Succeeded)
    {
        co_await ShowRefusal("External authentication failed", answer->Message);
        co_return false;
    }
    if (answer->Data->Register)
        Metrics::Instance->AfCompleteRegistration(platform);
    co_return co_await Accept("External authentication Succeeded", answer);
}

Task<bool> Authentication::AuthenticateWithCredentials()
{
    Log::T("Credentials authentication started");
    LoginPanel::CredentialsModule& form = Panel().EnterCredentials();
    while (true)
    {
        // Repeated in each round, because the previous attempt has turned the bar on again.
        SetBusyBar(EswitchMode::Off);
        const bool confirmed = co_await form.EnterCredentials(_token);
        SetBusyBar(EswitchMode::On);
        if (!confirmed)
            co_return false;

        const AuthenticationRequest request{.Email = form.Mail(), .Password = form.Password()};
        const Answer answer =
            WithAccount(co_await Net::Instance().AccountApi->ApiAccountAuthenticatePostAsync(request, _token));
        // Leaves the form whatever the session start returns: on false the player is back at the
        // choice of method. A refusal of the credentials, by contrast, stays in the loop for
        // another try.
        if (answer->Succeeded)
            co_return co_await Accept("Credentials authentication Succeeded", answer);
        co_await ShowRefusal("Credentials authentication failed", answer->Message);
    }
}

// Does only the device's part and returns the request that AuthenticateExternal then sends.
// Failures are thrown as CriticalException because that is the type the caller turns into a
// message; exceptions of unrelated types pass it by.
Task<ExternalAuthenticationRequest> LocalExternalAuntefication(ExternalPlatform externalPlatform,
                                                               LoginProviders loginProvider,
                                                               Engine::CancellationToken token)
{
    const bool isApple = externalPlatform == ExternalPlatform::Apple;
    if (!isApple && externalPlatform != ExternalPlatform::GooglePlayGames)
        throw CriticalException(Format("External Authenticate failed: platform {0} not implemented", externalPlatform));
    // Checked after the platform is known to be one of the two handled here, so that an
    // unsupported platform and an unavailable one give different messages.
    if (!Login::IsPlatformAvailable(externalPlatform))
        throw CriticalException(
            Format("{0} Authenticate failed: not available on {1}", loginProvider, Environment::Current().Platform));

    if (isApple)
    {
        const IosLogin::Result result = co_await IosLogin::AuthenticateAsync(token);
        if (!result.Succeded)
            throw CriticalException(Format("{0} Apple authentication failed: {1}", loginProvider, result.Message));
        co_return ExternalAuthenticationRequest{loginProvider, result.AuthData};
    }
    // With no service present, the result's message is "NotAvailable", which ends up in the
    // exception text below.
    const AndroidLogin::Result result = co_await AndroidLogin::AuthenticateAsync(token);
    if (!result.Succeded)
        throw CriticalException(Format("{0} Google authentication failed: {1}", loginProvider, result.Message));
    // Both branches fill the same field of the request, here with the ID token and above with
    // AuthData; loginProvider tells the server which kind it is.
    co_return ExternalAuthenticationRequest{loginProvider, result.IdToken};
}
}
