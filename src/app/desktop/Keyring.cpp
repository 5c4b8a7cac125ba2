/*
 * Keeps secrets by entry name in the desktop's keyring through libsecret's blocking calls, or in a
 * map that UseInstead sets. Each operation turns to the map first and otherwise asks whether a
 * session bus may exist. With neither, storing returns false, looking finds nothing and forgetting
 * does nothing.
 */
#include "app/desktop/Keyring.h"

#include "app/Environment.h"

#include <libsecret/secret.h>

namespace Game::Keyring
{
namespace
{
constexpr const char* Attribute = "entry";
// Storing, looking and forgetting must share this schema and attribute to reach the same secret.
const SecretSchema Schema{"game.ionweave.Session", SECRET_SCHEMA_NONE, {{Attribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

// Not owned: the map must outlive its use here. Null means the keyring.
std::map<std::string, std::string>* replacement = nullptr;

// Without a session bus the library would try to start one.
bool MayExist()
{
    return Environment::Current().UseDesktop && std::getenv("DBUS_SESSION_BUS_ADDRESS");
}
}

bool Store(const std::string& entry, const std::string& secret)
{
    if (replacement)
    {
        (*replacement)[entry] = secret;
        return true;
    }
    // A secret already stored for the entry is replaced. The last null ends the list of
    // attributes.
    return MayExist() &&
           secret_password_store_sync(&Schema, SECRET_COLLECTION_DEFAULT, "Ionweave sign-in", secret.c_str(), nullptr,
                                      nullptr, Attribute, entry.c_str(), nullptr);
}

std::optional<std::string> Look(const std::string& entry)
{
    if (replacement)
        return replacement->contains(entry) ? std::optional(replacement->at(entry)) : std::nullopt;
    if (!MayExist())
        return std::nullopt;
    // The returned string belongs to the caller, and secret_password_free wipes it before
    // releasing it.
    const std::unique_ptr<char, decltype(&secret_password_free)> secret(
        secret_password_lookup_sync(&Schema, nullptr, nullptr, Attribute, entry.c_str(), nullptr),
        &secret_password_free);
    // No error is asked for above, so a failed lookup and a missing entry both come out as empty.
    return secret ? std::optional<std::string>(secret.get()) : std::nullopt;
}

void Forget(const std::string& entry)
{
    if (replacement)
        replacement->erase(entry);
    else if (MayExist())
        secret_password_clear_sync(&Schema, nullptr, nullptr, Attribute, entry.c_str(), nullptr);
}

void UseInstead(std::map<std::string, std::string>* entries)
{
    replacement = entries;
}
}
