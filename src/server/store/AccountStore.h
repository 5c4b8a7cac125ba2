#pragma once

#include "server/store/Account.h"
#include "server/store/Sqlite.h"

namespace Server
{
enum class TokenKind
{
    Access = 1,
    Refresh = 2
};

struct StoredToken
{
    std::string AccountId;
    Utility::DateTime Expires;
};

// The accounts, the external logins that lead to them, and the hashes of their tokens.
class AccountStore
{
public:
    explicit AccountStore(Connection& connection) : _connection(connection) {}

    std::optional<Account> Find(const std::string& id);
    // These give an account's id. Addresses and names are compared without regard to case.
    std::optional<std::string> FindByEmail(const std::string& email);
    std::optional<std::string> FindByUserName(const std::string& userName);
    std::optional<std::string> FindByLogin(WebClient::LoginProviders provider, const std::string& subject);
    // Adds or updates everything but the providers.
    void Save(const Account& account);

    void AddLogin(const std::string& id, WebClient::LoginProviders provider, const std::string& subject);
    void RemoveLogin(const std::string& id, WebClient::LoginProviders provider);

    std::optional<StoredToken> FindToken(TokenKind kind, const std::string& hash);
    void SaveToken(TokenKind kind, const std::string& hash, const StoredToken& token);
    // Those that had run out by the time given.
    void RemoveExpiredAccessTokens(const std::string& id, Utility::DateTime expiredBy);

private:
    Connection& _connection;
};
}
