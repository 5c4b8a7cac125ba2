#pragma once

#include "backend-client/model/Account.h"

#include <set>

namespace Server
{
// Someone who can sign in. A player's profile is kept under the account's id.
struct Account
{
    std::string Id;
    std::string UserName;
    std::optional<std::string> Email;
    std::optional<std::string> PasswordHash;
    std::set<WebClient::Roles> Roles{WebClient::Roles::Basic};
    std::vector<WebClient::LoginProviders> Providers;
    bool IsVerified = false;
    WebClient::UserAccountSettings Settings;

    // A guest has no way in but the refresh token.
    bool IsGuest() const { return !Email && Providers.empty(); }
    bool HasRoleOrHigher(WebClient::Roles role) const { return Roles.lower_bound(role) != Roles.end(); }
    bool IsAdministrator() const { return HasRoleOrHigher(WebClient::Roles::Admin); }
};
}
