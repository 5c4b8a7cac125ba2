/*
 * Follows a player's session through the running game: signing in, renewing tokens, storing and
 * restoring the session, logging out, and the ways a start-up can fail. Some tests use the game's
 * own local server, while others put a ScriptedServer in its place, whose answers are listed in
 * the order in which the game will ask. What happened is read from the statics of Login, Net and
 * Bootstrap, from the stored files, from the log and from the messages on screen. The server's
 * address has to be set before the launch, and expected errors are allowed before the step that
 * logs them.
 */
#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "app/CriticalException.h"
#include "app/desktop/LocalServer.h"
#include "app/Environment.h"
#include "app/session/AndroidLogin.h"
#include "app/session/Authentication.h"
#include "app/session/Net.h"
#include "app/ShellData.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Clipboard.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RewardReport.h"
#include "tests/app/session/Session.h"
#include "tests/backend-client/ScriptedServer.h"
#include "ui/dialogs/MessagePanel.h"
#include "utility/json/SerializationException.h"
#include "utility/text/Format.h"

#include <regex>

namespace Game
{
namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace
{
// The task is returned without being awaited, so a test can have several requests under way at
// once.
auto StartSession()
{
    return Net::Instance().UserProfileApi->ApiUserProfileStartSessionPostAsync();
}
}

TEST_F(Session, KeepsItsTokensToItselfAndRenewsThemUnseen)
{
    // The lifetime is shorter than the two minutes that pass below, so the token is sure to have
    // expired. The option has to be added before SignIn, which starts the game.
    launcher.Environment.ServerOptions.insert(launcher.Environment.ServerOptions.end(), {"--token-lifetime", "60"});
    SignIn();
    const std::string first = *Login::LoginData->JwToken;
    launcher.Pass(Utility::TimeSpan::FromMinutes(2));

    // The caller sees only a success; finding the token expired, renewing it and asking again all
    // happen beneath this call.
    EXPECT_TRUE(Await(StartSession())->Succeeded);

    const std::string second = *Login::LoginData->JwToken;
    // The files are brought up to date before they are searched for the token.
    Bootstrap::Instance->Save();
    EXPECT_NE(second, first);
    EXPECT_THAT(Contents(SessionFile), StartsWith(R"({"account":{"id":")"));
    // The renewed token must be the one stored, and the exact text also pins the names and the
    // order of the fields.
    EXPECT_THAT(Contents(SessionFile), HasSubstr(R"(,"jwToken":")" + second + R"(","refreshToken":")"));
    // The permissions are compared as a whole, so any right for the group or for others fails the
    // test.
    EXPECT_EQ(fs::status(DataFile(SessionFile)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT(Contents("settings.json"), Not(HasSubstr(second)));
    // A report may be passed on by the player, so the token must not be in it, even when the error
    // has nothing to do with the session.
    EXPECT_THAT(*CriticalException::GenerateReport(std::runtime_error("")), Not(HasSubstr(second)));

    // A session belongs to its server's address, so moving to an address without one leaves the
    // player signed out.
    Login::UseServer("https://elsewhere.example");
    EXPECT_FALSE(Login::LoggedIn() || Login::HaveSavedLoginData());
}

// Whatever address the chooser takes has a place of its own for its session: one spelt in other letters, or as long
// as the field lets it be, and two that differ only at their ends are kept apart.
TEST_F(Session, KeepsTheSessionOfAnAddressHoweverLongItIs)
{
    SignIn();
    // The session is kept aside, because choosing another server takes it out of Login::LoginData.
    const auto session = Login::LoginData;
    const std::string cyrillic = "https://игровой-сервер.пример.испытание:8443";
    // The scheme takes 8 characters and the letters 248, which makes 256.
    const std::string longest = "https://" + std::string(248, 'a');
    for (const std::string& address : {cyrillic, longest})
    {
        Login::UseServer(address);
        EXPECT_FALSE(Login::HaveSavedLoginData()) << address;
        Login::SetLoginData(session);
        EXPECT_TRUE(Login::HaveSavedLoginData()) << address;
    }
    // Both sessions are stored by now, so a name that was cut short or simplified would find one
    // of them here. The second address has 256 characters again and differs from the stored one
    // only in the last.
    for (const std::string& address : {cyrillic + "/", longest.substr(0, 255) + "b"})
    {
        Login::UseServer(address);
        EXPECT_FALSE(Login::HaveSavedLoginData()) << address;
    }
}

// Requests that go out together after a long pause each find the token expired, and each renews it for itself.
TEST_F(Session, RenewsTheTokenForEachOfTheRequestsThatFindItExpiredTogether)
{
    launcher.Environment.ServerOptions.insert(launcher.Environment.ServerOptions.end(), {"--token-lifetime", "60"});
    SignIn();
    const std::string first = *Login::LoginData->JwToken;
    launcher.Pass(Utility::TimeSpan::FromMinutes(2));

    // All three are started before the first is awaited, so each goes out with the same expired
    // token.
    const std::vector requests{StartSession(), StartSession(), StartSession()};
    for (const auto& request : requests)
        EXPECT_TRUE(Await(request)->Succeeded);
    EXPECT_NE(*Login::LoginData->JwToken, first);
    EXPECT_TRUE(Await(StartSession())->Succeeded) << "the token that the last renewal left";
}

// Support follows a sign-in by these lines.
TEST_F(Session, LogsEachStepOfASignInButNoToken)
{
    const LevelledLog log;
    // Each step is searched for from the place of the one before it, so other lines may come
    // between but the order must hold. The result names the first step that is not found in its
    // place.
    const auto inOrder = [&](const std::vector<std::string>& steps) {
        const auto logged = log.Lines();
        auto from = logged.begin();
        for (const std::string& step : steps)
            if ((from = std::find(from, logged.end(), "T " + step)) == logged.end())
                return testing::AssertionFailure() << "no \"" << step << "\" in its place";
        return testing::AssertionSuccess();
    };

    SignIn();
    EXPECT_TRUE(inOrder({"Authentication started", "Guest authentication started", "Guest authentication Succeeded",
                         "Start session started", "Start session Succeeded"}));
    // Nothing was stored before the first sign-in, so there was nothing to load.
    EXPECT_THAT(log.Lines(), Not(testing::Contains("T Loaded user data")));

    // The log goes on across the relaunch and already holds a guest's authentication. Counting its
    // lines here lets the check below look only at what the relaunch added.
    const std::size_t before = log.Lines().size();
    launcher.Relaunch();
    WaitForTheMap();
    const auto all = log.Lines();
    const std::vector relaunched(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    EXPECT_TRUE(
        inOrder({"Loaded user data", "Authentication started", "Start session started", "Start session Succeeded"}));
    // The stored session is taken up again, and no new guest is made in its place.
    EXPECT_THAT(relaunched, Not(testing::Contains("T Guest authentication started")));

    // The two values occur nowhere else, so finding either in a log line would mean that a token
    // was written there.
    Login::RefreshToken(WebClient::RefreshTokenResponse("new token", "new refresh"));
    EXPECT_EQ(log.Lines().back(), "T Token changed");
    for (const std::string& line : log.Lines())
        for (const char* secret : {"new token", "new refresh"})
            EXPECT_THAT(line, Not(HasSubstr(secret)));
}

// A guest's tokens are the only way back to their progress, so only a forced log-out ends a guest's session.
TEST_F(Session, OnlyAForcedLogOutEndsAGuestsSession)
{
    SignIn();
    int accountUpdates = 0;
    // The subscription comes after SignIn, so the session taken there is not counted.
    const auto counting = Login::AccountUpdated.Subscribe([&] { ++accountUpdates; });
    // The three API clients each have a configuration of their own, and each must be left with the
    // bare "Bearer " and no token after it. The session in memory, the user and the stored file
    // must be gone as well.
    const auto signedOutEverywhere = [] {
        for (const auto& api :
             {Net::Instance().AccountApi->Configuration(), Net::Instance().UserProfileApi->Configuration(),
              Net::Instance().DataApi->Configuration()})
            if (api->GetApiKeyWithPrefix("Authorization") != std::string("Bearer "))
                return false;
        return !Login::LoggedIn() && !Login::User && !Login::HaveSavedLoginData();
    };

    // Without force nothing may change for a guest, neither in memory nor on disk.
    Login::LogOut(false);
    EXPECT_TRUE(Login::LoggedIn() && Login::User && Login::HaveSavedLoginData());
    Login::LogOut(true);
    EXPECT_TRUE(signedOutEverywhere());

    // Any other session ends without force, as does one whose account is unknown.
    for (const bool hasAccount : {true, false})
    {
        // The account stays unset in the second round, which stands for a session whose kind
        // cannot be told.
        WebClient::AuthenticationResponse session{.JwToken = "a", .RefreshToken = "b"};
        if (hasAccount)
            session.Account = WebClient::UserAccountData{.Id = "someone", .IsGuest = false};
        Login::SetLoginData(session);
        Login::LogOut(false);
        EXPECT_TRUE(signedOutEverywhere()) << hasAccount;
    }
    // The two sessions taken in the loop make two; the four calls of LogOut add none.
    EXPECT_EQ(accountUpdates, 2) << "only taking a session is announced";
    // A renewal that comes back after the session ended brings nothing back.
    Login::RefreshToken(WebClient::RefreshTokenResponse("late token", "late refresh"));
    EXPECT_TRUE(signedOutEverywhere());
    // The handler refers to a local variable of this test, so it has to be removed before the test
    // ends.
    Login::AccountUpdated.Unsubscribe(counting);
}

TEST_F(Session, SurvivesTheDeathOfItsServerAgainAndAgain)
{
    SignIn();
    const auto account = Login::Account()->Id;
    for (int round = 1; round <= 3; ++round)
    {
        LocalServer::Kill();
        // The request fails for its caller, and the same loss also brings up the fatal message
        // checked next.
        EXPECT_THROW(Await(StartSession()), CriticalException);
        EXPECT_THAT(FatalMessage(), StartsWith("Can't connect to server: "));
        driver.Tap("text:Ok, Restart Game");
        WaitForTheMap();
        EXPECT_EQ(Login::Account()->Id, account);
        // Signing in was the first session and each restart adds one, so the count goes 2, 3, 4.
        // The request that met a dead server adds nothing.
        EXPECT_EQ(Login::User->SessionCount, round + 1);
    }
}

TEST_F(Session, EndsOnAnotherProtocolVersion)
{
    launcher.Launch();
    // The loaded asset itself is changed, after the launch and before the versions are compared,
    // so the game takes itself for another version.
    Engine::Assets::Load<AppVersions>("app/versions").API_Version = "0";
    driver.AllowError("Error in initialization Version missmatch");

    EXPECT_THAT(FatalMessage(), StartsWith("Version missmatch.\nClient Version 0\nServer Version "));
    driver.Tap("Message/Copy");
    // The failure comes before any sign-in, so the report shows the loading panel and no account.
    EXPECT_THAT(Engine::Clipboard::Text(), HasSubstr("\nCurrentPanel   : Loading\n\n-----ACCOUNT-----\nnull\n\n"));
}

// Versions are told apart by every letter, its case too.
TEST_F(Session, EndsOnAProtocolVersionThatDiffersOnlyInCase)
{
    // The server says "v1" and the client is set to "V1" below, so a comparison that ignored case
    // would let the game go on.
    const ScriptedServer server(
        {ScriptedServer::Answer(200, R"({"data": {"apiVersion": "v1"}, "succeeded": true, "message": null})")});
    launcher.Environment.Server = server.Url();
    launcher.Launch();
    Engine::Assets::Load<AppVersions>("app/versions").API_Version = "V1";
    driver.AllowError("Error in initialization Version missmatch");
    const LevelledLog log;
    EXPECT_EQ(FatalMessage(), "Version missmatch.\nClient Version V1\nServer Version v1");
    // A message of several lines is logged as one entry, with its line breaks kept.
    EXPECT_THAT(log.Lines(), testing::Contains(
                                 "E Error in initialization Version missmatch.\nClient Version V1\nServer Version v1"));
}

// A server that refuses the check, or a gateway in its place, tells nothing of the version: the start-up ends all the
// same, with the same advice.
TEST_F(Session, EndsOnAVersionCheckThatIsRefusedOrUnreadable)
{
    // The first server gives a readable answer that says no, and the second gives a page that is
    // not JSON at all. The player is told the same in both cases.
    const ScriptedServer refusing({ScriptedServer::Answer(200, R"({"succeeded": false, "message": "Closed"})")});
    const ScriptedServer gateway({ScriptedServer::Answer(502, "<h1>Bad gateway</h1>", "")});
    launcher.Environment.Server = refusing.Url();
    launcher.Launch();
    driver.AllowError("Error in initialization Version check failed.");
    for (const ScriptedServer* server : {&refusing, &gateway})
    {
        if (server != &refusing)
        {
            // The game restarts itself here through its own message, so the address is changed in
            // the environment in force and not in the launcher's.
            Environment::Current().Server = server->Url();
            driver.Tap("text:Ok, Restart Game");
        }
        EXPECT_EQ(FatalMessage(), "Version check failed.\nCheck internet and app updates") << server->Url();
        // The last request is still the version check, so the start-up went no further.
        EXPECT_THAT(server->Requests().back(), StartsWith("GET /api/UserProfile/checkVersion "));
    }
}

// With no server to speak to, the version check is the first request, and it ends the start-up with the
// connection's own message rather than the advice of a refused check.
TEST_F(Session, AVersionCheckThatReachesNoServerEndsWithTheConnectionsMessage)
{
    // A port that was just given up, so nothing listens there.
    launcher.Environment.Server = ScriptedServer({}).Url();
    launcher.Launch();
    driver.AllowError("Error in initialization Can't connect to server: ");
    EXPECT_THAT(FatalMessage(), StartsWith("Can't connect to server: "));
}

// Only a refused token lets the player sign in another way: a stored session whose start finds no server ends the
// start-up like any other lost connection.
TEST_F(Session, AStoredSessionThatFindsNoServerEndsTheStartUp)
{
    // The first answer lets the version check pass. The second is not a valid HTTP answer, so the
    // start of the session fails as a lost connection and not as a refusal.
    const ScriptedServer server(
        {ScriptedServer::Answer(200, R"({"succeeded": true, "data": {"apiVersion": "v9"}})"), "no answer at all"});
    // The sessions of another server are kept apart, under its address spelled as a name.
    std::string folder = "sessions/at-";
    // Letters, digits and dots are kept, and any other character is put between underscores. This
    // has to match the game's own spelling of the folder, or the stored session would not be
    // found. The letter is unsigned because isalnum is not defined for negative values.
    for (const unsigned char letter : server.Url())
        folder += std::isalnum(letter) || letter == '.' ? std::string(1, letter) : Utility::Format("_{0}_", letter);
    fs::create_directories(DataFile(folder));
    std::ofstream(DataFile(folder + "/LoginDataKey")) << R"({"account": {"id": "x", "isGuest": true}, "jwToken": "a"})";
    launcher.Environment.Server = server.Url();
    launcher.Launch();
    Engine::Assets::Load<AppVersions>("app/versions").API_Version = "v9";
    driver.AllowError("Error in initialization Can't connect to server: ");

    EXPECT_THAT(FatalMessage(), StartsWith("Can't connect to server: "));
    // The stored session was tried, so the failure belongs to it and not to the version check.
    EXPECT_THAT(server.Requests().back(), StartsWith("POST /api/UserProfile/startSession "));
    EXPECT_THAT(Drive::FindVisible("Login/Guest"), IsEmpty());
}

// A stored session whose token the server will not renew has ended, even when the start that follows is accepted, as
// a server whose two halves disagree may accept it: the player signs in again, as after any refused token.
TEST_F(Session, AStartAcceptedAfterTheRenewalWasRefusedOffersTheLoginPanel)
{
    std::ifstream versions("content/app/versions.yaml");
    // The match refers to places inside this string, so it has to be a named one that lives as
    // long as the match is used.
    const std::string text{std::istreambuf_iterator<char>(versions), {}};
    std::smatch found;
    // The server below must name the version found in the content; with any other the start-up
    // would end before it reached the session.
    ASSERT_TRUE(std::regex_search(text, found, std::regex("API_Version: '([^']*)'")));
    // The answers follow the game's requests: the version check passes, the start is refused with
    // 401, the renewal is refused, and the start that is tried again is accepted.
    const ScriptedServer server(
        {ScriptedServer::Answer(200,
                                R"({"succeeded": true, "data": {"apiVersion": ")" + std::string(found[1]) + R"("}})"),
         ScriptedServer::Answer(401, ""), ScriptedServer::Answer(200, R"({"succeeded": false})"),
         ScriptedServer::Answer(
             200, R"({"succeeded": true, "data": {"account": {"id": "x", "isGuest": false}, "profile": "{}"}})")});
    std::string folder = "sessions/at-";
    for (const unsigned char letter : server.Url())
        folder += std::isalnum(letter) || letter == '.' ? std::string(1, letter) : Utility::Format("_{0}_", letter);
    fs::create_directories(DataFile(folder));
    // The account is not a guest's, since a guest's session outlives a refused renewal.
    std::ofstream(DataFile(folder + "/LoginDataKey"))
        << R"({"account": {"id": "x", "isGuest": false}, "jwToken": "a", "refreshToken": "b"})";
    launcher.Environment.Server = server.Url();
    launcher.Launch();

    driver.WaitFor("Login/Guest");
    EXPECT_FALSE(Login::LoggedIn());
    // Four requests are the version check, the first start, the renewal and the second start. The
    // last one was accepted, and yet the player is not signed in.
    EXPECT_EQ(server.Requests().size(), 4u);
    EXPECT_THAT(server.Requests().back(), StartsWith("POST /api/UserProfile/startSession "));
}

// A success without the account is no session: taking it would store one that cannot be restored, in place of the
// guest's session that is the only way back to their progress.
TEST_F(Session, ASuccessWithoutTheAccountEndsTheStartUpAndKeepsTheStoredSession)
{
    std::ifstream versions("content/app/versions.yaml");
    const std::string text{std::istreambuf_iterator<char>(versions), {}};
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, std::regex("API_Version: '([^']*)'")));
    const std::string version = ScriptedServer::Answer(200, R"({"succeeded": true, "data": {"apiVersion": ")" +
                                                                std::string(found[1]) + R"("}})");
    // The stored tokens are "a" and "b" and the server offers "c" and "d", so the file shows at
    // the end which pair was kept.
    const std::string stored = R"({"account": {"id": "x", "isGuest": true}, "jwToken": "a", "refreshToken": "b"})";
    const std::string noAccount = ScriptedServer::Answer(
        200, R"({"succeeded": true, "data": {"jwToken": "c", "refreshToken": "d", "profile": "{}"}})");
    const std::string refused = ScriptedServer::Answer(200, R"({"succeeded": false, "message": "Not today"})");
    driver.AllowError("Error in initialization The server's answer cannot be read");
    driver.AllowError("Start session failed");
    driver.AllowError("Not today");
    // The session starts without its account, or it is refused and a new guest comes without one.
    for (const bool startsAsGuest : {false, true})
    {
        SCOPED_TRACE(startsAsGuest ? "a new guest" : "the stored session");
        // A new guest takes one answer more, because the stored session has to be refused before
        // the login panel is offered.
        const ScriptedServer server(startsAsGuest ? std::vector{version, refused, noAccount}
                                                  : std::vector{version, noAccount});
        std::string folder = "sessions/at-";
        for (const unsigned char letter : server.Url())
            folder += std::isalnum(letter) || letter == '.' ? std::string(1, letter) : Utility::Format("_{0}_", letter);
        fs::create_directories(DataFile(folder));
        std::ofstream(DataFile(folder + "/LoginDataKey")) << stored;
        for (Environment* environment : {&launcher.Environment, &Environment::Current()})
            environment->Server = server.Url();
        // The game is not running yet in the first round and is in the second, where it has to be
        // started anew to meet the new server.
        Bootstrap::Instance ? launcher.Relaunch() : launcher.Launch();
        if (startsAsGuest)
        {
            // The message about the refused start has to be closed before the login panel can be
            // used.
            driver.Tap("text:OK");
            driver.Tap("Login/Guest");
        }

        EXPECT_EQ(FatalMessage(), "The server's answer cannot be read");
        // The file was written above with a space after each colon and is expected here without,
        // so the game has stored the session again in its own form, with the old account in it.
        EXPECT_THAT(Contents(folder + "/LoginDataKey"), HasSubstr(R"({"account":{"id":"x",)"));
        EXPECT_THAT(Contents(folder + "/LoginDataKey"), HasSubstr(R"("refreshToken":"b")"));
    }
}

TEST_F(Session, ARefusedSignInShowsTheServersReasonAndOffersTheLoginPanelAgain)
{
    // The server must speak the version of the content, which the game reads only once it runs.
    std::ifstream versions("content/app/versions.yaml");
    const std::string text{std::istreambuf_iterator<char>(versions), {}};
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, std::regex("API_Version: '([^']*)'")));
    const std::string version = found[1];
    // The service vouches for the player in both rows, so whatever refusal comes is the server's.
    const auto willing = std::make_shared<WillingGameAccount>();
    willing->Succeeds = true;
    AndroidLogin::Service = willing;
    const LevelledLog log;

    // Request is the last part of the address that must be asked, which shows that each way in
    // uses its own call.
    const struct
    {
        RuntimePlatform Device;
        std::vector<std::string> Taps;
        std::string Title;
        std::string Request;
    } cases[] = {{RuntimePlatform::Linux, {"Login/Guest"}, "Guest authentication failed", "authenticateGuest"},
                 {RuntimePlatform::Android,
                  {"Login/Connect", "Login/PlayGames"},
                  "External authentication failed",
                  "authenticateExternal"}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Title);
        const ScriptedServer server(
            {ScriptedServer::Answer(200, R"({"succeeded": true, "data": {"apiVersion": ")" + version + R"("}})"),
             ScriptedServer::Answer(200, R"({"succeeded": false, "message": "No more players today"})")});
        // The first row is launched from the launcher's environment and the second relaunched
        // within a process that has one in force, so both are kept alike.
        for (Environment* environment : {&launcher.Environment, &Environment::Current()})
        {
            environment->Server = server.Url();
            environment->Platform = test.Device;
        }
        Bootstrap::Instance ? launcher.Relaunch() : launcher.Launch();
        driver.AllowError(test.Title);
        driver.AllowError("No more players today");
        driver.WaitFor("Login/Guest");
        EXPECT_THAT(Drive::FindVisible("Loading/Status"), IsEmpty()) << "nothing is busy while the player chooses";
        for (const std::string& target : test.Taps)
            driver.Tap(target);
        EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Title")), test.Title);
        EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Description")), "No more players today");
        // Both as errors.
        const auto logged = log.Lines();
        // The log also holds the lines of the row before, so the place is found by the title,
        // which differs between the rows. The reason must be the very next entry, and the end is
        // checked before it is read.
        const auto title = std::ranges::find(logged, "E " + test.Title);
        EXPECT_TRUE(title != logged.end() && title + 1 != logged.end() && title[1] == "E No more players today");
        driver.Tap("text:Ok");
        driver.WaitFor("Login/Guest");
        EXPECT_FALSE(Login::LoggedIn());
        EXPECT_THAT(server.Requests().back(), StartsWith("POST /api/Account/" + test.Request + " "));
    }
    AndroidLogin::Service = nullptr;
}

TEST_F(Session, TheEmailWayOpensAfterTheTenthTapAndStaysOpenAcrossARestart)
{
    launcher.Launch();
    driver.Tap("Login/Connect");
    // The count starts at one, so this makes nine taps, one short of what opens the e-mail way.
    for (int tap = 1; tap < 10; ++tap)
        driver.Tap("Login/Unlock");
    EXPECT_THAT(Drive::FindVisible("Login/Email"), IsEmpty());
    driver.Tap("Login/Unlock");
    EXPECT_THAT(Drive::FindVisible("Login/Unlock"), IsEmpty());

    driver.Tap("Login/Email");
    driver.Tap("Form/Back");
    driver.WaitFor("Login/Guest");
    EXPECT_THAT(Drive::FindVisible("Login/AccountPage"), IsEmpty()) << "the choice begins on its first page";

    // The e-mail button is reached after the restart without a single tap on Unlock.
    launcher.Relaunch();
    driver.Tap("Login/Connect");
    driver.Tap("Login/Email");
    driver.WaitFor("Form/Mail");
}

TEST_F(Session, AnAnswerIsAppliedWhetherItSucceededOrNotAndOnlyThenJudged)
{
    using Answer = WebClient::GenericGameplayResponse;
    SignIn();
    int updates = 0;
    Bootstrap::Instance->UserUpdated.Subscribe(this, [&](const GameEngine::UserUpdateEventArgs&) { ++updates; });
    const auto held = Login::User;
    // The answer carries a copy of the user, so applying it must put another object into
    // Login::User, even though its content is the same.
    GameEngine::GenericGameplayData data{.User = std::make_shared<GameEngine::User>(*held),
                                         .RewardReport = std::make_shared<GameEngine::RewardReport>()};
    // The answer says that it failed but still carries data, and this data has to be applied like
    // that of a success.
    const WebClient::Nullable<Answer> refused =
        Answer(GameEngine::SerializationUtils::SerializeObject(data), false, "Not enough coins");

    // An empty payload has nothing to apply. The count of zero below covers this answer, the
    // unreadable one and the null one together.
    BSExtensions::Handle(Answer(std::string()), true);
    // A payload that cannot be read is the caller's to deal with, and changes nothing.
    EXPECT_THROW(BSExtensions::Handle(Answer(R"({"User": )", true), true), Utility::SerializationException);
    EXPECT_EQ(BSExtensions::Handle(nullptr, true), nullptr);
    EXPECT_EQ(updates, 0);
    // The second argument tells whether Handle puts the reward report into Bootstrap for showing;
    // with false the user is updated all the same.
    BSExtensions::Handle(refused, false);
    EXPECT_EQ(updates, 1);
    EXPECT_NE(Login::User, held);
    EXPECT_EQ(Bootstrap::Instance->RewardReport, nullptr) << "the caller asked to keep the report itself";
    // A report still waiting to be shown gives way to the newer one.
    const auto pending = std::make_shared<GameEngine::RewardReport>();
    Bootstrap::Instance->RewardReport = pending;
    BSExtensions::Handle(refused, true);
    EXPECT_NE(Bootstrap::Instance->RewardReport, nullptr);
    EXPECT_NE(Bootstrap::Instance->RewardReport, pending);

    // The text of the exception is returned, or "none" if nothing was thrown, so each case below
    // fits in one line.
    const auto messageOf = [](const WebClient::Nullable<Answer>& answer) {
        try
        {
            BSExtensions::ThrowIfError(answer, "Error in a purchase");
        }
        catch (const CriticalException& failure)
        {
            failure.SetHandled();
            return std::string(failure.what());
        }
        return std::string("none");
    };
    EXPECT_EQ(messageOf(refused), "Error in a purchase: Not enough coins");
    // Without an answer there is no reason to add, so the title stands alone, without the colon.
    EXPECT_EQ(messageOf(nullptr), "Error in a purchase");
    EXPECT_EQ(messageOf(Answer(std::string(), true)), "none");
    const WebClient::Nullable<Answer> accepted = Answer(std::string(), true);
    // The answer is handed back unchanged, so a call can be wrapped around it in place.
    EXPECT_EQ(BSExtensions::ThrowIfError(accepted, "Error in a purchase"), accepted);
    EXPECT_EQ(BSExtensions::LogError(accepted, "Error in a sale"), accepted);

    const LevelledLog log;
    // With an empty title the colon still comes first, so the entry begins with it.
    driver.AllowError(": Not enough coins");
    driver.AllowError("Error in a sale: Response in null");
    EXPECT_EQ(BSExtensions::LogError(refused, ""), refused) << "the caller goes on with the answer";
    EXPECT_EQ(BSExtensions::LogError(nullptr, "Error in a sale"), nullptr);
    EXPECT_THAT(log.Lines(), testing::IsSupersetOf({"E : Not enough coins", "E Error in a sale: Response in null"}));
    // LogError only writes to the log. The pause gives a message time to open, so that its absence
    // means something.
    driver.Sleep(1.5f);
    EXPECT_FALSE(Bootstrap::Instance->MessagePanel().IsRunningMessage());
}
}
