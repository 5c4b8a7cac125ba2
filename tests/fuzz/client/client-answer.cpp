// Whatever a server answers to one of the client's operations: the first byte picks the operation, the second how it
// is called (blocking, as a task with HTTP info, or as a task with the data alone), and the rest are the answers (see
// ScriptedAnswers.h). They reach the API classes through the client's own road from the exchange on. Each call must
// end in a typed result or, for a status of 400 or more, in the ApiException that names the operation. A body that
// decodes must write back and decode to the same record; one that does not must say why. The same answer is also read
// as a download, which must stay inside the temporary folder. client-answer.dict holds the format's words.
#include "backend-client/api/Apis.h"
#include "backend-client/client/ApiClient.h"
#include "backend-client/client/ApiException.h"
#include "backend-client/client/ClientUtils.h"
#include "tests/engine/async/Finish.h"
#include "tests/fuzz/client/ScriptedAnswers.h"
#include "tests/fuzz/ScratchFolder.h"

#include <filesystem>
#include <unistd.h>

using namespace WebClient;

namespace
{

struct Client
{
    Client()
    {
        Downloads = Folder.Path.string() + "/";
        Settings->BasePath = "http://server.invalid";
        Settings->SetTempFolderPath(Downloads);
        Codec.emplace(Settings);
        for (IApiAccessor* api : std::initializer_list<IApiAccessor*>{&Profiles, &Accounts, &Data, &Meta, &Migration})
        {
            auto& base = dynamic_cast<ApiBase&>(*api);
            std::dynamic_pointer_cast<ApiClient>(base.Client)->Exchange = FuzzClient::Script::Exchange;
            std::dynamic_pointer_cast<ApiClient>(base.AsynchronousClient)->Exchange = FuzzClient::Script::Exchange;
        }
    }

    const Fuzz::ScratchFolder Folder{"ionweave-fuzz-client-answer"};
    std::shared_ptr<Configuration> Settings = std::make_shared<Configuration>();
    std::string Downloads;
    std::optional<CustomJsonCodec> Codec;
    UserProfileApi Profiles{Settings};
    AccountApi Accounts{Settings};
    DataApi Data{Settings};
    MetaApi Meta{Settings};
    MigrationApi Migration{Settings};
};

Client& TheClient()
{
    static Client client;
    return client;
}

// A parameter that lets the request go out: text where a path wants some, a record where a body goes.
template <class T>
T Argument()
{
    if constexpr (std::is_same_v<T, Text>)
        return "x";
    else if constexpr (std::is_enum_v<T>)
        return static_cast<T>(1);
    else if constexpr (requires { typename T::element_type; })
        return T(typename T::element_type());
    else
        return T();
}

template <class T>
std::string Written(const T& value)
{
    return TheClient().Codec->Serialize(value);
}

template <class T>
Nullable<T> ReadBack(const std::string& json)
{
    return TheClient().Codec->Deserialize<T>({.StatusCode = 200, .Content = json});
}

// What decodes writes back, and that reads to the same value and the same text.
template <class T>
void RequireRoundTrip(const T& value)
{
    const std::string json = Written(value);
    const Nullable<T> again = ReadBack<T>(json);
    REQUIRE(again != nullptr);
    REQUIRE(Written(*again) == json);
    if constexpr (requires { value.Equals(value); })
    {
        REQUIRE(again->Equals(value));
        const Nullable<T> indented = ReadBack<T>(value.ToJson());
        REQUIRE(indented && indented->Equals(value));
    }
}

// The decoding, once more without the client around it, which would take any failure for a bad body.
template <class T>
void RequireClearDecoding(const HttpResponse& answer, const Text& errorText, bool plain)
{
    try
    {
        AnswerType::Of<T>().Decode(*TheClient().Codec, answer);
        REQUIRE(plain || !errorText);
    }
    catch (const ApiException& refusal)
    {
        REQUIRE(refusal.ErrorCode == 500 && *refusal.what() != 0);
        REQUIRE(plain || errorText == refusal.what());
    }
}

void RequireDownloadStaysInItsFolder(const HttpResponse& answer)
{
    const std::string& folder = TheClient().Downloads;
    try
    {
        const Nullable<Stream> download = TheClient().Codec->Deserialize<Stream>(answer);
        if (!download->File.empty())
        {
            REQUIRE(download->File.parent_path().string() + "/" == folder);
            REQUIRE(ClientUtils::ReadAsBytes(*download).size() == answer.Content.size());
        }
    }
    catch (const ApiException& refusal)
    {
        REQUIRE(refusal.ErrorCode == 500 && *refusal.what() != 0);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove(entry.path());
}

// A plain form hands on only the data, so only that is judged.
template <class T>
void Judge(const std::string& name, bool plain, const std::function<ApiResponse<T>()>& call)
{
    using FuzzClient::Script;
    try
    {
        const ApiResponse<T> response = call();
        REQUIRE(Script::Requests.size() == 1);
        const HttpResponse answer = FuzzClient::ReadAnswer(Script::Answers.front());
        if (!plain)
        {
            REQUIRE(response.StatusCode == answer.StatusCode && response.StatusCode < 400);
            REQUIRE(response.RawContent == answer.Content);
            REQUIRE(response.Cookies->size() == answer.Cookies.size());
            if (answer.StatusCode == 0)
                REQUIRE(response.ErrorText == answer.ErrorMessage && !response.Data);
        }
        if (answer.StatusCode != 0)
        {
            RequireClearDecoding<T>(answer, response.ErrorText, plain);
            RequireDownloadStaysInItsFolder(answer);
        }
        if constexpr (std::is_same_v<T, std::string>)
            REQUIRE(!response.Data || *response.Data == answer.Content);
        else if (response.Data)
            RequireRoundTrip(*response.Data);
    }
    catch (const ApiException& refusal)
    {
        REQUIRE(Script::Requests.size() == 1);
        const HttpResponse answer = FuzzClient::ReadAnswer(Script::Answers.front());
        REQUIRE(refusal.ErrorCode >= 400 && refusal.ErrorCode == answer.StatusCode);
        REQUIRE(std::string_view(refusal.what()).starts_with("Error calling " + name + ": "));
        REQUIRE(refusal.Headers.has_value() && refusal.ErrorContent == answer.Content);
    }
}

template <class T>
ApiResponse<T> Plain(const Engine::Task<Nullable<T>>& data)
{
    return ApiResponse<T>(0, Finish(data));
}

template <class T>
ApiResponse<T> Plain(const Engine::Task<>& nothing)
{
    Finish(nothing);
    return ApiResponse<T>(0, Nullable<T>());
}

enum class Form
{
    Blocking,
    Task,
    DataTask
};

using Call = void (*)(Form);

#define ARGUMENT(Type, name) Argument<Type>()
#define ARGUMENT_LIST(Type, name, ...) ARGUMENT(Type, name) __VA_OPT__(, ARGUMENT(__VA_ARGS__))
#define ARGUMENTS(...) __VA_OPT__(ARGUMENT_LIST(__VA_ARGS__))
#define OPERATION(api, Name, Method, Path, Answer, ...)                                                                \
    [](Form form) {                                                                                                    \
        using T = DecodedAs<Answer>;                                                                                   \
        auto& apis = TheClient().api;                                                                                  \
        Judge<T>(#Name, form == Form::DataTask, [&]() -> ApiResponse<T> {                                              \
            if (form == Form::Blocking)                                                                                \
                return apis.Name##WithHttpInfo(ARGUMENTS(__VA_ARGS__));                                                \
            if (form == Form::Task)                                                                                    \
                return Finish(apis.Name##WithHttpInfoAsync(ARGUMENTS(__VA_ARGS__)));                                   \
            return Plain<T>(apis.Name##Async(ARGUMENTS(__VA_ARGS__)));                                                 \
        });                                                                                                            \
    },
#define PROFILE_OPERATION(...) OPERATION(Profiles, __VA_ARGS__)
#define ACCOUNT_OPERATION(...) OPERATION(Accounts, __VA_ARGS__)
#define DATA_OPERATION(...) OPERATION(Data, __VA_ARGS__)
#define META_OPERATION(...) OPERATION(Meta, __VA_ARGS__)
#define MIGRATION_OPERATION(...) OPERATION(Migration, __VA_ARGS__)

const Call Calls[] = {USER_PROFILE_ENDPOINTS(PROFILE_OPERATION) ACCOUNT_ENDPOINTS(ACCOUNT_OPERATION) DATA_ENDPOINTS(
    DATA_OPERATION) META_ENDPOINTS(META_OPERATION) MIGRATION_ENDPOINTS(MIGRATION_OPERATION)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    TheClient();
    const Call call = Calls[data[0] % std::size(Calls)];
    const auto form = static_cast<Form>(data[1] % 3);
    FuzzClient::Script::Start({reinterpret_cast<const char*>(data) + 2, size - 2});
    call(form);
    return 0;
}
