#pragma once

#include "backend-client/model/WireRecord.h"
#include "utility/Enum.h"

#include <vector>

// What the backend tells of an account, and the tokens that open it.
namespace WebClient
{
enum class LoginProviders
{
    GooglePlayGames = 1,
    Apple,
    Facebook
};
ENUM_NAMES(LoginProviders, GooglePlayGames, Apple, Facebook)

enum class Roles
{
    Unknown = 1,
    Basic,
    Moderator,
    Admin,
    SuperAdmin
};
ENUM_NAMES(Roles, Unknown, Basic, Moderator, Admin, SuperAdmin)

struct UserAccountSettings
{
    WIRE_RECORD(UserAccountSettings);

    bool IsDeveloper = false;
    bool IsTestAds = false;
};

struct UserAccountData
{
    WIRE_RECORD(UserAccountData);

    Text Id;
    Text UserName;
    bool IsVerified = false;
    bool IsGuest = false;
    std::optional<std::vector<WebClient::Roles>> Roles;
    std::optional<std::vector<WebClient::LoginProviders>> LoginProviders;
    Nullable<UserAccountSettings> Settings;
};

// A session. The game keeps it in protected storage and signs in with it at the next start.
struct AuthenticationResponse
{
    WIRE_RECORD(AuthenticationResponse);

    Nullable<UserAccountData> Account;
    Text JwToken;
    Text RefreshToken;
    bool Register = false; // this sign-in created the account
};

struct RefreshTokenResponse
{
    WIRE_RECORD(RefreshTokenResponse);

    Text JwToken;
    Text RefreshToken;
};
}
