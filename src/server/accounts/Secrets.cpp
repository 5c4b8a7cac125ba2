/*
 * Makes random ids and tokens as hex text and hashes tokens and passwords with libsodium, which
 * Initialize starts before it is put to use.
 */
#include "server/accounts/Secrets.h"

#include <sodium.h>

#include <span>
#include <stdexcept>
#include <vector>

namespace Server::Secrets
{
namespace
{
void Initialize()
{
    // The static runs sodium_init once, even with several threads here at the same time, and keeps
    // its result, so a failed start throws on each later call too.
    static const int result = sodium_init();
    if (result < 0)
        throw std::runtime_error("libsodium cannot start");
}

std::string ToHex(std::span<const unsigned char> bytes)
{
    // sodium_bin2hex also writes a closing zero: 16 bytes need 33 characters.
    std::vector<char> text(2 * bytes.size() + 1);
    return sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
}

std::string RandomHex(std::size_t size)
{
    Initialize();
    std::vector<unsigned char> bytes(size);
    randombytes_buf(bytes.data(), bytes.size());
    return ToHex(bytes);
}
}

std::string NewId()
{
    return RandomHex(16);
}

std::string NewToken()
{
    return RandomHex(32);
}

// No salt or key goes in, so the same token gives the same hash and can be looked up by it.
std::string HashToken(std::string_view token)
{
    Initialize();
    const std::vector<unsigned char> bytes(token.begin(), token.end());
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, bytes.data(), bytes.size(), nullptr, 0);
    return ToHex(hash);
}

std::string HashPassword(std::string_view password)
{
    Initialize();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("There is not enough memory to hash a password");
    return hash;
}

bool IsPasswordRight(std::string_view password, const std::optional<std::string>& hash)
{
    Initialize();
    if (hash)
        return crypto_pwhash_str_verify(hash->c_str(), password.data(), password.size()) == 0;
    HashPassword(password);
    return false;
}
}
