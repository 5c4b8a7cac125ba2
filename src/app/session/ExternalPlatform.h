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

// The backend calls a platform a provider, by the same name, in a table that is read both ways. Credentials has none.
namespace LoginExtensions
{
std::optional<ExternalPlatform> TryMap(WebClient::LoginProviders provider);
std::optional<WebClient::LoginProviders> TryMap(ExternalPlatform platform);
// The same, in the form that leaves the target untouched when there is no match.
bool TryMap(WebClient::LoginProviders provider, ExternalPlatform& platform);
bool TryMap(ExternalPlatform platform, WebClient::LoginProviders& provider);
}
}
