#pragma once

#include <optional>
#include <string>
#include <string_view>

// Identifiers, tokens and password hashes. All of it is safe to call from any thread.
namespace Server::Secrets
{
std::string NewId();
// 256 random bits. It means nothing by itself.
std::string NewToken();
// What is stored in a token's place, so that a copy of the store opens no account.
std::string HashToken(std::string_view token);

// Argon2id. Both are slow on purpose.
std::string HashPassword(std::string_view password);
// Without a hash it takes just as long, so that the wait does not tell which addresses have an account.
bool IsPasswordRight(std::string_view password, const std::optional<std::string>& hash);
}
