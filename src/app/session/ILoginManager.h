#pragma once

#include "backend-client/model/Account.h"

namespace Game
{
// The session as the backend connection sees it.
class ILoginManager
{
public:
    virtual ~ILoginManager() = default;

    // Null when signed out.
    virtual WebClient::Nullable<WebClient::AuthenticationResponse> LoginData() const = 0;
    virtual void RefreshToken(const WebClient::RefreshTokenResponse& refreshTokenResponse) = 0;
    virtual void LogOut(bool force) = 0;
};
}
