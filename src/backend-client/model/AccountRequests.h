#pragma once

#include "backend-client/model/Account.h"

// The bodies of the requests that sign a player in. A constructor refuses null for a text that the backend requires.
namespace WebClient
{
struct AuthenticationRequest
{
    WIRE_RECORD(AuthenticationRequest);

    Text Email;
    Text Password;
};

struct ExternalAuthenticationRequest
{
    WIRE_RECORD(ExternalAuthenticationRequest);

    LoginProviders LoginProvider{};
    Text AuthData; // the token that the provider gave the device
};

struct RefreshTokenRequest
{
    WIRE_RECORD(RefreshTokenRequest);

    RefreshTokenRequest() = default;
    explicit RefreshTokenRequest(Text refreshToken);

    Text RefreshToken;
};

struct RegisterRequest
{
    WIRE_RECORD(RegisterRequest);

    RegisterRequest() = default;
    RegisterRequest(Text email, Text userName, Text password);

    Text Email;
    Text UserName;
    Text Password;
};
}
