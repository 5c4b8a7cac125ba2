// Whatever a server answers to the calls through which the game keeps its session: the renewal of an expired token,
// the sign-in, the start of a session and the unlinking of a sign-in service. The first byte picks the call, the
// second whether the player starts signed in, as a guest or not at all, and whether the call is a task; the rest are
// the answers (see ScriptedAnswers.h). The game's own connection makes the calls, through its retry rule and error
// factory, and its session takes the answers in. A call must end in an answer or in one of the failures that the
// connection and the session document. What the session holds afterwards must be what its store holds, must read
// back as the same, and must never be lost over an answer that says nothing about it.
#include "app/CriticalException.h"
#include "app/desktop/ProtectedStore.h"
#include "app/Environment.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "app/session/ServerTimeService.h"
#include "backend-client/client/ApiClient.h"
#include "engine/scene/Frame.h"
#include "tests/engine/async/Finish.h"
#include "tests/fuzz/client/ScriptedAnswers.h"
#include "tests/fuzz/ScratchFolder.h"
#include "utility/json/Json.h"

#include <filesystem>
#include <unistd.h>

using namespace WebClient;
using namespace Game;
using FuzzClient::Script;

namespace
{
const std::string SessionKey = "LoginDataKey";

AuthenticationResponse HeldSession(bool guest)
{
    UserAccountData account{.Id = "player-1", .UserName = "Pilot", .IsGuest = guest};
    return {.Account = std::move(account), .JwToken = "old.jw.token", .RefreshToken = "old-refresh"};
}

struct Connection
{
    const Fuzz::ScratchFolder Folder{"ionweave-fuzz-session-answer"};

    Connection()
    {
        Environment::Current().DataFolder = Folder.Path;
        Net::SetInstance(std::make_unique<Net>());
        Net::Instance().Configure(std::make_shared<RuntimeLoginManager>(), "http://server.invalid", {});
        for (IApiAccessor* api : std::initializer_list<IApiAccessor*>{
                 Net::Instance().AccountApi.get(), Net::Instance().UserProfileApi.get(), Net::Instance().DataApi.get()})
        {
            auto& base = dynamic_cast<ApiBase&>(*api);
            std::dynamic_pointer_cast<ApiClient>(base.Client)->Exchange = Script::Exchange;
            std::dynamic_pointer_cast<ApiClient>(base.AsynchronousClient)->Exchange = Script::Exchange;
        }
    }

    std::filesystem::path Sessions() const { return Environment::Current().DataFolder / "sessions"; }
    ProtectedStore Store() const { return ProtectedStore(Sessions() / "own"); }
};

Connection& TheConnection()
{
    static Connection connection;
    return connection;
}

// What the session holds is what its store holds, and that reads back as the same.
void RequireSessionKept()
{
    const std::optional<std::string> stored = TheConnection().Store().Read(SessionKey);
    REQUIRE(stored.has_value() == Login::LoggedIn());
    if (stored)
        REQUIRE(Utility::FromJson<AuthenticationResponse>(*stored, Utility::Dialect::Wire).Equals(*Login::LoginData));
}

std::optional<AuthenticationResponse> Held()
{
    return Login::LoggedIn() ? std::optional(*Login::LoginData) : std::nullopt;
}

// The failures that the connection documents: no answer at all, or a refusal of the token that a new one did not
// cure, each inside a critical failure.
bool IsConnectionFailure(const CriticalException& failure)
{
    if (!failure.InnerException())
        return false;
    try
    {
        std::rethrow_exception(failure.InnerException());
    }
    catch (const ConnectionException&)
    {
        return true;
    }
    catch (const UnauthorizedAccessException&)
    {
        return true;
    }
    catch (...)
    {
        return false;
    }
}

template <class Answer>
Nullable<Answer> Call(bool task, Nullable<Answer> (UserProfileApi::*blocking)(),
                      Engine::Task<Nullable<Answer>> (UserProfileApi::*asynchronous)(Engine::CancellationToken))
{
    UserProfileApi& api = *Net::Instance().UserProfileApi;
    return task ? Finish((api.*asynchronous)({})) : (api.*blocking)();
}

// As the game takes in a session that has started.
void StartSession(bool task)
{
    const auto answer = Readable(Call(task, &UserProfileApi::ApiUserProfileStartSessionPost,
                                      &UserProfileApi::ApiUserProfileStartSessionPostAsync));
    if (!answer->Succeeded || !Login::LoggedIn())
        return;
    const StartSessionResponse& session = *answer->Data;
    Login::LoginData->Account = session.Account;
    Login::SetLoginData(Login::LoginData);
    ServerTimeService::Init(session.ServerTime);
}

// Set when the call's own answer became the session, as a sign-in's does, over whatever a renewal before it left.
bool SessionFromAnswer = false;

// As the game takes in a sign-in.
void SignInAsGuest(bool task)
{
    AccountApi& api = *Net::Instance().AccountApi;
    const auto answer =
        Readable(task ? Finish(api.ApiAccountAuthenticateGuestPostAsync()) : api.ApiAccountAuthenticateGuestPost());
    if (answer->Succeeded)
    {
        Login::SetLoginData(answer->Data);
        SessionFromAnswer = true;
        REQUIRE(Login::LoginData->JwToken == answer->Data->JwToken);
    }
}

void Unlink(bool)
{
    if (Login::LoggedIn())
        Finish(Login::UnlinkExternalAsync(ExternalPlatform::Apple));
}

using Scenario = void (*)(bool task);
const Scenario Scenarios[] = {StartSession, SignInAsGuest, Unlink};

// A renewal that the server answered with new tokens puts them into the session and into the repeated request. One
// that it refused ends the session, a guest's excepted, and the request goes out once more as it was.
void RequireRenewalTaken(const std::optional<AuthenticationResponse>& before)
{
    if (Script::Requests.size() < 3 || !before)
        return;
    const auto renewal = CustomJsonCodec(Net::Instance().Configuration)
                             .Deserialize<RefreshTokenResponseResponse>(FuzzClient::ReadAnswer(Script::Answers[1]));
    REQUIRE(renewal);
    if (!renewal->Succeeded)
    {
        REQUIRE(Script::Requests[2].Headers == Script::Requests[0].Headers);
        REQUIRE(SessionFromAnswer || Login::LoggedIn() == before->Account->IsGuest);
        return;
    }
    REQUIRE(renewal->Data);
    if (!SessionFromAnswer)
    {
        REQUIRE(Login::LoggedIn());
        REQUIRE(Login::LoginData->JwToken == renewal->Data->JwToken);
        REQUIRE(Login::LoginData->RefreshToken == renewal->Data->RefreshToken);
    }
    const auto authorization = FindHeader(Script::Requests[2].Headers, "Authorization");
    REQUIRE(authorization && authorization->Value == "Bearer " + renewal->Data->JwToken.value_or(""));
}

// An answer that says nothing about the session leaves it as it was.
void RequireSessionUntouched(const std::optional<AuthenticationResponse>& before)
{
    if (before && !SessionFromAnswer && Script::Requests.size() == 2)
        REQUIRE(Login::LoggedIn() && Login::LoginData->JwToken == before->JwToken);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const Connection& connection = TheConnection();
    const bool signedIn = data[1] % 3 != 0;
    const bool task = data[1] & 4;
    Login::Reset();
    SessionFromAnswer = false;
    std::filesystem::remove_all(connection.Sessions());
    if (signedIn)
        Login::SetLoginData(HeldSession(data[1] % 3 == 2));
    const std::optional<AuthenticationResponse> before = Held();

    Script::Start({reinterpret_cast<const char*>(data) + 2, size - 2});
    try
    {
        Scenarios[data[0] % std::size(Scenarios)](task);
    }
    catch (const CriticalException& failure)
    {
        failure.SetHandled();
        REQUIRE(IsConnectionFailure(failure) || std::string_view(failure.what()).starts_with("Failed to unlink: "));
    }
    catch (const Utility::Exception& failure)
    {
        REQUIRE(std::string_view(failure.what()) == "The server's answer cannot be read");
    }
    RequireSessionKept();
    RequireRenewalTaken(before);
    RequireSessionUntouched(before);

    CriticalException::ForgetEarlierFailures();
    Engine::Frame::Run(0);
    return 0;
}
