#pragma once

#include "backend-client/model/Account.h"

namespace Server
{
// Asks a sign-in provider whom a device's token belongs to. Without one the server refuses every external sign-in,
// because the token is only what the client says.
class IExternalVerifier
{
public:
    virtual ~IExternalVerifier() = default;

    // The provider's own id of the player, or nothing for a token that it does not vouch for. It runs away from the
    // serving thread, perhaps twice at once, and may wait for the network.
    virtual std::optional<std::string> Verify(WebClient::LoginProviders provider, const std::string& authData) = 0;
};
}
