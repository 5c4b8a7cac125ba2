/*
 * Plays scripted HTTP answers to a Net whose session lives in memory, then checks which exception
 * reaches the caller, how many requests went out and whether the session survived. The path under
 * test is a call refused with 401, the renewal that Net then asks for, and the choice between
 * keeping the session and logging it out. Other tests set the session directly and look at how
 * tokens pass between it and the APIs, without a server. The clock tests work on state that
 * outlives a single test, so they end with ServerTimeService::Reset().
 */
#include "app/CriticalException.h"
#include "app/session/Net.h"
#include "app/session/ServerTimeService.h"
#include "tests/backend-client/ScriptedServer.h"
#include "tests/engine/async/Finish.h"

#include <gmock/gmock.h>

namespace Game
{
using namespace WebClient;
using testing::HasSubstr;

namespace
{
// Stands in for the stored login. Net reaches its tokens only through LoginData(), so writing a
// token works only because the Nullable returned here shares its object with Data.
struct SessionInMemory : ILoginManager
{
    Nullable<AuthenticationResponse> LoginData() const override { return Data; }
    // No renewal scripted here succeeds in full, so new tokens handed to the session are
    // themselves a failure of the test.
    void RefreshToken(const RefreshTokenResponse&) override { FAIL(); }
    void LogOut(bool) override { Data = nullptr; }

    Nullable<AuthenticationResponse> Data = AuthenticationResponse{.JwToken = "old", .RefreshToken = "key"};
};
}

TEST(Net, EndsTheSessionOnlyWhenTheServerItselfRefusesToRenewIt)
{
    const std::string expired = ScriptedServer::Answer(401, "");
    struct Case
    {
        // The second scripted answer, given to the renewal that follows the first 401.
        std::string ToTheRefresh;
        std::string Failure;
        bool StaysSignedIn;
        // Two are the refused call and the renewal; a third means that another request followed
        // the renewal.
        std::size_t Requests;
    };
    // Only a readable "succeeded": false ends the session. A gateway error, a success without
    // data, a success with a jwToken but no refresh token, and even a 401 to the renewal itself
    // leave the player signed in, so that a passing fault costs nobody the login.
    const Case cases[] = {
        {ScriptedServer::Answer(502, "<h1>Bad gateway</h1>", ""), "Can't connect to server: HTTP 502", true, 2},
        {ScriptedServer::Answer(200, R"({"succeeded": true})"), "Can't connect to server: HTTP 200", true, 2},
        {ScriptedServer::Answer(200, R"({"succeeded": true, "data": {"jwToken": "new"}})"),
         "Can't connect to server: HTTP 200", true, 2},
        {ScriptedServer::Answer(401, R"({"message": "Go away"})"), "Go away", true, 2},
        {ScriptedServer::Answer(200, R"({"succeeded": false})"), "Unauthorized", false, 3},
    };
    for (const Case& test : cases)
    {
        // The third answer is used only in the last case, where it refuses once more; without it
        // that request would have nothing scripted to meet.
        const ScriptedServer server({expired, test.ToTheRefresh, expired});
        Net net;
        net.Configure(std::make_shared<SessionInMemory>(), server.Url(), {});

        EXPECT_THAT([&] { net.UserProfileApi->ApiUserProfileStartSessionPost(); },
                    testing::ThrowsMessage<CriticalException>(test.Failure));
        EXPECT_EQ(net.HaveToken(), test.StaysSignedIn);
        EXPECT_EQ(server.Requests().size(), test.Requests);
        // Holds for the third request too: it still carries the old token, although the session
        // has been logged out by then.
        EXPECT_THAT(server.Requests().back(), HasSubstr("Authorization: Bearer old\r\n"));
    }
}

// Without a session there is no token to renew: the refusal goes straight to the caller.
TEST(Net, ARefusalWithoutASessionIsFinalAtOnce)
{
    const ScriptedServer server({ScriptedServer::Answer(401, "")});
    Net net;
    const auto signedOut = std::make_shared<SessionInMemory>();
    signedOut->Data = nullptr;
    net.Configure(signedOut, server.Url(), {});
    try
    {
        net.UserProfileApi->ApiUserProfileStartSessionPost();
        ADD_FAILURE() << "no refusal";
    }
    catch (const CriticalException& failure)
    {
        failure.SetHandled();
        // The critical exception wraps the original one, so the kind of refusal can still be told
        // from InnerException().
        EXPECT_THROW(std::rethrow_exception(failure.InnerException()), UnauthorizedAccessException);
    }
    ASSERT_EQ(server.Requests().size(), 1u);
    // The match spans neighbouring header lines, so it fixes their order as well, and shows that
    // the Authorization header is sent with an empty token rather than left out.
    EXPECT_THAT(server.Requests().front(), HasSubstr("\r\nNo-Chunk:\r\nAccept: application/json\r\n"
                                                     "Authorization: Bearer \r\n"));
}

// A restart makes a new connection while a request of the old one is still out. Its answer then finds no session to
// renew, and ends as it came.
TEST(Net, AnAnswerThatComesAfterItsConnectionIsGoneRenewsNothing)
{
    const ScriptedServer server({ScriptedServer::Answer(401, R"({"message": "Expired"})")});
    auto net = std::make_unique<Net>();
    net->Configure(std::make_shared<SessionInMemory>(), server.Url(), {});
    const auto task = net->UserProfileApi->ApiUserProfileGetTutorialDataGetAsync();
    // The request is already under way and its task outlives the Net, so whatever handles the 401
    // must not rely on the Net still being there.
    net.reset();
    try
    {
        Engine::Finish(task);
        ADD_FAILURE() << "no refusal";
    }
    catch (const CriticalException& failure)
    {
        failure.SetHandled();
        EXPECT_STREQ(failure.what(), "Expired");
    }
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(Net, WritesItsTokensIntoTheSessionsLoginData)
{
    Net net;
    const auto session = std::make_shared<SessionInMemory>();
    net.LoginManager = session;
    net.SetJWTToken("new");
    net.SetRefreshToken("other");
    EXPECT_EQ(session->Data->JwToken, "new");
    EXPECT_EQ(session->Data->RefreshToken, "other");
    EXPECT_EQ(net.JWTToken(), "new");

    // Without a session a written token is dropped quietly, and reading gives nullopt, not an
    // empty string.
    session->Data = nullptr;
    net.SetJWTToken("lost");
    EXPECT_FALSE(net.HaveToken());
    EXPECT_EQ(net.JWTToken(), std::nullopt);
}

TEST(Net, GivesEveryApiTheTokenOfTheSessionOnceItKnowsTheSession)
{
    struct Case
    {
        std::shared_ptr<SessionInMemory> Session;
        Text Header;
    };
    const auto signedOut = std::make_shared<SessionInMemory>();
    signedOut->Data = nullptr;
    // With no login manager, UpdateTokens() leaves the key set earlier; a manager without login
    // data empties it; one with data puts its token in.
    const Case cases[] = {
        {nullptr, "Bearer earlier"},
        {signedOut, "Bearer "},
        {std::make_shared<SessionInMemory>(), "Bearer old"},
    };
    for (const Case& test : cases)
    {
        Net net;
        net.Configuration->AddApiKeyPrefix("Authorization", "Bearer");
        const auto accounts = net.RegisterClient(std::make_shared<AccountApi>(net.Configuration));
        accounts->Configuration()->ApiKey().Set("Authorization", "earlier");
        net.LoginManager = test.Session;

        net.UpdateTokens();
        EXPECT_EQ(accounts->Configuration()->GetApiKeyWithPrefix("Authorization"), test.Header);
    }
}

TEST(Net, AnAnswerThatTheServerWouldNotGiveCannotBeRead)
{
    // An error page, a 200 that is not JSON, and a success whose data is null: Readable() must
    // turn all three into the same message.
    const std::string strangers[] = {
        ScriptedServer::Answer(500, "<h1>Internal error</h1>", "Content-Type: text/html\r\n"),
        ScriptedServer::Answer(200, "Welcome to the proxy"),
        ScriptedServer::Answer(200, R"({"succeeded": true, "data": null})"),
    };
    for (const std::string& answer : strangers)
    {
        const ScriptedServer server({answer});
        Net net;
        net.Configure(std::make_shared<SessionInMemory>(), server.Url(), {});
        EXPECT_THAT([&] { Readable(net.AccountApi->ApiAccountLinkExternalPost(ExternalAuthenticationRequest())); },
                    testing::ThrowsMessage<Utility::Exception>("The server's answer cannot be read"))
            << answer;
    }

    // A refusal has no data, and says why itself.
    const ScriptedServer server({ScriptedServer::Answer(200, R"({"succeeded": false, "message": "Not today"})")});
    Net net;
    net.Configure(std::make_shared<SessionInMemory>(), server.Url(), {});
    EXPECT_EQ(Readable(net.AccountApi->ApiAccountLinkExternalPost(ExternalAuthenticationRequest()))->Message,
              "Not today");
}

TEST(ServerTimeService, FollowsTheServerFromTheFirstAnswerAndIsInstalledOnlyThen)
{
    using Utility::DateTime;
    using Utility::TimeSpan;
    // The clock is read anew for each side of a comparison, so a minute's slack is allowed; the
    // offsets tested are whole hours.
    const auto near = [](DateTime a, DateTime b) { return std::abs((a - b).TotalSeconds()) < 60; };

    ServerTimeService::Init(DateTime::UtcNow() + TimeSpan::FromHours(5));
    EXPECT_TRUE(near(GameEngine::DateTimeService::GetDateTime(), DateTime::UtcNow() + TimeSpan::FromHours(5)));

    // A later answer only moves the difference; whatever clock the rules have since been given stays.
    const DateTime fixed = DateTime::UnixEpoch();
    GameEngine::DateTimeService::SetImplementation([fixed] { return fixed; });
    ServerTimeService::Init(DateTime::UtcNow() - TimeSpan::FromHours(2));
    EXPECT_EQ(GameEngine::DateTimeService::GetDateTime(), fixed);
    EXPECT_TRUE(near(ServerTimeService::ServerTime(), DateTime::UtcNow() - TimeSpan::FromHours(2)));
    ServerTimeService::Reset();
    EXPECT_TRUE(near(GameEngine::DateTimeService::GetDateTime(), DateTime::UtcNow()));
}

TEST(ServerTimeService, EachSessionStartMovesTheGamesClockToTheServersTime)
{
    // Static, so that the lambda can use it without a capture. With the device's clock frozen at
    // 12:00:00 the results can be compared exactly: 90 gives 12:01:30 and -30 gives 11:59:30.
    static const Utility::DateTime device(2026, 3, 1, 12);
    Utility::DateTime::SetDeviceClock([] { return device; });
    for (const double ahead : {90.0, -30.0})
    {
        ServerTimeService::Init(device.AddSeconds(ahead));
        EXPECT_EQ(GameEngine::DateTimeService::GetDateTime(), device.AddSeconds(ahead)) << ahead;
    }
    // Gives the device its real clock back, which later tests would otherwise find frozen.
    Utility::DateTime::SetDeviceClock(nullptr);
    ServerTimeService::Reset();
}

TEST(Net, AServerClockACenturyAwayCannotBeRead)
{
    using Utility::DateTime;
    const DateTime now = DateTime::UtcNow();
    ServerTimeService::Init(now + Utility::TimeSpan::FromHours(1));
    // 36600 days are a little over 100 years, just past the limit, while the other two are the
    // ends of the range.
    for (const DateTime wrong : {DateTime::MaxValue(), DateTime::MinValue(), now - Utility::TimeSpan::FromDays(36600)})
        EXPECT_THAT([&] { ServerTimeService::Init(wrong); },
                    testing::ThrowsMessage<Utility::Exception>("The server's answer cannot be read"))
            << wrong.ToIsoText();

    // The refused times must not have touched the hour set before them; 0.01 hours allow 36
    // seconds for the test to run.
    const double hoursAhead = (GameEngine::DateTimeService::GetDateTime() - DateTime::UtcNow()).TotalHours();
    EXPECT_NEAR(hoursAhead, 1, 0.01) << "the clock of the last readable answer stays";
    ServerTimeService::Reset();
}
}
