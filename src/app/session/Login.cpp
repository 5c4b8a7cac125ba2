#include "app/session/Login.h"

#include "app/CriticalException.h"
#include "app/desktop/ProtectedStore.h"
#include "app/Environment.h"
#include "app/Messages.h"
#include "app/services/Metrics.h"
#include "app/services/Notifications.h"
#include "app/session/AndroidLogin.h"
#include "app/session/Authentication.h"
#include "app/session/IosLogin.h"
#include "app/session/Net.h"
#include "engine/async/Wait.h"
#include "engine/platform/SettingsStore.h"
#include "model/meta/profile/User.h"
#include "ui/localization/Localization.h"
#include "utility/json/Json.h"
#include "utility/Log.h"
#include "utility/StableHash.h"
#include "utility/text/Format.h"

#include <charconv>

namespace Game
{
using namespace WebClient;
using Utility::Log;

namespace
{
const std::string _LOGIN_DATA_KEY = "LoginDataKey";

std::string currentServer;

// The folder's name is the address in a form that no other address has.
ProtectedStore Store()
{
    std::string name = currentServer.empty() ? "own" : "at-";
    for (const unsigned char letter : currentServer)
        name += std::isalnum(letter) || letter == '.' ? std::string(1, letter) : "_" + std::to_string(letter) + "_";
    // A file system takes names of up to 255 bytes, which a long address or one in other letters passes. Such a name
    // keeps its start and ends with a digest of the whole address, so that two that begin alike stay apart.
    if (constexpr std::size_t longest = 255; name.size() > longest)
    {
        char digest[16];
        char* end = std::to_chars(std::begin(digest), std::end(digest), Utility::StableHash(currentServer), 16).ptr;
        name = name.substr(0, longest - 1 - std::size(digest)) + "-" + std::string(std::begin(digest), end);
    }
    return ProtectedStore(Environment::Current().DataFolder / "sessions" / name);
}

void UpdateTokens()
{
    if (Net* net = Net::TryGetInstance())
        net->UpdateTokens();
}

// An older version kept the session among the plain settings.
std::optional<std::string> ReadStoredSession()
{
    Engine::SettingsStore& settings = Engine::SettingsStore::Instance();
    if (!Store().Has(_LOGIN_DATA_KEY) && settings.Has(_LOGIN_DATA_KEY))
    {
        Store().Write(_LOGIN_DATA_KEY, settings.GetString(_LOGIN_DATA_KEY));
        settings.Remove(_LOGIN_DATA_KEY);
        settings.Save();
    }
    return Store().Read(_LOGIN_DATA_KEY);
}

AuthenticationResponse ParseSession(const std::string& text)
{
    return Utility::FromJson<AuthenticationResponse>(text, Utility::Dialect::Wire);
}

// Gives the file that it was moved to.
std::optional<std::filesystem::path> SetAsideDamagedSession()
{
    const std::string text = ReadStoredSession().value_or("");
    try
    {
        if (!text.empty())
            ParseSession(text);
        return std::nullopt;
    }
    catch (const std::exception&)
    {
        // The failure's own text may quote a token.
        return Store().SetAside(_LOGIN_DATA_KEY);
    }
}

// A guest's tokens are the only key to their progress, which may yet be mended.
void KeepGuestSessionUnlessItIs(const UserAccountData* next)
{
    const UserAccountData* held = Login::Account();
    if (held && held->IsGuest && next && next->Id != held->Id && Store().Has(_LOGIN_DATA_KEY))
        Log::W("The former guest's session is kept as " + Store().SetAside(_LOGIN_DATA_KEY).string());
}

LoginProviders ProviderOf(ExternalPlatform platform)
{
    if (const auto provider = LoginExtensions::TryMap(platform))
        return *provider;
    throw CriticalException(Utility::Format("Unknown externalPlatform {0}", platform));
}

void RequireSuccess(const Login::AccountAnswer& answer, const std::string& failure)
{
    if (!answer->Succeeded)
        throw CriticalException(failure + answer->Message.value_or(""));
}

Login::AccountAnswer TakeAccount(Login::AccountAnswer answer)
{
    // A renewal that was refused on the way has ended the session, which its account does not bring back.
    if (!Login::LoginData)
    {
        Log::W("An account came after the session had ended, and was dropped");
        return answer;
    }
    Login::LoginData->Account = answer->Data;
    Login::SetLoginData(Login::LoginData);
    return answer;
}
}

bool Login::HaveSavedLoginData()
{
    return Store().Has(_LOGIN_DATA_KEY);
}

const UserAccountData* Login::Account()
{
    return LoginData ? LoginData->Account.get() : nullptr;
}

const UserAccountSettings* Login::AccountSettings()
{
    return Account() ? Account()->Settings.get() : nullptr;
}

GameEngine::User& Login::RequireUser()
{
    return Utility::Require(User, "The signed-in user");
}

void Login::UseServer(const std::string& address)
{
    // What is held belongs to the server that was used until now.
    if (std::exchange(currentServer, address) == address)
        return;
    LoginData = nullptr;
    User = nullptr;
}

void Login::Reset()
{
    currentServer.clear();
    LoginData = nullptr;
    User = nullptr;
    _loginPanelRef = {};
    _credentialsUnlocked = false;
}

Engine::Task<> Login::Init(Engine::AssetRef<GenericPanelRef> loginPanelRef, Engine::CancellationToken)
{
    co_await Engine::NextFrame();
    _loginPanelRef = loginPanelRef;
    if (const auto kept = SetAsideDamagedSession())
    {
        Log::W("The stored session cannot be read, and was moved to " + kept->string());
        co_await BSExtensions::Run(MessagePanel::MessageOptions::Simple(
            LocalizedText{"DamagedSessionTitle"}.Value(), LocalizedText{"DamagedSessionText"}.Formatted(kept->string()),
            LocalizedText{"Ok"}.Value(), true));
    }
    Restore();
    if (Environment::Current().Platform == RuntimePlatform::IPhone)
        IosLogin::Init();
    else if (Environment::Current().Platform == RuntimePlatform::Android)
        AndroidLogin::Init();
}

void Login::Restore()
{
    const std::string text = ReadStoredSession().value_or("");
    if (text.empty())
        return;
    AuthenticationResponse stored = ParseSession(text);
    if (!stored.Account)
        return;
    Log::T("Loaded user data");
    SetLoginData(std::move(stored));
}

Engine::Task<> Login::AuthenticateAuto(Engine::CancellationToken token)
{
    Log::T("Authentication started");
    if (!Net::Instance().IsReachable())
        throw CriticalException("No Internet");
    Authentication authentication(_loginPanelRef, token);
    co_await authentication.AuthenticationMethods();
}

void Login::SetLoginData(Nullable<AuthenticationResponse> loginData)
{
    // Compact, under the names and rules of the record on the wire.
    const std::string stored = Utility::ToJson(*loginData, {.Dialect = Utility::Dialect::Wire});
    KeepGuestSessionUnlessItIs(loginData->Account.get());
    LoginData = std::move(loginData);
    UpdateTokens();
    Store().Write(_LOGIN_DATA_KEY, stored);
    AccountUpdated();
}

void Login::RefreshToken(const RefreshTokenResponse& response)
{
    // Renewals of requests that went out together come back one by one, and one that failed may have ended the
    // session before the next arrives: a session that has ended is not brought back without its account.
    if (!LoginData)
        return Log::W("Renewed tokens came after the session had ended, and were dropped");
    LoginData->JwToken = response.JwToken;
    LoginData->RefreshToken = response.RefreshToken;
    SetLoginData(LoginData);
    Log::T("Token changed");
}

void Login::LogOut(bool force)
{
    if (!force && Account() && Account()->IsGuest)
        return;
    LoginData = nullptr;
    User = nullptr;
    UpdateTokens();
    Store().Remove(_LOGIN_DATA_KEY);
    // The reminders were of the player who left.
    if (Notifications::Instance)
        Notifications::Instance->OnUserUpdate();
}

bool Login::IsMethodAvailable(LoginMethod method)
{
    return method == LoginMethod::Guest || method == LoginMethod::External;
}

bool Login::IsPlatformAvailable(ExternalPlatform platform)
{
    const Environment& environment = Environment::Current();
    switch (platform)
    {
    case ExternalPlatform::Credentials: return _credentialsUnlocked || environment.DebugBuild;
    case ExternalPlatform::GooglePlayGames: return environment.Platform == RuntimePlatform::Android;
    case ExternalPlatform::Apple: return environment.Platform == RuntimePlatform::IPhone;
    case ExternalPlatform::Facebook: break;
    }
    return false;
}

bool Login::CanUnlink()
{
    const UserAccountData* account = Account();
    return account && account->IsVerified + (account->LoginProviders ? account->LoginProviders->size() : 0) > 1;
}

Engine::Task<Login::AccountAnswer> Login::LinkExternalAsync(ExternalPlatform platform, Engine::CancellationToken token)
{
    const auto request = co_await LocalExternalAuntefication(platform, ProviderOf(platform), token);
    const auto answer = Readable(co_await Net::Instance().AccountApi->ApiAccountLinkExternalPostAsync(request));
    RequireSuccess(answer, "Failed to link: ");
    Metrics::Instance->LinkSocialNetwork(platform);
    co_return TakeAccount(answer);
}

Engine::Task<Login::AccountAnswer> Login::UnlinkExternalAsync(ExternalPlatform platform)
{
    const LoginProviders provider = ProviderOf(platform);
    const auto answer = Readable(co_await Net::Instance().AccountApi->ApiAccountUnlinkExternalPostAsync(provider));
    RequireSuccess(answer, "Failed to unlink: ");
    co_return TakeAccount(answer);
}
}
