/*
 * Defines the records that the backend answers with. Most wrap their data in one template, which
 * adds the outcome; each is still a struct of its own, so that it can have its own wire
 * description. The constructors are inherited from the template.
 */
#pragma once

#include "backend-client/model/Account.h"
#include "utility/time/DateTime.h"

// The backend's answers. A refused action is an answer like any other: Succeeded is false and Message says why.
namespace WebClient
{
struct VersionMeta
{
    WIRE_RECORD(VersionMeta);

    Text ApiVersion;
};

struct StartSessionResponse
{
    WIRE_RECORD(StartSessionResponse);

    Nullable<UserAccountData> Account;
    Text Profile; // the model's JSON text of the user
    Utility::DateTime ServerTime;
};

struct Response
{
    WIRE_RECORD(Response);

    // False is also the default that the wire description omits, so a refused answer carries no
    // such field.
    bool Succeeded = false;
    Text Message;
};

template <class T>
struct Envelope
{
    Envelope() = default;
    // Data alone does not mean success: an answer built from a text and nothing else has Succeeded
    // false, so a caller that reports success must pass true.
    explicit Envelope(T data, bool succeeded = false, Text message = {})
        : Data(std::move(data)), Succeeded(succeeded), Message(std::move(message))
    {
    }

    T Data;
    bool Succeeded = false;
    Text Message;
};

struct StringResponse : Envelope<Text>
{
    using Envelope::Envelope;
    WIRE_RECORD(StringResponse);
};

struct LogResponse : Envelope<Text>
{
    using Envelope::Envelope;
    WIRE_RECORD(LogResponse);
};

// Its data is the model's JSON text of a GenericGameplayData.
struct GenericGameplayResponse : Envelope<Text>
{
    using Envelope::Envelope;
    WIRE_RECORD(GenericGameplayResponse);
};

struct VersionMetaResponse : Envelope<Nullable<VersionMeta>>
{
    using Envelope::Envelope;
    WIRE_RECORD(VersionMetaResponse);
};

// The doubled word is deliberate in form: this is the envelope, and StartSessionResponse is the
// data inside it.
struct StartSessionResponseResponse : Envelope<Nullable<StartSessionResponse>>
{
    using Envelope::Envelope;
    WIRE_RECORD(StartSessionResponseResponse);
};

struct AuthenticationResponseResponse : Envelope<Nullable<AuthenticationResponse>>
{
    using Envelope::Envelope;
    WIRE_RECORD(AuthenticationResponseResponse);
};

struct RefreshTokenResponseResponse : Envelope<Nullable<RefreshTokenResponse>>
{
    using Envelope::Envelope;
    WIRE_RECORD(RefreshTokenResponseResponse);
};

struct UserAccountDataResponse : Envelope<Nullable<UserAccountData>>
{
    using Envelope::Envelope;
    WIRE_RECORD(UserAccountDataResponse);
};
}
