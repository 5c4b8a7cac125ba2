#pragma once

#include "server/store/Account.h"
#include "utility/time/TimeSpan.h"

#include <functional>

namespace Server
{
class Store;

struct Credentials
{
    std::string Email;
    std::string UserName;
    std::string PasswordHash;
};

// An account with a provider, which has vouched for it.
struct ExternalLogin
{
    WebClient::LoginProviders Provider;
    std::string Subject;
};

// Who may sign in, and the tokens that say who has. Each change is one transaction of the store; what cannot be done
// throws Refusal. Hashing passwords and asking providers are slow, and are the caller's to do beforehand.
class Accounts
{
public:
    Accounts(Store& store, Utility::TimeSpan accessLifetime) : _store(store), _accessLifetime(accessLifetime) {}

    // Nothing for a token that is unknown or has expired.
    std::optional<Account> Authenticate(std::string_view accessToken);
    // Whether the token was good once and has run out, as each one does in the course of play.
    bool HasExpired(std::string_view accessToken);
    Account Get(const std::string& id);
    std::optional<Account> FindByEmail(const std::string& email);

    WebClient::AuthenticationResponse SignInAsGuest();
    // Makes an account for a login that has none.
    WebClient::AuthenticationResponse SignInExternally(const ExternalLogin& login);
    // For a caller that has checked the password.
    WebClient::AuthenticationResponse SignIn(const Account& account);
    // A new access token. The refresh token stays good, so two refreshes at once or a lost answer lock nobody out.
    WebClient::RefreshTokenResponse Refresh(const std::string& refreshToken);

    // Throws unless these could make an account.
    static void CheckForm(std::string_view email, std::string_view userName, std::string_view password);
    Account Register(const Credentials& credentials, WebClient::Roles role = WebClient::Roles::Basic);
    Account LinkCredentials(const std::string& id, const Credentials& credentials);
    Account LinkExternal(const std::string& id, const ExternalLogin& login);
    Account UnlinkExternal(const std::string& id, WebClient::LoginProviders provider);

    // Loads the account, lets `change` at it and saves it.
    Account Edit(const std::string& id, const std::function<void(Account&)>& change);

private:
    Account CreateGuest();
    void SetCredentials(Account& account, const Credentials& credentials);
    WebClient::RefreshTokenResponse IssueTokens(const std::string& id, const std::string& refreshToken);
    WebClient::AuthenticationResponse OpenSession(const Account& account, bool isNew);

    Store& _store;
    Utility::TimeSpan _accessLifetime;
};

// What a client is told of an account.
WebClient::UserAccountData Describe(const Account& account);
}
