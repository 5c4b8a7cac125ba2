/*
 * Tells the JSON layer which fields each account record has and which of them are left out at
 * their default value or marked secret.
 */
#include "backend-client/model/Account.h"

#include "backend-client/model/WireFields.h"

namespace WebClient
{
DESCRIBE_WIRE(UserAccountSettings)
{
    FIELD(IsDeveloper).OmitDefault();
    FIELD(IsTestAds).OmitDefault();
}

DESCRIBE_WIRE(UserAccountData)
{
    FIELDS(Id, UserName);
    // An account that is not verified has no such field in its JSON, rather than false.
    FIELD(IsVerified).OmitDefault();
    FIELD(IsGuest).OmitDefault();
    FIELDS(Roles, LoginProviders);
    FIELD(Settings).OmitDefault();
}

DESCRIBE_WIRE(AuthenticationResponse)
{
    FIELD(Account).OmitDefault();
    FIELD(JwToken).Secret();
    FIELD(RefreshToken).Secret();
    FIELD(Register).OmitDefault();
}

DESCRIBE_WIRE(RefreshTokenResponse)
{
    FIELD(JwToken).Secret();
    FIELD(RefreshToken).Secret();
}
}
