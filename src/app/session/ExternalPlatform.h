#pragma once

#include "backend-client/model/Account.h"

namespace Game
{
enum class LoginMethod
{
    Guest,
    External
};
ENUM_NAMES(LoginMethod, Guest, External)

// The ways to sign in other than as a guest.
enum class ExternalPlatform
{
    Credentials, // e-mail and password
    GooglePlayGames,
    Apple,
    Facebook
};
ENUM_NAMES(ExternalPlatform, Credentials, GooglePlayGames, Apple, Facebook)

// The backend calls a platform a provider, by the same name. Credentials has none.
namespace LoginExtensions
{
inline std::optional<ExternalPlatform> TryMap(WebClient::LoginProviders provider)
{
    return Utility::ParseEnum<ExternalPlatform>(Utility::EnumName(provider));
}

inline std::optional<WebClient::LoginProviders> TryMap(ExternalPlatform platform)
{
    return Utility::ParseEnum<WebClient::LoginProviders>(Utility::EnumName(platform));
}
// The same, in the form that leaves the target untouched when there is no match.
inline bool TryMap(WebClient::LoginProviders provider, ExternalPlatform& platform)
{
    const auto found = TryMap(provider);
    if (found)
        platform = *found;
    return found.has_value();
}
inline bool TryMap(ExternalPlatform platform, WebClient::LoginProviders& provider)
{
    const auto found = TryMap(platform);
    if (found)
        provider = *found;
    return found.has_value();
}
}
}
