/*
 * Drives the generated API classes and the ApiClient beneath them over real loopback connections
 * and compares the raw requests that arrive, as well as the decoded answers. A test scripts a
 * ScriptedServer with answers, which go out in order with the last one repeating, points a
 * Configuration at it, makes its calls, and then reads the requests back. Synchronous calls return
 * their result directly, while asynchronous ones return a task that Finish sees through to its
 * result or exception. The server has to exist before the settings, because they take its address.
 * Further down, a fixture adds retry policies that fetch a new token after a 401 and rewrite the
 * waiting request. One test needs no server and decodes an answer built by hand.
 */
#include "backend-client/api/Apis.h"
#include "backend-client/client/ApiClient.h"
#include "backend-client/client/ApiException.h"
#include "backend-client/client/ClientUtils.h"
#include "engine/scene/Frame.h"
#include "tests/backend-client/ScriptedServer.h"
#include "tests/engine/async/Finish.h"

#include <fcntl.h>

#include <cstdio>
#include <fstream>
#include <set>

using namespace WebClient;
using Engine::Task;
using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;

namespace
{
// The member "unknown" has no counterpart in the response type. The first test expects equality
// with GenericGameplayResponse("x", true), so decoding has to pass over members it does not know.
const std::string Fine = ScriptedServer::Answer(200, R"({"data":"x","succeeded":true,"unknown":[1]})");
const std::string Unauthorized = ScriptedServer::Answer(401, "{}");
// Scripted as an answer, this leaves the call waiting, which the timeout and cancellation tests
// rely on.
const std::string Silence;

// Gives a new Configuration at each call, so a test can change one without touching the settings
// of another API object.
std::shared_ptr<Configuration> SettingsFor(const ScriptedServer& server)
{
    const auto configuration = std::make_shared<Configuration>();
    configuration->BasePath = server.Url();
    // Only the prefix is set here, not a key. Until a test adds one, requests carry
    // "Authorization: Bearer " with nothing after the space.
    configuration->AddApiKeyPrefix("Authorization", "Bearer");
    // A default header with an empty value still goes out, as the bare line "No-Chunk:", and the
    // expected requests below count on it.
    configuration->DefaultHeaders().Set("No-Chunk", "");
    return configuration;
}

// A folder that lives as long as this object. Declare it before the servers and settings that use
// its files: locals are destroyed in reverse order, so the folder then goes last.
struct TemporaryFolder
{
    // mkdtemp overwrites the six X in place, so Path holds the real name afterwards. The member
    // initializer has already run by the time this body starts, although Path is declared further
    // down.
    TemporaryFolder() { mkdtemp(Path.data()); }
    ~TemporaryFolder() { std::filesystem::remove_all(Path); }

    std::string Path = testing::TempDir() + "ionweave-client-XXXXXX";
};

// The game's rule: a 401 buys a new token, and the request goes out once more with it.
class Refreshing : public testing::Test
{
protected:
    // Starts a server with these answers and an Api bound to it. The server comes first because
    // the Api takes its address at construction. Calling this again replaces both, so the recorded
    // requests start from nothing and the new Api carries no rewritten state over.
    void Connect(std::vector<std::string> answers)
    {
        Server.emplace(std::move(answers));
        Api.emplace(SettingsFor(*Server));
        // Only the status decides. The 1 passed beside it to both policies allows a single repeat,
        // so a second 401 goes to the caller.
        const auto expired = [](const HttpResponse& response) { return response.StatusCode == 401; };
        // The refresh runs through the same Api that carries this policy. A 401 to the refresh
        // itself must not start another refresh, or the two would call each other without end; the
        // test of the refused refresh counts requests to hold this.
        Api->SetRetryPolicy(std::make_shared<RetryPolicy>(expired, 1, [this](auto&, const PolicyContext& context) {
            Rewrite(context, *Api->ApiAccountRefreshTokenPost(RefreshTokenRequest("r")));
        }));
        // This lambda is no coroutine; it only hands the context on to RefreshAsync. Its capture
        // therefore need not outlive the first suspension of the refresh.
        Api->SetAsyncRetryPolicy(std::make_shared<AsyncRetryPolicy>(
            expired, 1, [this](auto&, const PolicyContext& context) { return RefreshAsync(context); }));
    }

    // Takes the context by value on purpose. A coroutine keeps its by-value parameters in its own
    // frame, while a reference could dangle once the co_await has suspended and the caller has
    // gone on.
    Task<> RefreshAsync(PolicyContext context)
    {
        Rewrite(context, *co_await Api->ApiAccountRefreshTokenPostAsync(RefreshTokenRequest("r")));
    }

    // Changes the waiting request in place: "req" holds a shared pointer to it, so the repeat goes
    // out with the new header. The answer must carry both Data and JwToken, since both are
    // dereferenced here.
    static void Rewrite(const PolicyContext& context, const RefreshTokenResponseResponse& answer)
    {
        const auto request = std::any_cast<std::shared_ptr<HttpRequest>>(context.at("req"));
        // The header must be replaced, not added, as the request already has an Authorization line
        // from its first sending. The prefix is written out because the request was built earlier:
        // the token "new" becomes "Bearer new".
        request->ReplaceHeader("Authorization", "Bearer " + *answer.Data->JwToken);
    }

    const std::string NewToken = ScriptedServer::Answer(200, R"({"data":{"jwToken":"new"},"succeeded":true})");
    // Declared before Api so that it is destroyed after it. Both are optional because each test
    // supplies its answers only when it calls Connect.
    std::optional<ScriptedServer> Server;
    std::optional<AccountApi> Api;
};
}

// The four forms are the plain call, the one with HTTP details, and the asynchronous version of
// each. All must produce one identical request, and the exception factory must hear the same
// operation name without the suffixes of the form.
TEST(Exchange, AllFourFormsSendTheSameBytesAndNameTheSameOperation)
{
    // A proxy in the environment that would swallow every request, left as it was for the tests after this one.
    const char* const before = getenv("http_proxy");
    // A shared_ptr built from nullptr and a deleter still runs that deleter, so the variable is
    // restored at the end of the scope, even when an ASSERT returns early. The old value is copied
    // into a string because setenv may invalidate the pointer that getenv gave. If there was no
    // value before, the variable is removed, not set to empty text.
    const std::shared_ptr<void> restore(nullptr,
                                        [kept = before ? std::optional<std::string>(before) : std::nullopt](void*) {
                                            kept ? setenv("http_proxy", kept->c_str(), true) : unsetenv("http_proxy");
                                        });
    // Nothing is expected to listen on port 1, so a call that went by this proxy would fail. It
    // has to be set before the first call is made.
    setenv("http_proxy", "http://127.0.0.1:1", true);
    const ScriptedServer server({Fine});
    UserProfileApi api(SettingsFor(server));
    api.Configuration()->ApiKey().Set("Authorization", "token");
    std::vector<std::string> names;
    // The factory is asked about successful answers too, once for each call. Returning nullptr
    // means that there is nothing to throw.
    api.SetExceptionFactory([&](const std::string& name, const IApiResponse&) {
        names.push_back(name);
        return nullptr;
    });

    const BuildItemCommand command("laser");
    EXPECT_EQ(*api.ApiUserProfileBuildItemPost(command), GenericGameplayResponse("x", true));
    const auto response = api.ApiUserProfileBuildItemPostWithHttpInfo(command);
    EXPECT_EQ(response.ErrorText, std::nullopt);
    // The raw text keeps what decoding passes over, here the member "unknown".
    EXPECT_EQ(response.RawContent, R"({"data":"x","succeeded":true,"unknown":[1]})");
    EXPECT_THAT(response.Cookies, testing::Optional(testing::IsEmpty())) << "an answer without cookies has none";
    ASSERT_TRUE(response.Headers);
    EXPECT_THAT((*response.Headers)["Content-Type"], ElementsAre("application/json; charset=utf-8"));
    EXPECT_EQ(Finish(api.ApiUserProfileBuildItemPostAsync(command))->Data, "x");
    EXPECT_EQ(Finish(api.ApiUserProfileBuildItemPostWithHttpInfoAsync(command)).StatusCode, 200);

    // The whole request is compared byte for byte, so the order of the headers counts as well. The
    // length of 20 is that of {"itemGuid":"laser"}: ten characters for the quoted name, seven for
    // the quoted value, and the colon and two braces.
    const std::string expected = "POST /api/UserProfile/buildItem HTTP/1.1\r\nHost: " + server.Host() +
                                 "\r\nUser-Agent: Ionweave/1.0.0/cpp\r\nNo-Chunk:\r\nContent-Type: application/json\r\n"
                                 "Accept: application/json\r\nAuthorization: Bearer token\r\nContent-Length: 20\r\n\r\n"
                                 R"({"itemGuid":"laser"})";
    EXPECT_THAT(server.Requests(), AllOf(SizeIs(4), Each(expected)));
    EXPECT_THAT(names, AllOf(SizeIs(4), Each("ApiUserProfileBuildItemPost")));
}

// One server records the calls of several API objects, so the matchers at the end stand in the
// order of the calls. Adding or moving a call means moving its matcher too.
TEST(Exchange, ArgumentsGoIntoPathQueryOrBody)
{
    const ScriptedServer server({ScriptedServer::Answer(200, "{}")});
    UserProfileApi profile(SettingsFor(server));
    AccountApi account(SettingsFor(server));
    profile.ApiUserProfileLbOpenCrystalsIndexCrystalsPost(-2, 12345);
    // Two dots are sent as they are; the path is not folded up to its parent. The empty id in the
    // next call leaves the closing slash in place.
    profile.ApiUserProfileUserIdGet("..");
    profile.ApiUserProfileUserIdGet("");
    profile.RefreshExpiredShopGroup("");
    // The text is a quote, an a and a backslash. As a JSON string it gains outer quotes and
    // escapes, and goes out as "\"a\\".
    profile.ApiUserProfileSetTutorialDataPost(R"("a\)");
    // A null body sends no bytes, yet the request still names its Content-Type and gives a length
    // of 0.
    profile.ApiUserProfileStartLevelPost(nullptr);
    // The user id contains the text of the path's other placeholder. It must come out escaped, as
    // a%2F%7Brole%7D, with the role filled in only at its own place; otherwise Admin would turn up
    // inside the id.
    account.ApiAccountAddRoleUserIdRolePost("a/{role}", Roles::Admin);
    account.ApiAccountUnlinkExternalPost(LoginProviders::Apple);
    // Without a value the query is left off entirely, question mark included.
    account.ApiAccountUnlinkExternalPost(std::nullopt);
    MigrationApi(SettingsFor(server)).ApiMigrationUpdateProfilesPost();
    // An empty key without a prefix is no key.
    const auto keyless = std::make_shared<Configuration>();
    keyless->BasePath = server.Url();
    keyless->AddApiKey("Authorization", "");
    DataApi data(keyless);
    data.ApiDataGetDatabaseGet();
    // Members without a value are written as null, not left out, so the body lists all five.
    data.ApiDataGetLogsPost(GetLogsQuery());

    // Matches a request without a Content-Type. Calls without a body parameter must not name one,
    // whereas a null body still does.
    const auto untyped = Not(HasSubstr("Content-Type"));
    EXPECT_THAT(
        server.Requests(),
        ElementsAre(AllOf(StartsWith("POST /api/UserProfile/lbOpenCrystals/-2/12345 "), untyped),
                    AllOf(StartsWith("GET /api/UserProfile/.. "), HasSubstr("Authorization: Bearer \r\n"), untyped),
                    StartsWith("GET /api/UserProfile/ "),
                    AllOf(StartsWith("POST /api/UserProfile/refreshExpiredShopGroup/ "), untyped),
                    EndsWith("\r\n\r\n"
                             R"("\"a\\")"),
                    AllOf(Not(untyped), EndsWith("Content-Length: 0\r\n\r\n")),
                    StartsWith("POST /api/Account/addRole/a%2F%7Brole%7D/Admin "),
                    StartsWith("POST /api/Account/unlinkExternal?loginProvider=Apple "),
                    StartsWith("POST /api/Account/unlinkExternal "), AllOf(Not(HasSubstr("Accept")), untyped),
                    AllOf(StartsWith("GET /api/Data/getDatabase "), Not(HasSubstr("Authorization")), untyped),
                    AllOf(StartsWith("POST /api/Data/getLogs "), HasSubstr("Content-Type: application/json\r\n"),
                          EndsWith(R"({"userProfileId":null,"authenticatedUserId":null,"transactionId":null,)"
                                   R"("from":null,"to":null})"))));
}

// A default header is not replaced by a call's header of the same name: both go out, the default first. An empty text
// is still a body.
TEST(Exchange, SendsEveryHeaderOfBothListsAndAnEmptyTextAsABody)
{
    const ScriptedServer server({ScriptedServer::Answer(200, "{}")});
    const auto settings = SettingsFor(server);
    settings->DefaultHeaders().Set("Accept", "text/plain");
    UserProfileApi api(settings);
    api.ApiUserProfileGet();
    // Unlike a null body, which has length 0, empty text is encoded as a JSON string and goes out
    // as two quotes.
    api.ApiUserProfileSetTutorialDataPost("");
    EXPECT_THAT(server.Requests(),
                ElementsAre(HasSubstr("No-Chunk:\r\nAccept: text/plain\r\nAccept: application/json\r\n"),
                            AllOf(HasSubstr("Content-Type: application/json\r\n"), EndsWith("\r\n\r\n\"\""))));
}

// Answer headers that share a name gather under one key, in the order they came.
TEST(Exchange, KeepsEveryValueOfARepeatedAnswerHeader)
{
    const ScriptedServer server(
        {ScriptedServer::Answer(200, "{}", "Content-Type: application/json\r\nX-A: 1\r\nX-B: 2\r\nX-A: 3\r\n")});
    const auto headers = UserProfileApi(SettingsFor(server)).ApiUserProfileGetWithHttpInfo().Headers;
    ASSERT_TRUE(headers);
    // The X-B that came between the two values neither splits the group nor changes its order.
    EXPECT_THAT((*headers)["X-A"], ElementsAre("1", "3"));
    EXPECT_THAT((*headers)["X-B"], ElementsAre("2"));
}

// A deployment may serve the game from a folder, and its address may be written with a closing slash.
TEST(Exchange, PathsGoBelowTheFolderOfTheBasePathAndEscapeEveryReservedLetter)
{
    const ScriptedServer server({ScriptedServer::Answer(200, "{}")});
    // A closing slash must not double the one that begins the operation's path, so "/game" and
    // "/game/" lead to the same address, and "/" to the same one as no folder.
    for (const std::string folder : {"/", "/game", "/game/"})
    {
        const auto settings = SettingsFor(server);
        settings->BasePath = server.Url() + folder;
        // The last two bytes are one letter in UTF-8, and each byte is escaped by itself as
        // %C3%A9. A space in a path becomes %20, not a plus sign.
        UserProfileApi(settings).ApiUserProfileUserIdGet("a b?&#\xc3\xa9");
    }
    EXPECT_THAT(server.Requests(), ElementsAre(StartsWith("GET /api/UserProfile/a%20b%3F%26%23%C3%A9 "),
                                               StartsWith("GET /game/api/UserProfile/a%20b%3F%26%23%C3%A9 "),
                                               StartsWith("GET /game/api/UserProfile/a%20b%3F%26%23%C3%A9 ")));
}

// The clients keep the address that the API object had when it was made; keys are read at every call.
TEST(Exchange, TheAddressIsFixedAtConstructionButTheOwnKeysAreReadAtEachCall)
{
    const ScriptedServer server({ScriptedServer::Answer(200, "{}")});
    const auto handedIn = SettingsFor(server);
    UserProfileApi api(handedIn);
    // Added after construction, this key has no effect: the first request still goes out with an
    // empty token, since the API object reads its own configuration and not the one handed in.
    handedIn->AddApiKey("Authorization", "handed in");
    api.ApiUserProfileGet();
    api.Configuration()->ApiKey().Set("Authorization", "own");
    api.ApiUserProfileGet();
    const auto replaced = SettingsFor(server);
    // GetBasePath reports this address afterwards, but the third request still reaches the first
    // server, now with the replaced key. A new address therefore takes a new API object.
    replaced->BasePath = "http://127.0.0.1:1";
    replaced->AddApiKey("Authorization", "replaced");
    api.SetConfiguration(replaced);
    EXPECT_EQ(api.GetBasePath(), "http://127.0.0.1:1");
    api.ApiUserProfileGet();
    EXPECT_THAT(server.Requests(),
                ElementsAre(HasSubstr("Authorization: Bearer \r\n"), HasSubstr("Authorization: Bearer own\r\n"),
                            HasSubstr("Authorization: Bearer replaced\r\n")));

    // The setters must pass the policies on to the clients, which are the ones that send.
    // Comparing pointers shows that the very same object arrives there.
    const auto policy = std::make_shared<RetryPolicy>();
    const auto asyncPolicy = std::make_shared<AsyncRetryPolicy>();
    api.SetRetryPolicy(policy);
    api.SetAsyncRetryPolicy(asyncPolicy);
    EXPECT_EQ(api.Client->RetryPolicy, policy);
    EXPECT_EQ(api.AsynchronousClient->AsyncRetryPolicy, asyncPolicy);
}

TEST(Exchange, BadArgumentsSendNothing)
{
    const ScriptedServer server({Fine});
    UserProfileApi api(SettingsFor(server));
    // One matcher serves both forms, so they must fail with the same message and with code 400,
    // though no server was asked.
    const auto missing = testing::Throws<ApiException>(
        AllOf(testing::Property(
                  &ApiException::what,
                  StrEq("Missing required parameter 'shopGroupGuid' when calling UserProfileApi->UnlockShopGroup")),
              testing::Field(&ApiException::ErrorCode, 400)));
    EXPECT_THAT([&] { api.UnlockShopGroup(std::nullopt); }, missing);
    // The asynchronous form does not throw at the call. The failure is kept in the task and comes
    // out of Result(), under the operation's name without "Async".
    const auto task = api.UnlockShopGroupAsync(std::nullopt);
    EXPECT_THAT([&] { task.Result(); }, missing);
    AccountApi account(SettingsFor(server));
    const auto guest = account.ApiAccountIsGuestUserIdPostAsync(std::nullopt);
    EXPECT_THAT([&] { guest.Result(); },
                ThrowsMessage<ApiException>(
                    StrEq("Missing required parameter 'userId' when calling AccountApi->ApiAccountIsGuestUserIdPost")));

    // A call that names its headers but not its body's type cannot be sent.
    RequestOptions untyped{.Data = JsonBody(BuildItemCommand("a"))};
    untyped.HeaderParameters->Add("Accept", "application/json");
    // The header collection exists but has no Content-Type entry, and a body needs one. Unlike the
    // missing parameter above, this is thrown at the call in both forms.
    EXPECT_THROW(ApiClient(server.Url()).Post<Response>("/x", untyped), Utility::KeyNotFoundException);
    EXPECT_THROW(ApiClient(server.Url()).PostAsync<Response>("/x", untyped), Utility::KeyNotFoundException)
        << "refused at the call, before any task";

    // A line break inside the key would begin a header of its own. The call ends with status 0
    // instead, and the count below shows that nothing went out.
    api.Configuration()->ApiKey().Set("Authorization", "a\r\nInjected: 1");
    EXPECT_EQ(api.ApiUserProfileGetWithHttpInfo().StatusCode, 0);
    EXPECT_THAT(server.Requests(), SizeIs(0));
}

// A type entry that holds no value still lets a JSON body go out, always as JSON; raw bytes have no type to take.
TEST(Exchange, AnEmptyContentTypeEntryStillCarriesJsonButNoRawBytes)
{
    const ScriptedServer server({Fine});
    ApiClient client(server.Url());
    RequestOptions options{.Data = JsonBody(BuildItemCommand("a"))};
    // The entry is present but its list is empty. That differs from a missing entry, which is
    // refused even for a JSON body.
    options.HeaderParameters->Set("Content-Type", std::vector<std::string>());
    EXPECT_EQ(client.Post<Response>("/json", options).StatusCode, 200);
    options.Data = Stream::Over("raw");
    // Raw bytes need the first value of the list, and there is none. Only the JSON request appears
    // in the record, so this one fails before it is sent.
    EXPECT_THAT([&] { client.Post<Response>("/raw", options); },
                ThrowsMessage<Utility::ArgumentOutOfRangeException>(HasSubstr("Content-Type")));
    EXPECT_THAT(server.Requests(),
                ElementsAre(AllOf(HasSubstr("Content-Type: application/json\r\n"), EndsWith(R"({"itemGuid":"a"})"))));
}

TEST(Exchange, AnAnswerThatIsNoRecordLeavesTheDataEmpty)
{
    // The answers are used up one for each call, in this order, so a call added in between would
    // shift all those after it.
    const ScriptedServer server({ScriptedServer::Answer(404, "gone"), ScriptedServer::Answer(200, "letters"),
                                 ScriptedServer::Answer(502, "<html/>", "Content-Type: text/html\r\n"),
                                 ScriptedServer::Answer(200, "{}"), ScriptedServer::Answer(200, R"("text")")});
    UserProfileApi api(SettingsFor(server));
    EXPECT_THAT([&] { api.ApiUserProfileGet(); },
                ThrowsMessage<ApiException>(StrEq("Error calling ApiUserProfileGet: gone")));

    // Without a factory no status is turned into an exception, so the next answers can be looked
    // at, the 502 included.
    api.SetExceptionFactory(nullptr);
    for (const int status : {200, 502})
    {
        const auto response = api.ApiUserProfileGetWithHttpInfo();
        EXPECT_EQ(response.StatusCode, status);
        EXPECT_TRUE(response.ErrorText);
        // Reaching through an empty Data throws a catchable exception instead of reading through a
        // null pointer.
        EXPECT_THROW((void)response.Data->Succeeded, Utility::NullReferenceException);
    }
    // Here the answer is a record, {}, but its own Data is missing, so the failure comes one step
    // deeper than in the loop.
    EXPECT_THROW((void)api.ApiUserProfileCheckVersionGet()->Data->ApiVersion, Utility::NullReferenceException);
    // The quotes stay because this operation returns the text of the answer as it is and does not
    // decode it as a JSON string.
    EXPECT_EQ(*MetaApi(SettingsFor(server)).InfoGet(), R"("text")");
}

// A server that has moved says where to: a 307 or 308 repeats the request there as it was, a 303 asks with GET.
TEST(Exchange, FollowsTheServerWhereItSaysItHasMoved)
{
    // Builds a redirect with an empty body. The target may be a path on the same server or a whole
    // address.
    const auto moved = [](int status, const std::string& to) {
        return ScriptedServer::Answer(status, "", "Location: " + to + "\r\n");
    };
    // The call goes from buildItem by the 308 to /v2/build, still as a POST with its body, then by
    // the 303 to /done as a GET without it, where it gets the final answer.
    const ScriptedServer server({moved(308, "/v2/build"), moved(303, "/done"), Fine});
    UserProfileApi api(SettingsFor(server));
    api.Configuration()->ApiKey().Set("Authorization", "token");
    EXPECT_EQ(api.ApiUserProfileBuildItemPost(BuildItemCommand("laser"))->Data, "x");

    const auto requests = server.Requests();
    ASSERT_THAT(requests, SizeIs(3));
    // Everything after the request line, headers and body, must be the same in the repeated
    // request, so only the path may differ.
    const std::string sent = requests[0].substr(requests[0].find("\r\n"));
    EXPECT_EQ(requests[1], "POST /v2/build HTTP/1.1" + sent);
    EXPECT_THAT(requests[2], AllOf(StartsWith("GET /done HTTP/1.1\r\n"), HasSubstr("Authorization: Bearer token"),
                                   Not(HasSubstr("laser"))));

    // The token does not leave an encrypted connection.
    const TemporaryFolder folder;
    // The second argument makes this server speak TLS with the certificate at that path, and its
    // redirect points to the plain server above.
    const ScriptedServer secure({moved(307, server.Url() + "/plain")}, folder.Path + "/server.pem");
    const auto settings = SettingsFor(secure);
    settings->TrustAnchor = folder.Path + "/server.pem";
    // The redirect to the unencrypted address is not followed and the call ends with status 0. The
    // plain server's count stays at the three requests from before.
    EXPECT_EQ(UserProfileApi(settings).ApiUserProfileGetWithHttpInfo().StatusCode, 0);
    EXPECT_THAT(server.Requests(), SizeIs(3));
}

TEST(Exchange, TheInfoAndMigrationAnswersAreTakenAsTheyCome)
{
    const ScriptedServer server({ScriptedServer::Answer(200, "letters"), ScriptedServer::Answer(200, R"({"moved":3})"),
                                 ScriptedServer::Answer(200, "[1,true]")});
    EXPECT_EQ(*MetaApi(SettingsFor(server)).InfoGet(), "letters");

    MigrationApi migration(SettingsFor(server));
    const auto moved = migration.ApiMigrationUpdateProfilesPostWithHttpInfo().Data;
    ASSERT_TRUE(moved && moved->IsObject());
    // Numbers in the generic JSON tree keep their written text, so the 3 is compared as a string.
    EXPECT_EQ(moved->Find("moved")->Text, "3");
    const auto listed = Finish(migration.ApiMigrationUpdateProfilesPostWithHttpInfoAsync()).Data;
    ASSERT_TRUE(listed && listed->IsList());
    EXPECT_THAT(listed->Items, SizeIs(2));
    // The script has run out, so the list comes once more; the form without details has to accept
    // it as well.
    EXPECT_NO_THROW(migration.ApiMigrationUpdateProfilesPost());
}

TEST(Exchange, WithoutAWholeAnswerTheStatusIsZero)
{
    const ScriptedServer silent({Silence});
    // The last three characters of the body are missing while Content-Length still promises them,
    // so the connection closes too early. The next server stops even sooner, in the middle of its
    // headers.
    const ScriptedServer cutOff({Fine.substr(0, Fine.size() - 3)});
    const ScriptedServer headless({Fine.substr(0, Fine.find("Content-Length"))});
    std::string manyHeaders;
    // The loop includes the limit itself and so makes one header more than MostHeaders.
    for (std::size_t header = 0; header <= HttpResponse::MostHeaders; ++header)
        manyHeaders += "X-" + std::to_string(header) + ": 1\r\n";
    const ScriptedServer crowded({ScriptedServer::Answer(200, "{}", manyHeaders)});
    // 64 << 20 is 67,108,864, so this body is one byte over 64 MiB.
    const ScriptedServer flooding({ScriptedServer::Answer(200, std::string((64 << 20) + 1, ' '))});
    const auto impatient = SettingsFor(silent);
    impatient->Timeout = 50;
    const auto refused = std::make_shared<Configuration>();
    refused->BasePath = "http://127.0.0.1:1";

    // The transport's own words say what went wrong; there was nothing to decode.
    const std::pair<std::shared_ptr<Configuration>, std::string> cases[] = {
        {impatient, "timed out"},
        {SettingsFor(cutOff), "closed"},
        {SettingsFor(headless), "before the answer's headers ended"},
        {refused, "connect"},
        {SettingsFor(crowded), "The answer has too many headers"},
        {SettingsFor(flooding), "The answer is too large"}};
    // All these failures come back as a response, not as an exception: status 0, no data, and the
    // transport's message as the error text.
    for (const auto& [configuration, failure] : cases)
    {
        const auto response = Finish(UserProfileApi(configuration).ApiUserProfileGetWithHttpInfoAsync());
        EXPECT_EQ(response.StatusCode, 0);
        EXPECT_FALSE(response.Data);
        EXPECT_THAT(response.ErrorText.value_or(""), HasSubstr(failure));
    }
}

// A call given up before its answer comes fails as cancelled, not as an answer that never came.
TEST(Exchange, ACancelledCallFailsAsCancelled)
{
    const ScriptedServer silent({Silence});
    const auto settings = SettingsFor(silent);
    // Long enough that the cancellation, and not the timeout, ends the call. A timeout would give
    // status 0 instead of an exception.
    settings->Timeout = 5'000;
    UserProfileApi api(settings);
    Engine::CancellationSource source;
    const auto task = api.ApiUserProfileGetWithHttpInfoAsync(source.Token());
    // Frames are run by hand until the server has seen the request, so the cancellation meets a
    // call that is really under way.
    while (silent.Requests().empty())
        Engine::Frame::Run(0);
    source.Cancel();
    EXPECT_THROW(Finish(task), Engine::OperationCanceledException);
    EXPECT_THROW(Finish(api.ApiUserProfileGetWithHttpInfoAsync(source.Token())), Engine::OperationCanceledException)
        << "given up before it started";
    // Only the first call was ever sent; the one started with a token already cancelled leaves no
    // request.
    EXPECT_THAT(silent.Requests(), SizeIs(1));
}

// The descriptors of this process's connections to that port on loopback.
std::vector<int> ConnectionsTo(int port)
{
    // Collects the sockets whose far end is the port, written in the form that the links under
    // /proc/self/fd have, such as "socket:[1234]".
    std::set<std::string> sockets;
    std::ifstream table("/proc/self/net/tcp");
    std::string line;
    // Skips the line of column headings, which would not fit the fields read below.
    std::getline(table, line);
    char remote[16];
    for (std::string local, peer, state, queues, timer, retransmits, user, timeout, inode;
         table >> line >> local >> peer >> state >> queues >> timer >> retransmits >> user >> timeout >> inode;
         std::getline(table, line))
        if (std::snprintf(remote, sizeof remote, "0100007F:%04X", port); peer == remote)
            sockets.insert("socket:[" + inode + "]");
    std::vector<int> found;
    // The table covers the whole network namespace, so matching against this process's own
    // descriptors is what narrows it down to its connections.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        // A descriptor may be gone by the time its link is read, such as the one used for listing
        // the folder. With an error code this yields an empty path, which matches no socket,
        // instead of an exception.
        std::error_code gone;
        if (sockets.contains(std::filesystem::read_symlink(entry.path(), gone).string()))
            found.push_back(std::stoi(entry.path().filename().string()));
    }
    return found;
}

// A program that the game starts meanwhile, its own server again or the desktop's opener and the browser after it,
// would otherwise keep the connection open for as long as it runs.
TEST(Exchange, TheConnectionOfACallInFlightIsNotHandedToTheProgramsThatTheGameStarts)
{
    const ScriptedServer silent({Silence});
    const auto settings = SettingsFor(silent);
    settings->Timeout = 5'000;
    Engine::CancellationSource source;
    // The API object is a temporary and is gone after this statement, so the running call must not
    // depend on it.
    const auto task = UserProfileApi(settings).ApiUserProfileGetWithHttpInfoAsync(source.Token());
    while (silent.Requests().empty())
        Engine::Frame::Run(0);
    const std::vector<int> connections = ConnectionsTo(std::stoi(silent.Host().substr(silent.Host().find(':') + 1)));
    // Without this check the loop below would pass even if no connection had been found.
    EXPECT_THAT(connections, SizeIs(1));
    // FD_CLOEXEC makes the system close the descriptor when a child process starts another
    // program.
    for (const int connection : connections)
        EXPECT_TRUE(fcntl(connection, F_GETFD) & FD_CLOEXEC);
    // Ends the call at once, so the test does not wait for the timeout.
    source.Cancel();
    EXPECT_THROW(Finish(task), Engine::OperationCanceledException);
}

// Only a distant server is reached through the proxy, which is handed the whole address.
TEST(Exchange, ADistantServerIsReachedThroughTheProxy)
{
    const ScriptedServer proxy({Fine});
    const auto settings = SettingsFor(proxy);
    // Names under .invalid never resolve, so a 200 can only have come by way of the proxy.
    settings->BasePath = "http://ionweave.invalid:8080";
    settings->Proxy = proxy.Url();
    EXPECT_EQ(UserProfileApi(settings).ApiUserProfileGetWithHttpInfo().StatusCode, 200);
    EXPECT_THAT(proxy.Requests(), ElementsAre(StartsWith("GET http://ionweave.invalid:8080/api/UserProfile HTTP/1.1")));
}

// An answer to HEAD gives the length of a body that it does not carry.
TEST(Exchange, EveryVerbGoesOutUnderItsOwnName)
{
    // A client that waited for the five announced bytes after HEAD would fail here, as they never
    // come. The other verbs get the ordinary answer.
    const ScriptedServer server({"HTTP/1.1 200 Status\r\nContent-Length: 5\r\n\r\n", Fine});
    ApiClient client(server.Url());
    const RequestOptions options;
    EXPECT_EQ(client.Head<Bytes>("/head", options).StatusCode, 200);
    EXPECT_EQ(client.Delete<Bytes>("/delete", options).StatusCode, 200);
    EXPECT_EQ(client.Options<Bytes>("/options", options).StatusCode, 200);
    EXPECT_EQ(Finish(client.PatchAsync<Bytes>("/patch", options)).StatusCode, 200);
    // PATCH without a body still states a length of 0.
    EXPECT_THAT(server.Requests(),
                ElementsAre(StartsWith("HEAD /head "), StartsWith("DELETE /delete "), StartsWith("OPTIONS /options "),
                            AllOf(StartsWith("PATCH /patch "), HasSubstr("Content-Length: 0\r\n"))));
}

TEST(Exchange, OnlyATrustedCertificateIsAccepted)
{
    const TemporaryFolder folder;
    const ScriptedServer server({Fine}, folder.Path + "/server.pem");
    const auto configuration = SettingsFor(server);
    // Without a trust anchor the server's own certificate is refused while connecting, so no
    // request is recorded. Only the call after the anchor is set counts below.
    EXPECT_EQ(UserProfileApi(configuration).ApiUserProfileGetWithHttpInfo().StatusCode, 0);
    configuration->TrustAnchor = folder.Path + "/server.pem";
    EXPECT_EQ(UserProfileApi(configuration).ApiUserProfileGetWithHttpInfo().ErrorText, std::nullopt);
    EXPECT_THAT(server.Requests(), SizeIs(1));
}

TEST(Exchange, CarriesFormsFilesAndCookies)
{
    // The second cookie's date contains a comma, which must not be taken for the start of another
    // cookie. The date is long past, so that cookie has to come out as expired.
    const ScriptedServer server({ScriptedServer::Answer(
        200, "",
        "Set-Cookie: a=1; Path=/api; HttpOnly\r\nSet-Cookie: b=2; Expires=Wed, 21 Oct 2015 07:28:00 GMT\r\n")});
    ApiClient client(server.Url());
    RequestOptions options{.FormParameters = {{"name", "a b"}}, .Cookies = {{"c", "3"}}};
    // Copies the cookies out, because the response is a temporary that ends with this statement.
    const auto cookies = *client.Put<Bytes>("/form", options).Cookies;
    options.FileParameters.Add("upload", Stream::Over("content"));
    Finish(client.PostAsync<Bytes>("/file", options));
    // Raw bytes go out under the type that the call names, or as plain bytes when it names no headers at all.
    RequestOptions raw{.Data = Stream::Over("raw")};
    raw.HeaderParameters->Add("Content-Type", "text/plain");
    client.Post<Bytes>("/raw", raw);
    // Having no header collection at all is different from having one without a type: only here do
    // the bytes fall back to application/octet-stream.
    raw.HeaderParameters.reset();
    raw.Data = Stream::Over("raw");
    client.Post<Bytes>("/raw", raw);

    EXPECT_THAT(server.Requests(),
                ElementsAre(AllOf(StartsWith("PUT /form "), HasSubstr("Cookie: c=3\r\n"), EndsWith("name=a%20b")),
                            AllOf(HasSubstr("multipart/form-data"), HasSubstr("no_file_name_provided")),
                            AllOf(HasSubstr("Content-Type: text/plain\r\n"), EndsWith("\r\n\r\nraw")),
                            AllOf(HasSubstr("Content-Type: application/octet-stream\r\n"), EndsWith("\r\n\r\nraw"))));
    ASSERT_THAT(cookies, SizeIs(2));
    // A cookie without an Expires attribute does not count as expired.
    EXPECT_TRUE(cookies[0].HttpOnly && cookies[0].Path == "/api" && !cookies[0].Expired);
    EXPECT_TRUE(cookies[1].Value == "2" && cookies[1].Expired);
}

TEST(Exchange, ADownloadStaysInItsFolderAndReplacesNothing)
{
    const TemporaryFolder folder;
    const auto configuration = std::make_shared<Configuration>();
    configuration->SetTempFolderPath(folder.Path);
    // Decodes an answer made by hand, so no server takes part. The header's name can be changed to
    // test its spelling.
    const auto download = [&](const std::string& name, const std::string& header = "Content-Disposition") {
        const HttpResponse response{200, "bytes", {{header, "attachment; filename=" + name}}};
        return CustomJsonCodec(configuration).Deserialize<Stream>(response);
    };

    // The quotes are dropped, and both kinds of slash count as separators, so only save.bin is
    // left of "../up\save.bin" and the file lands directly in the folder.
    const auto stream = download(R"("../up\save.bin")");
    EXPECT_EQ(stream->File, folder.Path + "/save.bin");
    EXPECT_THAT(ClientUtils::ReadAsBytes(*stream), SizeIs(5));
    // The first name is refused because the download above has just created that file, so the
    // order matters. The other three leave no usable file name.
    for (const char* name : {"save.bin", "..", ".", "folder/"})
        EXPECT_THROW(download(name), ApiException) << name;
    // Nothing follows the last "filename=", so the one before it names the file, all that follows included.
    EXPECT_EQ(download("log;filename=")->File, folder.Path + "/log;filename=");
    // Only the header of that exact spelling names a file; otherwise the bytes stay in memory.
    EXPECT_EQ(download("other.bin", "content-disposition")->File, "");
}

// Each form keeps to its own policy: a synchronous one is never asked about an asynchronous call, nor the reverse.
TEST(Exchange, EachFormRetriesOnlyUnderItsOwnPolicy)
{
    const ScriptedServer server({Unauthorized});
    UserProfileApi api(SettingsFor(server));
    api.SetExceptionFactory(nullptr);
    int asked = 0;
    // Counts each time a policy consults it, so a policy that is asked shows up even if it does
    // not repeat the call.
    const auto expired = [&](const HttpResponse& response) { return ++asked, response.StatusCode == 401; };
    api.SetRetryPolicy(std::make_shared<RetryPolicy>(expired, 1, [](auto&, const PolicyContext&) {}));
    EXPECT_EQ(Finish(api.ApiUserProfileGetWithHttpInfoAsync()).StatusCode, 401);
    EXPECT_EQ(asked, 0);

    // Takes the synchronous policy away, so that only the asynchronous one is left while the
    // synchronous form is called.
    api.SetRetryPolicy(nullptr);
    api.SetAsyncRetryPolicy(
        std::make_shared<AsyncRetryPolicy>(expired, 1, [](auto&, const PolicyContext&) -> Task<> { co_return; }));
    EXPECT_EQ(api.ApiUserProfileGetWithHttpInfo().StatusCode, 401);
    EXPECT_EQ(asked, 0);
    // One request for each call: neither 401 was repeated.
    EXPECT_THAT(server.Requests(), SizeIs(2));
}

TEST_F(Refreshing, RepeatsTheRequestOnceWithTheNewToken)
{
    // Three answers for each call: the refusal, the new token, and the outcome of the repeat. The
    // first call is refused again and throws, the second succeeds.
    Connect({Unauthorized, NewToken, Unauthorized, Unauthorized, NewToken, ScriptedServer::Answer(200, "{}")});
    EXPECT_THROW(Api->ApiAccountIsGuestUserIdPost("me"), ApiException);
    EXPECT_EQ(Finish(Api->ApiAccountIsGuestUserIdPostWithHttpInfoAsync("me")).StatusCode, 200);

    const auto first = HasSubstr("Authorization: Bearer \r\n");
    const auto refresh = StartsWith("POST /api/Account/refreshToken ");
    const auto second = HasSubstr("Authorization: Bearer new\r\n");
    // The second call starts again with an empty token, because the refresh rewrites only the
    // waiting request and not the configuration.
    EXPECT_THAT(Server->Requests(), ElementsAre(first, refresh, second, first, refresh, second));
}

TEST_F(Refreshing, RenewsOnlyOnceAndThenYieldsTheSecondRefusal)
{
    // Both forms go through the same steps, each with a server of its own.
    const std::function<void()> forms[] = {[this] { Api->ApiAccountIsGuestUserIdPost("me"); },
                                           [this] { Finish(Api->ApiAccountIsGuestUserIdPostAsync("me")); }};
    for (const auto& call : forms)
    {
        const std::string again = ScriptedServer::Answer(401, "again");
        // The last two answers are there to be left over. If the policy renewed a second time, it
        // would use them and succeed, with five requests instead of three.
        Connect({Unauthorized, NewToken, again, NewToken, ScriptedServer::Answer(200, "{}")});
        EXPECT_THAT(call, ThrowsMessage<ApiException>(StrEq("Error calling ApiAccountIsGuestUserIdPost: again")));
        EXPECT_THAT(Server->Requests(), SizeIs(3));
    }
}

TEST_F(Refreshing, ARefusedRefreshEndsTheCallWithItsOwnFailure)
{
    Connect({Unauthorized});
    const auto refused = ThrowsMessage<ApiException>(HasSubstr("ApiAccountRefreshTokenPost"));
    EXPECT_THAT([&] { Api->ApiAccountIsGuestUserIdPost("me"); }, refused);
    EXPECT_THAT([&] { Finish(Api->ApiAccountIsGuestUserIdPostAsync("me")); }, refused);
    // Two calls with two requests each, the original and its refresh. The original is not repeated
    // once the refresh has failed, and the refresh is not retried either.
    EXPECT_THAT(Server->Requests(), SizeIs(4));
}

TEST_F(Refreshing, ACallThatWaitsBlocksNobodyAndCanBeCancelled)
{
    Connect({Silence});
    Engine::CancellationSource source;
    const auto task = Api->ApiAccountAuthenticateGuestPostAsync(source.Token());
    while (Server->Requests().empty())
        Engine::Frame::Run(0);
    // The server already has the request and the test still has control, so the waiting call holds
    // up neither this thread nor its frames.
    EXPECT_FALSE(task.IsDone());
    source.Cancel();
    EXPECT_THROW(Finish(task), Engine::OperationCanceledException);
}
