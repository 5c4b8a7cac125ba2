/*
 * Describes the JSON of the sign-in bodies and checks their required texts on construction.
 */
#include "backend-client/model/AccountRequests.h"

#include "backend-client/model/WireFields.h"

namespace WebClient
{
DESCRIBE_WIRE(AuthenticationRequest)
{
    FIELD(Email);
    FIELD(Password).Secret();
}

DESCRIBE_WIRE(ExternalAuthenticationRequest)
{
    // The enumeration starts at 1, so the initial value 0 means that no provider was chosen, and
    // the field is left out.
    FIELD(LoginProvider).OmitDefault();
    FIELD(AuthData).Secret();
}

RefreshTokenRequest::RefreshTokenRequest(Text refreshToken) : RefreshToken(std::move(refreshToken))
{
    // Checks the member, because the parameter has already been moved from. The default
    // constructor makes no such check.
    RequireProperty(RefreshToken, "refreshToken", Schema());
}

DESCRIBE_WIRE(RefreshTokenRequest)
{
    FIELD(RefreshToken).OmitDefault().Secret();
}

RegisterRequest::RegisterRequest(Text email, Text userName, Text password)
    : Email(std::move(email)), UserName(std::move(userName)), Password(std::move(password))
{
    RequireProperty(Email, "email", Schema());
    RequireProperty(UserName, "userName", Schema());
    RequireProperty(Password, "password", Schema());
}

DESCRIBE_WIRE(RegisterRequest)
{
    FIELD(Email).OmitDefault();
    FIELD(UserName).OmitDefault();
    FIELD(Password).OmitDefault().Secret();
}
}
