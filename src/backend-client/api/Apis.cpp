/*
 * Generates the body of every API method from the endpoint tables. Each of a row's four methods
 * builds the same Operation, with one With call for each argument, and passes it to Run or
 * RunAsync of ApiBase; the plain forms then keep only the response's data. Overload resolution on
 * With, by the argument's type, settles where the argument goes.
 */
#include "backend-client/api/Apis.h"

#include "backend-client/api/Operation.h"

// The parameter's name becomes part of the request: guid gives .With("guid", guid), which has to
// match {guid} in the endpoint's path. Renaming it in a row therefore breaks the match.
#define ARGUMENT(Type, name) .With(#name, name)
#define ARGUMENTS(Type, name, ...) ARGUMENT(Type, name) __VA_OPT__(ARGUMENT(__VA_ARGS__))
// The Operation is a temporary that dies with the full expression. Run is finished by then, and
// RunAsync takes its operation by value, so the task does not depend on the temporary.
#define OPERATION(Name, Answer, ...)                                                                                   \
    Operation(Endpoints::Name, AnswerType::Of<DecodedAs<Answer>>()) __VA_OPT__(ARGUMENTS(__VA_ARGS__))
#define SEND(Name, Answer, ...) FullResult<Answer>(Run(OPERATION(Name, Answer, __VA_ARGS__)))
#define SEND_ASYNC(Name, Answer, ...)                                                                                  \
    IAsynchronousClient::Typed<DecodedAs<Answer>>(RunAsync(OPERATION(Name, Answer, __VA_ARGS__), cancellationToken))

// Method and Path are dropped here, since Endpoints::Name supplies both. The static_cast lets one
// body serve every answer type: where Answer is void it discards the data and makes the return
// legal.
#define DEFINE_FORMS(Api, Name, Method, Path, Answer, ...)                                                             \
    PlainResult<Answer> Api::Name(API_PARAMETERS(__VA_ARGS__))                                                         \
    {                                                                                                                  \
        return static_cast<PlainResult<Answer>>(SEND(Name, Answer, __VA_ARGS__).Data);                                 \
    }                                                                                                                  \
    FullResult<Answer> Api::Name##WithHttpInfo(API_PARAMETERS(__VA_ARGS__))                                            \
    {                                                                                                                  \
        return SEND(Name, Answer, __VA_ARGS__);                                                                        \
    }                                                                                                                  \
    Engine::Task<PlainResult<Answer>> Api::Name##Async(API_PARAMETERS_AND_TOKEN(__VA_ARGS__))                          \
    {                                                                                                                  \
        return DataOf<PlainResult<Answer>>(SEND_ASYNC(Name, Answer, __VA_ARGS__));                                     \
    }                                                                                                                  \
    Engine::Task<FullResult<Answer>> Api::Name##WithHttpInfoAsync(API_PARAMETERS_AND_TOKEN(__VA_ARGS__))               \
    {                                                                                                                  \
        return SEND_ASYNC(Name, Answer, __VA_ARGS__);                                                                  \
    }

// A table passes only the row to its macro, so each group needs one that puts its class name in
// front.
#define DEFINE_USER_PROFILE_FORMS(...) DEFINE_FORMS(UserProfileApi, __VA_ARGS__)
#define DEFINE_ACCOUNT_FORMS(...) DEFINE_FORMS(AccountApi, __VA_ARGS__)
#define DEFINE_DATA_FORMS(...) DEFINE_FORMS(DataApi, __VA_ARGS__)
#define DEFINE_META_FORMS(...) DEFINE_FORMS(MetaApi, __VA_ARGS__)
#define DEFINE_MIGRATION_FORMS(...) DEFINE_FORMS(MigrationApi, __VA_ARGS__)

namespace WebClient
{
USER_PROFILE_ENDPOINTS(DEFINE_USER_PROFILE_FORMS)
ACCOUNT_ENDPOINTS(DEFINE_ACCOUNT_FORMS)
DATA_ENDPOINTS(DEFINE_DATA_FORMS)
META_ENDPOINTS(DEFINE_META_FORMS)
MIGRATION_ENDPOINTS(DEFINE_MIGRATION_FORMS)
}
