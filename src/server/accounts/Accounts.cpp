/*
 * Keeps accounts in the store and issues the access and refresh tokens that stand for a signed-in
 * player. Each way of signing in ends in OpenSession, which has IssueTokens store the hashes of
 * both tokens and puts the plain ones in the answer; Authenticate later hashes what a request
 * brings and looks for that. The public methods that write open a transaction, themselves or
 * through Edit. The private helpers open none and count on their caller's.
 */
#include "server/accounts/Accounts.h"

#include "server/accounts/Secrets.h"
#include "server/Clock.h"
#include "server/Refusal.h"
#include "server/store/Store.h"
#include "utility/text/Utf8.h"

namespace Server
{
using namespace WebClient;

namespace
{
// Counted from the token's last use.
constexpr int RefreshLifetimeDays = 90;

// Lengths count characters, not the bytes that they take up.
void CheckText(std::string_view what, std::string_view text, std::size_t shortest, std::size_t longest)
{
    // Each round decodes one character and cuts its bytes off the front, so "é", two bytes in
    // UTF-8, adds 1 to the length. Control characters are only noted, so that a wrong length is
    // reported first.
    std::size_t length = 0;
    bool hasControl = false;
    for (std::string_view rest = text; !rest.empty(); ++length)
    {
        const Utility::Utf8Character character = Utility::DecodeUtf8(rest);
        hasControl |= character.IsControl();
        rest.remove_prefix(character.Length);
    }
    if (length < shortest || length > longest)
        throw Refusal("The {0} must have {1} to {2} characters", what, shortest, longest);
    if (hasControl)
        throw Refusal("The {0} must not contain control characters", what);
}

// "ada@example.com " would otherwise be a second account beside "ada@example.com", and "Ada " a name that looks
// like "Ada" but is another player's.
void CheckEnds(std::string_view what, std::string_view text)
{
    if (text.starts_with(' ') || text.ends_with(' '))
        throw Refusal("The {0} must not begin or end with a blank", what);
}

// Cuts blanks from both ends: in "  ab " the first other character is at 2 and the last at 3, so 3
// + 1 - 2 = 2 are kept. The result points into the text passed in.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}
}

// The e-mail address and the password hash are left out, so no answer built from this carries
// them.
UserAccountData Describe(const Account& account)
{
    return {.Id = account.Id,
            .UserName = account.UserName,
            .IsVerified = account.IsVerified,
            .IsGuest = account.IsGuest(),
            .Roles = std::vector(account.Roles.begin(), account.Roles.end()),
            .LoginProviders = account.Providers,
            .Settings = account.Settings};
}

std::optional<Account> Accounts::Authenticate(std::string_view accessToken)
{
    // Every request asks this, so its three lookups share one transaction.
    const std::string hash = Secrets::HashToken(accessToken);
    Transaction reading = _store.BeginReading();
    const auto token = _store.Accounts().FindToken(TokenKind::Access, hash);
    // Unknown and expired tokens both end as nothing here; HasExpired tells them apart. A token
    // whose Expires equals the present instant has run out, in both methods.
    auto account = token && Now() < token->Expires ? _store.Accounts().Find(token->AccountId) : std::nullopt;
    reading.Commit();
    return account;
}

bool Accounts::HasExpired(std::string_view accessToken)
{
    Transaction reading = _store.BeginReading();
    const auto token = _store.Accounts().FindToken(TokenKind::Access, Secrets::HashToken(accessToken));
    reading.Commit();
    return token && Now() >= token->Expires;
}

Account Accounts::Get(const std::string& id)
{
    auto account = _store.Accounts().Find(id);
    if (!account)
        throw Refusal("There is no such account");
    return std::move(*account);
}

std::optional<Account> Accounts::FindByEmail(const std::string& email)
{
    // A blank that a keyboard adds after an address is not part of it. Addresses stored before blanks were refused
    // are still found as they were typed.
    auto id = _store.Accounts().FindByEmail(email);
    if (const std::string_view trimmed = Trimmed(email); !id && trimmed.size() != email.size())
        id = _store.Accounts().FindByEmail(std::string(trimmed));
    return id ? _store.Accounts().Find(*id) : std::nullopt;
}

AuthenticationResponse Accounts::SignInAsGuest()
{
    Transaction transaction = _store.Begin();
    const AuthenticationResponse session = OpenSession(CreateGuest(), true);
    transaction.Commit();
    return session;
}

AuthenticationResponse Accounts::SignInExternally(const ExternalLogin& login)
{
    Transaction transaction = _store.Begin();
    const auto known = _store.Accounts().FindByLogin(login.Provider, login.Subject);
    const std::string id = known ? *known : CreateGuest().Id;
    if (!known)
        _store.Accounts().AddLogin(id, login.Provider, login.Subject);
    // The account is read again by its id, because the one from CreateGuest was made before the
    // login was added.
    const AuthenticationResponse session = OpenSession(Get(id), !known);
    transaction.Commit();
    return session;
}

AuthenticationResponse Accounts::SignIn(const Account& account)
{
    Transaction transaction = _store.Begin();
    const AuthenticationResponse session = OpenSession(account, false);
    transaction.Commit();
    return session;
}

RefreshTokenResponse Accounts::Refresh(const std::string& refreshToken)
{
    Transaction transaction = _store.Begin();
    // A guest's token is the only key to the account, so it never expires.
    const auto token = _store.Accounts().FindToken(TokenKind::Refresh, Secrets::HashToken(refreshToken));
    if (!token || (Now() >= token->Expires && !Get(token->AccountId).IsGuest()))
        throw Refusal("The session has ended. Sign in again");
    // Passing the same refresh token in saves its hash again with a new end: used on day 80, it is
    // good until day 170.
    const RefreshTokenResponse tokens = IssueTokens(token->AccountId, refreshToken);
    transaction.Commit();
    return tokens;
}

void Accounts::CheckForm(std::string_view email, std::string_view userName, std::string_view password)
{
    CheckText("e-mail address", email, 3, 254);
    CheckEnds("e-mail address", email);
    // The length check above guarantees at least 3 bytes, without which size() - 2 could wrap
    // around. Leaving out the first and last byte means that the @ needs something on both sides:
    // "a@b" leaves "@" and passes, "@ab" leaves "a" and is refused.
    if (email.substr(1, email.size() - 2).find('@') == email.npos)
        throw Refusal("That is not an e-mail address");
    CheckText("user name", userName, 1, 64);
    CheckEnds("user name", userName);
    CheckText("password", password, 8, 1024);
}

// SetCredentials throws on a taken address or name before anything is saved. No tokens are issued,
// so the new player still has to sign in.
Account Accounts::Register(const Credentials& credentials, Roles role)
{
    Transaction transaction = _store.Begin();
    Account account{Secrets::NewId()};
    account.Roles.insert(role);
    SetCredentials(account, credentials);
    _store.Accounts().Save(account);
    transaction.Commit();
    return account;
}

Account Accounts::LinkCredentials(const std::string& id, const Credentials& credentials)
{
    return Edit(id, [&](Account& account) {
        // Otherwise a stolen access token would be enough to change the password.
        if (account.Email)
            throw Refusal("The account already has an e-mail address and a password");
        SetCredentials(account, credentials);
    });
}

Account Accounts::LinkExternal(const std::string& id, const ExternalLogin& login)
{
    return Edit(id, [&](Account& account) {
        if (std::ranges::count(account.Providers, login.Provider) > 0)
            throw Refusal("The account is already linked to {0}", login.Provider);
        // The check above keeps an account to one login with each provider; this one keeps a login
        // from belonging to two accounts.
        if (_store.Accounts().FindByLogin(login.Provider, login.Subject))
            throw Refusal("That {0} account belongs to another player", login.Provider);
        _store.Accounts().AddLogin(id, login.Provider, login.Subject);
        account.Providers.push_back(login.Provider);
    });
}

Account Accounts::UnlinkExternal(const std::string& id, LoginProviders provider)
{
    return Edit(id, [&](Account& account) {
        if (std::erase(account.Providers, provider) == 0)
            throw Refusal("The account is not linked to {0}", provider);
        _store.Accounts().RemoveLogin(id, provider);
    });
}

// Reading and saving share one transaction, so the change is made to the account as it now stands.
// The change may also write to the store itself, as LinkExternal does; if it throws, neither the
// save nor the commit is reached.
Account Accounts::Edit(const std::string& id, const std::function<void(Account&)>& change)
{
    Transaction transaction = _store.Begin();
    Account account = Get(id);
    change(account);
    _store.Accounts().Save(account);
    transaction.Commit();
    return account;
}

Account Accounts::CreateGuest()
{
    const Account account{Secrets::NewId(), "Pilot-" + Secrets::NewId().substr(0, 12)};
    _store.Accounts().Save(account);
    return account;
}

void Accounts::SetCredentials(Account& account, const Credentials& credentials)
{
    if (_store.Accounts().FindByEmail(credentials.Email))
        throw Refusal("That e-mail address is taken");
    // A free name makes value_or give the account's own id, so a free name and the name that the
    // account already has both pass. Only one held by a different account is refused.
    if (_store.Accounts().FindByUserName(credentials.UserName).value_or(account.Id) != account.Id)
        throw Refusal("That user name is taken");
    account.Email = credentials.Email;
    account.UserName = credentials.UserName;
    account.PasswordHash = credentials.PasswordHash;
}

// With an access lifetime of one hour, a token issued at 12:00 ends at 13:00. A call at 13:30
// clears those that ended before 12:30 and so keeps it; a call after 14:00 removes it.
RefreshTokenResponse Accounts::IssueTokens(const std::string& id, const std::string& refreshToken)
{
    const std::string accessToken = Secrets::NewToken();
    AccountStore accounts = _store.Accounts();
    // A token that has just run out is kept a while longer, so that a request still on its way with it is told that
    // it has run out rather than taken for one that was never given.
    accounts.RemoveExpiredAccessTokens(id, Now() - _accessLifetime);
    accounts.SaveToken(TokenKind::Access, Secrets::HashToken(accessToken), {id, Now() + _accessLifetime});
    accounts.SaveToken(TokenKind::Refresh, Secrets::HashToken(refreshToken),
                       {id, Now() + Utility::TimeSpan::FromDays(RefreshLifetimeDays)});
    return {accessToken, refreshToken};
}

// Unexpired tokens of other sessions are left alone, so signing in on one device does not sign out
// another.
AuthenticationResponse Accounts::OpenSession(const Account& account, bool isNew)
{
    const RefreshTokenResponse tokens = IssueTokens(account.Id, Secrets::NewToken());
    return {Describe(account), tokens.JwToken, tokens.RefreshToken, isNew};
}
}
