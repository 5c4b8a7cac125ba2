/*
 * Declares, by macros alone, the interfaces and the class of an API group. API_CLASS hands the
 * group's table three row macros in turn: two give the pure virtual methods of the blocking and
 * asynchronous interfaces, the third gives the overrides, and all of them end in API_SYNC_FORMS or
 * API_ASYNC_FORMS, so the signatures agree. IApiAccessor is a virtual base throughout, which lets
 * ApiBase's implementation of it serve the interfaces too. The definitions in Apis.cpp use the
 * same aliases and parameter macros, so a change here has to suit them as well.
 */
#pragma once

#include "backend-client/api/ApiBase.h"
#include "backend-client/model/Endpoints.h"
#include "utility/json/Node.h"

// Turns a row of the endpoint table into the four forms of its operation. For a row N with answer T:
//
//     Nullable<T>                  N(parameters)
//     ApiResponse<T>               NWithHttpInfo(parameters)
//     Engine::Task<Nullable<T>>    NAsync(parameters, cancellationToken = {})
//     Engine::Task<ApiResponse<T>> NWithHttpInfoAsync(parameters, cancellationToken = {})
//
// The first two block and the last two belong to the main thread. A body parameter takes its record, or nullptr.
namespace WebClient
{
// An operation without an answer type still gets a response that is decoded, so a Node stands in
// where Answer is void.
template <class Answer>
using DecodedAs = std::conditional_t<std::is_void_v<Answer>, Utility::Node, Answer>;
// conditional_t names both of its branches whichever is chosen; going through DecodedAs keeps
// Nullable<void> from being named for a void answer.
template <class Answer>
using PlainResult = std::conditional_t<std::is_void_v<Answer>, void, Nullable<DecodedAs<Answer>>>;
// With a void answer this is ApiResponse<Node>, so the WithHttpInfo forms return a response even
// where the plain form returns nothing.
template <class Answer>
using FullResult = ApiResponse<DecodedAs<Answer>>;
}

// A row lists a type and a name for each of at most two parameters.
#define API_PARAMETER(Type, name) Type name
// (Text, guid, int, count) becomes "Text guid, int count". A macro does not expand inside itself,
// so the second pair goes to API_PARAMETER, and a third pair would not compile. A type with a bare
// comma, such as std::map<int, int>, would be split in two and needs an alias.
#define API_PARAMETER_LIST(Type, name, ...) Type name __VA_OPT__(, API_PARAMETER(__VA_ARGS__))
#define API_PARAMETERS(...) __VA_OPT__(API_PARAMETER_LIST(__VA_ARGS__))
// The comma sits inside __VA_OPT__, so a row without parameters leaves the token alone in the
// list. The token gets no default here because the definitions use this macro too, and a default
// may not be repeated there.
#define API_PARAMETERS_AND_TOKEN(...)                                                                                  \
    __VA_OPT__(API_PARAMETER_LIST(__VA_ARGS__), ) Engine::CancellationToken cancellationToken

#define API_SYNC_FORMS(ending, Name, Answer, ...)                                                                      \
    virtual PlainResult<Answer> Name(API_PARAMETERS(__VA_ARGS__)) ending;                                              \
    virtual FullResult<Answer> Name##WithHttpInfo(API_PARAMETERS(__VA_ARGS__)) ending;
// The "= {}" after the parameter list lands on its last entry, the token. Interfaces and class
// each state it, since an override does not inherit default arguments.
#define API_ASYNC_FORMS(ending, Name, Answer, ...)                                                                     \
    virtual Engine::Task<PlainResult<Answer>> Name##Async(API_PARAMETERS_AND_TOKEN(__VA_ARGS__) = {}) ending;          \
    virtual Engine::Task<FullResult<Answer>> Name##WithHttpInfoAsync(API_PARAMETERS_AND_TOKEN(__VA_ARGS__) = {}) ending;

// Drops Method and Path, which a signature does not need; what remains in __VA_ARGS__ is the
// answer type followed by the parameters.
#define API_SYNC_INTERFACE(Name, Method, Path, ...) API_SYNC_FORMS(= 0, Name, __VA_ARGS__)
#define API_ASYNC_INTERFACE(Name, Method, Path, ...) API_ASYNC_FORMS(= 0, Name, __VA_ARGS__)
#define API_OVERRIDES(Name, Method, Path, ...)                                                                         \
    API_SYNC_FORMS(override, Name, __VA_ARGS__) API_ASYNC_FORMS(override, Name, __VA_ARGS__)

// Declares the class Api, with the constructors of ApiBase, and its interfaces IApiSync, IApiAsync and IApi.
#define API_CLASS(Api, ROWS)                                                                                           \
    struct I##Api##Sync : virtual IApiAccessor                                                                         \
    {                                                                                                                  \
        ROWS(API_SYNC_INTERFACE)                                                                                       \
    };                                                                                                                 \
    struct I##Api##Async : virtual IApiAccessor                                                                        \
    {                                                                                                                  \
        ROWS(API_ASYNC_INTERFACE)                                                                                      \
    };                                                                                                                 \
    struct I##Api : I##Api##Sync, I##Api##Async                                                                        \
    {                                                                                                                  \
    };                                                                                                                 \
    class Api : public I##Api, public ApiBase                                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        using ApiBase::ApiBase;                                                                                        \
        ROWS(API_OVERRIDES)                                                                                            \
                                                                                                                       \
    private:                                                                                                           \
        std::string_view ClassName() const override                                                                    \
        {                                                                                                              \
            return #Api;                                                                                               \
        }                                                                                                              \
    }
