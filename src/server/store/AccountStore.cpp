/*
 * Turns accounts, their external logins and their tokens into rows and back, over a borrowed
 * connection. A lookup by address, name or login yields only an id, from which Find builds the
 * account with its providers. Save writes the account's own row, while logins change only through
 * AddLogin and RemoveLogin. No method opens a transaction, so a caller whose calls must hold
 * together has to open one around them.
 */
#include "server/store/AccountStore.h"

namespace Server
{
using WebClient::LoginProviders;
using WebClient::Roles;

namespace
{
// Roles are stored as one bit each.
std::int64_t ToBits(const std::set<Roles>& roles)
{
    std::int64_t bits = 0;
    // A role's number is its bit, so roles numbered 0 and 2 are stored as 1 | 4 = 5. Renumbering
    // the enum would change what the stored rows mean.
    for (const Roles role : roles)
        bits |= 1 << static_cast<int>(role);
    return bits;
}

std::set<Roles> FromBits(std::int64_t bits)
{
    std::set<Roles> roles;
    // Goes through the known roles rather than the bits, so a bit that no role claims is dropped.
    for (const Utility::EnumMember& role : Utility::EnumMembers<Roles>())
        if (bits & (1 << role.Value))
            roles.insert(static_cast<Roles>(role.Value));
    return roles;
}
}

std::optional<Account> AccountStore::Find(const std::string& id)
{
    Rows row =
        _connection.Query("SELECT user_name, email, password_hash, roles, is_verified, is_developer, is_test_ads "
                          "FROM accounts WHERE id = ?",
                          id);
    if (!row.Next())
        return std::nullopt;

    Account account{id, row.Text(0), row.OptionalText(1), row.OptionalText(2), FromBits(row.Integer(3))};
    account.IsVerified = row.Integer(4) != 0;
    account.Settings = {row.Integer(5) != 0, row.Integer(6) != 0};

    Rows logins = _connection.Query("SELECT provider FROM external_logins WHERE account = ? ORDER BY provider", id);
    while (logins.Next())
        account.Providers.push_back(static_cast<LoginProviders>(logins.Integer(0)));
    return account;
}

std::optional<std::string> AccountStore::FindByEmail(const std::string& email)
{
    return _connection.FindText("SELECT id FROM accounts WHERE email = ?", email);
}

std::optional<std::string> AccountStore::FindByUserName(const std::string& userName)
{
    return _connection.FindText("SELECT id FROM accounts WHERE user_name = ?", userName);
}

std::optional<std::string> AccountStore::FindByLogin(LoginProviders provider, const std::string& subject)
{
    return _connection.FindText("SELECT account FROM external_logins WHERE provider = ? AND subject = ?", provider,
                                subject);
}

void AccountStore::Save(const Account& account)
{
    // Only a clash on the id becomes an update; a clash on any other unique column fails. No
    // columns are named, so the values must follow the table's own order.
    _connection.Execute("INSERT INTO accounts VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT (id) DO UPDATE SET "
                        "user_name = ?2, email = ?3, password_hash = ?4, roles = ?5, is_verified = ?6, "
                        "is_developer = ?7, is_test_ads = ?8",
                        account.Id, account.UserName, account.Email, account.PasswordHash, ToBits(account.Roles),
                        account.IsVerified, account.Settings.IsDeveloper, account.Settings.IsTestAds);
}

void AccountStore::AddLogin(const std::string& id, LoginProviders provider, const std::string& subject)
{
    _connection.Execute("INSERT INTO external_logins VALUES (?, ?, ?)", provider, subject, id);
}

void AccountStore::RemoveLogin(const std::string& id, LoginProviders provider)
{
    _connection.Execute("DELETE FROM external_logins WHERE account = ? AND provider = ?", id, provider);
}

std::optional<StoredToken> AccountStore::FindToken(TokenKind kind, const std::string& hash)
{
    // The kind must match too, so a refresh token is not found as an access token. The expiry is
    // returned unchecked, for the caller to compare.
    Rows row = _connection.Query("SELECT account, expires FROM tokens WHERE hash = ? AND kind = ?", hash, kind);
    return row.Next() ? std::optional(StoredToken{row.Text(0), row.Time(1)}) : std::nullopt;
}

void AccountStore::SaveToken(TokenKind kind, const std::string& hash, const StoredToken& token)
{
    _connection.Execute("REPLACE INTO tokens VALUES (?, ?, ?, ?)", hash, kind, token.AccountId, token.Expires);
}

void AccountStore::RemoveExpiredAccessTokens(const std::string& id, Utility::DateTime expiredBy)
{
    // A token that expires exactly at the given time goes as well; refresh tokens stay.
    _connection.Execute("DELETE FROM tokens WHERE account = ? AND kind = ? AND expires <= ?", id, TokenKind::Access,
                        expiredBy);
}
}
