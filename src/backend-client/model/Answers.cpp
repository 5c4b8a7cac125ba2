/*
 * Describes the JSON of the backend's answers. Two templates hold what the answers share: the
 * outcome, and the envelope that puts data before it. Each wrapped answer only calls the
 * envelope's template.
 */
#include "backend-client/model/Answers.h"

#include "backend-client/model/WireFields.h"

namespace WebClient
{
namespace
{
template <class Answer>
void DescribeOutcome(Utility::Fields<Answer>& fields)
{
    FIELD(Succeeded).OmitDefault();
    FIELD(Message);
}

// A missing text is written as null, but a missing record is left out.
template <class Answer>
void DescribeEnvelope(Utility::Fields<Answer>& fields)
{
    // Kept as a reference because the type of Data decides whether to omit it: a StringResponse
    // without data still has the field, while a VersionMetaResponse without a record does not.
    Utility::Field& data = FIELD(Data);
    if (!std::is_same_v<decltype(Answer::Data), Text>)
        data.OmitDefault();
    DescribeOutcome(fields);
}
}

DESCRIBE_WIRE(VersionMeta)
{
    FIELD(ApiVersion);
}

DESCRIBE_WIRE(StartSessionResponse)
{
    FIELD(Account).OmitDefault();
    FIELD(Profile);
    FIELD(ServerTime).OmitDefault();
}

DESCRIBE_WIRE(Response)
{
    // This answer carries no data, so it has the outcome alone.
    DescribeOutcome(fields);
}

DESCRIBE_WIRE(StringResponse)
{
    DescribeEnvelope(fields);
}

DESCRIBE_WIRE(LogResponse)
{
    DescribeEnvelope(fields);
}

DESCRIBE_WIRE(GenericGameplayResponse)
{
    DescribeEnvelope(fields);
}

DESCRIBE_WIRE(VersionMetaResponse)
{
    DescribeEnvelope(fields);
}

DESCRIBE_WIRE(StartSessionResponseResponse)
{
    DescribeEnvelope(fields);
}

DESCRIBE_WIRE(AuthenticationResponseResponse)
{
    DescribeEnvelope(fields);
}

DESCRIBE_WIRE(RefreshTokenResponseResponse)
{
    DescribeEnvelope(fields);
}

DESCRIBE_WIRE(UserAccountDataResponse)
{
    DescribeEnvelope(fields);
}
}
