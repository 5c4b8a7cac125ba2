/*
 * Drives the game through sign-in, session, start-up and failure paths, and checks what the player
 * sees, what is logged and what is left in the data folder. Most tests prepare the launcher's
 * environment or a stored file, launch or sign in, tap through the driver, then read Login, the
 * message dialog and the files. Fakes take the place of the device sign-in services: they answer
 * at once, refuse, or hold the callback until the test calls it. The environment, the two device
 * services and the logger list are shared by the whole process, so a test that changes them has to
 * mind the tests that run after it. Error lines that a step is expected to log are announced with
 * AllowError before that step runs.
 */
#include "app/BSExtensions.h"
#include "app/CriticalException.h"
#include "app/desktop/LocalServer.h"
#include "app/desktop/ProtectedStore.h"
#include "app/Environment.h"
#include "app/Messages.h"
#include "app/panels/AccountPanel.h"
#include "app/panels/LoginPanel.h"
#include "app/session/AndroidLogin.h"
#include "app/session/Authentication.h"
#include "app/session/IosLogin.h"
#include "app/session/Net.h"
#include "app/ShellData.h"
#include "engine/assets/Assets.h"
#include "engine/async/Scheduler.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Frame.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/TextField.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RewardReport.h"
#include "server/store/Store.h"
#include "tests/app/RunningGame.h"
#include "tests/backend-client/ScriptedServer.h"
#include "tests/model/battle/LineCollector.h"
#include "tests/server/Sandbox.h"

#include <regex>

namespace Game
{
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
namespace fs = std::filesystem;

namespace
{
// Relative to the data folder, and resolved by DataFile and Contents. Tests append ".damaged" or
// ".damaged-2" to it to reach the copies the game sets aside.
const std::string SessionFile = "sessions/own/LoginDataKey";

// Serves as a probe of the connection: it goes through when the session can be renewed and throws
// when the server is dead. The task is returned as it is, so the caller has to hand it to Await.
auto StartSession()
{
    return Net::Instance().UserProfileApi->ApiUserProfileStartSessionPostAsync();
}

// Answers inside the call to Authenticate, so the sign-in is decided before that call returns. The
// text is "Canceled" even on success, which also shows that the flag and not the text decides the
// outcome.
struct WillingGameAccount : IGameAccountService
{
    void Initialize(bool) override {}
    void EnableDebugLog() override {}
    void Activate() override {}
    void Authenticate(std::function<void(bool, std::string)> answer) override { answer(Succeeds, "Canceled"); }
    std::string GetIdToken() override { return "a token"; }

    // Read at the moment of each sign-in, so a test may flip it between two attempts on the same
    // object. Left alone, the service refuses.
    bool Succeeds = false;
};

// The stored credential has been revoked, and only the full sign-in gives a new one.
struct ForgetfulApple : IAppleSignIn
{
    void SetRevokedCallback(std::function<void(const std::string&)>) override {}
    void GetCredentialState(const std::string&, std::function<void(CredentialState)> answer, OnError) override
    {
        answer(CredentialState::Revoked);
    }
    // Failing here pushes the sign-in on to LoginWithAppleId, the one way that gives a credential.
    // Its "new user" is what the revocation test later finds in the settings.
    void QuickLogin(OnCredential, OnError failed) override { failed({"Unknown", "no quick way"}); }
    void LoginWithAppleId(OnCredential answer, OnError) override { answer({true, "new user", "a token"}); }
};

// Both keep the caller waiting, and answer only when the test says so.
struct SlowGameAccount : WillingGameAccount
{
    // Keeps the callback instead of calling it, so the sign-in is still pending when this returns.
    // Answer is an empty function until the game has asked, and calling it earlier would throw.
    void Authenticate(std::function<void(bool, std::string)> answer) override { Answer = std::move(answer); }
    std::function<void(bool, std::string)> Answer;
};

// Only the quick way keeps its callback. It never reports a failure, so the sign-in has no reason
// to move on to the full one, and the other calls drop their callbacks.
struct SlowApple : IAppleSignIn
{
    void SetRevokedCallback(std::function<void(const std::string&)>) override {}
    void GetCredentialState(const std::string&, std::function<void(CredentialState)>, OnError) override {}
    void QuickLogin(OnCredential answer, OnError) override { Answer = std::move(answer); }
    void LoginWithAppleId(OnCredential, OnError) override {}
    OnCredential Answer;
};
}

using Session = RunningGame;

// Apple refuses both ways in.
struct RefusingApple : IAppleSignIn
{
    void SetRevokedCallback(std::function<void(const std::string&)>) override {}
    // The question about the stored credential stays without an answer here. UnsureApple below
    // overrides this to answer with an error instead.
    void GetCredentialState(const std::string&, std::function<void(CredentialState)>, OnError) override {}
    void QuickLogin(OnCredential, OnError failed) override { failed({"Unknown", "no quick way"}); }
    void LoginWithAppleId(OnCredential, OnError failed) override { failed({"Canceled", "by the player"}); }
};

// What the device's service gives for the backend, or the text that says why it could not.
TEST(DeviceSignIn, VouchesOnlyWhereItsServiceIsAndSaysWhyNot)
{
    using WebClient::LoginProviders;
    const auto willing = std::make_shared<WillingGameAccount>();
    willing->Succeeds = true;
    const auto unwilling = std::make_shared<WillingGameAccount>();
    // Outcome is compared with AuthData when the task succeeds and with the exception's text when
    // it fails. A case that ends the wrong way is therefore caught too: a token where "Canceled"
    // was expected does not match.
    const struct
    {
        RuntimePlatform Device;
        ExternalPlatform Platform;
        std::shared_ptr<IGameAccountService> Android;
        std::shared_ptr<IAppleSignIn> Apple;
        std::string Outcome; // the token, or the failure's text
    } cases[] = {
        {RuntimePlatform::Android, ExternalPlatform::GooglePlayGames, willing, nullptr, "a token"},
        {RuntimePlatform::Android, ExternalPlatform::GooglePlayGames, unwilling, nullptr,
         "GooglePlayGames Google authentication failed: Canceled"},
        {RuntimePlatform::Linux, ExternalPlatform::GooglePlayGames, willing, nullptr,
         "GooglePlayGames Authenticate failed: not available on Linux"},
        {RuntimePlatform::IPhone, ExternalPlatform::Apple, nullptr, std::make_shared<ForgetfulApple>(), "a token"},
        {RuntimePlatform::IPhone, ExternalPlatform::Apple, nullptr, std::make_shared<RefusingApple>(),
         "Apple Apple authentication failed: Sign in with Apple failed Canceled by the player"},
        {RuntimePlatform::Android, ExternalPlatform::Apple, willing, std::make_shared<ForgetfulApple>(),
         "Apple Authenticate failed: not available on Android"},
        {RuntimePlatform::IPhone, ExternalPlatform::Facebook, willing, std::make_shared<ForgetfulApple>(),
         "External Authenticate failed: platform Facebook not implemented"},
        {RuntimePlatform::Android, ExternalPlatform::Credentials, willing, nullptr,
         "External Authenticate failed: platform Credentials not implemented"},
    };
    // The device and both services are set for each case because the sign-in reads them from
    // process-wide state. Leaving one out would let a case run with the service of the case before
    // it.
    for (const auto& test : cases)
    {
        Environment::Current().Platform = test.Device;
        AndroidLogin::Service = test.Android;
        IosLogin::appleSignInManager = test.Apple;
        // A platform without a mapping still needs a provider for the call. Which one it gets does
        // not matter to a case that fails, since only the failure's text is compared there.
        const auto provider = LoginExtensions::TryMap(test.Platform).value_or(LoginProviders::GooglePlayGames);
        const auto task = LocalExternalAuntefication(test.Platform, provider, {});
        while (!task.IsDone())
        {
            // No fixture runs frames for a plain TEST, so the loop does it: background work gets a
            // chance to finish, then a frame lets the waiting task go on.
            Engine::Scheduler::WaitForBackgroundWork(1);
            Engine::Frame::Run(0);
        }
        try
        {
            const WebClient::ExternalAuthenticationRequest request = task.Result();
            EXPECT_EQ(request.LoginProvider, provider);
            EXPECT_EQ(request.AuthData, test.Outcome);
        }
        catch (const CriticalException& failure)
        {
            // An exception that is not marked as handled asks for the fatal dialog once a game
            // runs. Marking it keeps these expected failures from surfacing in a later test of the
            // same process.
            failure.SetHandled();
            EXPECT_EQ(failure.what(), test.Outcome);
        }
    }
    // Back to the desktop state that the other tests start from, with no device service left
    // behind.
    Environment::Current().Platform = RuntimePlatform::Linux;
    AndroidLogin::Service = nullptr;
    IosLogin::appleSignInManager = nullptr;
}

TEST(DeviceSignIn, OffersEachPlatformOnlyOnItsOwnDevice)
{
    const auto available = [](ExternalPlatform platform) { return Login::IsPlatformAvailable(platform); };
    using enum ExternalPlatform;
    // The debug flag adds Credentials to whatever the device itself offers. An iPhone with a debug
    // build gives Credentials and Apple, while Linux without one gives nothing. Facebook is in
    // none of the lists.
    const struct
    {
        RuntimePlatform Device;
        bool DebugBuild;
        std::vector<ExternalPlatform> Available;
    } cases[] = {{RuntimePlatform::Linux, false, {}},
                 {RuntimePlatform::Linux, true, {Credentials}},
                 {RuntimePlatform::Android, false, {GooglePlayGames}},
                 {RuntimePlatform::IPhone, true, {Credentials, Apple}}};
    for (const auto& [device, debugBuild, expected] : cases)
    {
        Environment::Current().Platform = device;
        Environment::Current().DebugBuild = debugBuild;
        std::vector<ExternalPlatform> offered;
        // copy_if keeps the order of its input, so each expected list has to name its platforms in
        // this order: Credentials, GooglePlayGames, Apple, Facebook.
        std::ranges::copy_if(std::vector{Credentials, GooglePlayGames, Apple, Facebook}, std::back_inserter(offered),
                             available);
        EXPECT_EQ(offered, expected) << Utility::EnumName(device) << " " << debugBuild;
    }
    EXPECT_TRUE(Login::IsMethodAvailable(LoginMethod::Guest) && Login::IsMethodAvailable(LoginMethod::External));

    // Once opened, the e-mail way stays open in any build.
    Environment::Current().DebugBuild = false;
    // Has to come after the table, because the rows without a debug build expect Credentials to be
    // absent.
    Login::UnlockCredentials();
    EXPECT_TRUE(available(Credentials));
    EXPECT_FALSE(available(Facebook));
    Environment::Current().Platform = RuntimePlatform::Linux;
}

TEST_F(Session, KeepsItsTokensToItselfAndRenewsThemUnseen)
{
    // Added before SignIn so that the server starts with it. The two minutes passed further down
    // outlive such a token, which is why a different JwToken afterwards means that it was renewed.
    launcher.Environment.ServerOptions.insert(launcher.Environment.ServerOptions.end(), {"--token-lifetime", "60"});
    SignIn();
    // A copy, since the renewal replaces the value inside LoginData.
    const std::string first = *Login::LoginData->JwToken;
    launcher.Pass(Utility::TimeSpan::FromMinutes(2));

    // Nothing here asks for a renewal. The call is made with the outdated token and still has to
    // succeed, so the renewal happens within the request.
    EXPECT_TRUE(Await(StartSession())->Succeeded);

    const std::string second = *Login::LoginData->JwToken;
    // Brings the files up to date before they are read. The renewed token must be in the session
    // file, which only its owner may read and write, and must be absent from the plain settings
    // and from a crash report.
    Bootstrap::Instance->Save();
    EXPECT_NE(second, first);
    EXPECT_THAT(Contents(SessionFile), StartsWith(R"({"account":{"id":")"));
    EXPECT_THAT(Contents(SessionFile), HasSubstr(R"(,"jwToken":")" + second + R"(","refreshToken":")"));
    EXPECT_EQ(fs::status(DataFile(SessionFile)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT(Contents("settings.json"), Not(HasSubstr(second)));
    EXPECT_THAT(*CriticalException::GenerateReport(std::runtime_error("")), Not(HasSubstr(second)));

    // Tokens belong to the server that issued them, so turning to another one drops the session
    // both in memory and on disk. This comes last because the test has no session left afterwards.
    Login::UseServer("https://elsewhere.example");
    EXPECT_FALSE(Login::LoggedIn() || Login::HaveSavedLoginData());
}

// Support follows a sign-in by these lines.
TEST_F(Session, LogsEachStepOfASignInButNoToken)
{
    // Declared before the guard that removes the collector. Locals are destroyed in reverse order,
    // so the collector leaves the logger list while this vector still exists.
    std::vector<std::string> logged;
    const auto collector = std::make_shared<GameEngine::LineCollector>(logged);
    Utility::Log::LOGGERS.push_back(collector);
    // A shared_ptr built from nullptr and a deleter still runs the deleter when it goes out of
    // scope. It serves as a scope guard here, so the collector is removed even if the test ends
    // early.
    const std::shared_ptr<void> unhook(nullptr, [&](void*) { std::erase(Utility::Log::LOGGERS, collector); });
    // Whole lines are compared, and other lines may stand between two steps. Each search starts at
    // the line matched last, not after it, so two neighbouring steps have to differ or one line
    // would satisfy both.
    const auto inOrder = [&](const std::vector<std::string>& steps) {
        auto from = logged.begin();
        for (const std::string& step : steps)
            if ((from = std::find(from, logged.end(), step)) == logged.end())
                return testing::AssertionFailure() << "no \"" << step << "\" in its place";
        return testing::AssertionSuccess();
    };

    SignIn();
    EXPECT_TRUE(inOrder({"Authentication started", "Guest authentication started", "Guest authentication Succeeded",
                         "Start session started", "Start session Succeeded"}));
    EXPECT_THAT(logged, Not(testing::Contains("Loaded user data")));

    // Without this, the lines of the first sign-in would satisfy the search, and "Guest
    // authentication started" would be found although the relaunch used the stored session.
    logged.clear();
    launcher.Relaunch();
    WaitForTheMap();
    EXPECT_TRUE(
        inOrder({"Loaded user data", "Authentication started", "Start session started", "Start session Succeeded"}));
    EXPECT_THAT(logged, Not(testing::Contains("Guest authentication started")));

    // The new tokens are given easily recognised texts, so that a search through every logged line
    // can show whether one of them leaked.
    Login::RefreshToken(WebClient::RefreshTokenResponse("new token", "new refresh"));
    EXPECT_EQ(logged.back(), "Token changed");
    for (const std::string& line : logged)
        for (const char* secret : {"new token", "new refresh"})
            EXPECT_THAT(line, Not(HasSubstr(secret)));
}

// A guest's tokens are the only way back to their progress, so only a forced log-out ends a guest's session.
TEST_F(Session, OnlyAForcedLogOutEndsAGuestsSession)
{
    SignIn();
    int accountUpdates = 0;
    // Subscribed after SignIn, so the guest's own sign-in is not counted.
    const auto counting = Login::AccountUpdated.Subscribe([&] { ++accountUpdates; });
    // The three API clients each carry their own Authorization key. A key of just "Bearer " is
    // what remains once the token is emptied, so a client that was forgotten at log-out would
    // still show its token here.
    const auto signedOutEverywhere = [] {
        for (const auto& api :
             {Net::Instance().AccountApi->Configuration(), Net::Instance().UserProfileApi->Configuration(),
              Net::Instance().DataApi->Configuration()})
            if (api->GetApiKeyWithPrefix("Authorization") != std::string("Bearer "))
                return false;
        return !Login::LoggedIn() && !Login::User && !Login::HaveSavedLoginData();
    };

    // Without force, a guest's log-out has no effect: the session, the user and the stored entry
    // all stay.
    Login::LogOut(false);
    EXPECT_TRUE(Login::LoggedIn() && Login::User && Login::HaveSavedLoginData());
    Login::LogOut(true);
    EXPECT_TRUE(signedOutEverywhere());

    // Any other session ends without force, as does one whose account is unknown.
    for (const bool hasAccount : {true, false})
    {
        // The second round leaves Account unset, which covers a session whose owner is not known.
        // It must end like that of a full account, not like a guest's.
        WebClient::AuthenticationResponse session{.JwToken = "a", .RefreshToken = "b"};
        if (hasAccount)
            session.Account = WebClient::UserAccountData{.Id = "someone", .IsGuest = false};
        Login::SetLoginData(session);
        Login::LogOut(false);
        EXPECT_TRUE(signedOutEverywhere()) << hasAccount;
    }
    // The two SetLoginData calls in the loop make the two updates. The four LogOut calls add none,
    // including the two that ended those sessions.
    EXPECT_EQ(accountUpdates, 2) << "only taking a session is announced";
    // The subscription refers to a local counter, so it has to go before the test returns.
    Login::AccountUpdated.Unsubscribe(counting);
}

// Support reads the copied report by its headings, so their order and the padded context titles are fixed.
TEST_F(Session, TheCrashReportKeepsItsSectionsAndContextInOrder)
{
    SignIn();
    const std::string report = *CriticalException::GenerateReport(std::runtime_error("boom"));
    // Fragments of the report in the order they must appear. The text between them, such as the
    // stack trace and the times, changes from run to run and is skipped.
    const std::string lines[] = {"-----MESSAGE-----\nboom\n\n-----STACK TRACE-----\n",
                                 "\n\n-----CONTEXT-----\nVersion        : " +
                                     Bootstrap::Instance->AppVersions->DisplayVersion,
                                 "\nPlatform       : Linux",
                                 "\nServerUrl      : " + *Net::Instance().Configuration->BasePath,
                                 "\nServerTime     : ",
                                 "\nAppTime        : ",
                                 "\nCurrentPanel   : Map\n\n-----ACCOUNT-----\n{\"id\":\"" + *Login::Account()->Id,
                                 "\"isGuest\":true,\"roles\":[\"Basic\"],",
                                 "}\n\n-----PROFILE-----\n{"};
    std::size_t at = 0;
    for (const std::string& line : lines)
    {
        // Each search starts behind the end of the fragment found before, so fragments that are
        // swapped or overlap are not found. The ASSERT stops at the first gap, since a position
        // counted on from npos would make the later searches meaningless.
        const std::size_t found = report.find(line, at);
        ASSERT_NE(found, std::string::npos) << "after " << at << ": " << line;
        at = found + line.size();
    }
    // find alone would accept text in front of the first heading or after the profile, so both
    // ends are pinned separately.
    EXPECT_TRUE(report.starts_with(lines[0]) && report.ends_with("}\n\n"));
}

// A report made while the game is still loading has no server, account or player to name yet.
TEST_F(Session, ACrashReportBeforeTheConnectionLeavesItsPartsEmpty)
{
    launcher.Launch();
    // A single step leaves the game with its loading panel up and no connection made yet. Waiting
    // for anything more would let it fill in the parts that are expected to be empty.
    driver.Step();
    const auto report = CriticalException::GenerateReport(std::runtime_error("early"));
    ASSERT_TRUE(report);
    // The heading stays in place with nothing after it, while the account and the profile below
    // are written as null. The sections are thus the same in an early report.
    EXPECT_THAT(*report, HasSubstr("\nServerUrl      : \n"));
    EXPECT_THAT(*report, HasSubstr("\nCurrentPanel   : Loading\n"));
    EXPECT_THAT(*report, HasSubstr("-----ACCOUNT-----\nnull\n\n-----PROFILE-----\nnull\n\n"));
}

TEST_F(Session, SurvivesTheDeathOfItsServerAgainAndAgain)
{
    SignIn();
    const auto account = Login::Account()->Id;
    for (int round = 1; round <= 3; ++round)
    {
        LocalServer::Kill();
        // The failure reaches the caller as an exception and the player as a fatal dialog, so the
        // same dead connection is checked in both places.
        EXPECT_THROW(Await(StartSession()), CriticalException);
        EXPECT_THAT(FatalMessage(), StartsWith("Can't connect to server: "));
        driver.Tap("text:Ok, Restart Game");
        WaitForTheMap();
        EXPECT_EQ(Login::Account()->Id, account);
        // The sign-in was session 1 and each restart starts one more, giving 2, 3 and 4 over the
        // three rounds. The call that met the dead server is not counted, and a lost profile would
        // begin again at 1.
        EXPECT_EQ(Login::User->SessionCount, round + 1);
    }
}

TEST_F(Session, EndsOnAnotherProtocolVersion)
{
    launcher.Launch();
    // Load hands out the object that the game shares, so the change is seen by the start-up's own
    // check. It has to be made after Launch and before the driver lets the start-up run on.
    Engine::Assets::Load<AppVersions>("app/versions").API_Version = "0";
    driver.AllowError("Error in initialization Version missmatch");

    EXPECT_THAT(FatalMessage(), StartsWith("Version missmatch.\nClient Version 0\nServer Version "));
    driver.Tap("Message/Copy");
    EXPECT_THAT(Engine::Clipboard::Text(), HasSubstr("\nCurrentPanel   : Loading\n\n-----ACCOUNT-----\nnull\n\n"));
}

// A server that refuses the check, or a gateway in its place, tells nothing of the version: the start-up ends all the
// same, with the same advice.
TEST_F(Session, EndsOnAVersionCheckThatIsRefusedOrUnreadable)
{
    // One server answers properly but says no, the other returns an HTML page with status 502.
    // Neither gives a version to compare, so both must lead to the same message rather than to a
    // mismatch.
    const ScriptedServer refusing({ScriptedServer::Answer(200, R"({"succeeded": false, "message": "Closed"})")});
    const ScriptedServer gateway({ScriptedServer::Answer(502, "<h1>Bad gateway</h1>", "")});
    launcher.Environment.Server = refusing.Url();
    launcher.Launch();
    driver.AllowError("Error in initialization Version check failed.");
    for (const ScriptedServer* server : {&refusing, &gateway})
    {
        // The first server was set before Launch. For the second, the game restarts from its own
        // dialog without passing through the launcher, so the current environment has to be
        // changed instead.
        if (server != &refusing)
        {
            Environment::Current().Server = server->Url();
            driver.Tap("text:Ok, Restart Game");
        }
        EXPECT_EQ(FatalMessage(), "Version check failed.\nCheck internet and app updates") << server->Url();
        // Shows that the message came from the version check of this very server and not from a
        // leftover dialog of the round before.
        EXPECT_THAT(server->Requests().back(), StartsWith("GET /api/UserProfile/checkVersion "));
    }
}

TEST_F(Session, ARefusedSignInShowsTheServersReasonAndOffersTheLoginPanelAgain)
{
    // The server must speak the version of the content, which the game reads only once it runs.
    std::ifstream versions("content/app/versions.yaml");
    const std::string text{std::istreambuf_iterator<char>(versions), {}};
    std::smatch found;
    // An ASSERT because the capture is used right after it. Without a version that fits, the
    // scripted server would be turned away at the version check and the sign-in never reached.
    ASSERT_TRUE(std::regex_search(text, found, std::regex("API_Version: '([^']*)'")));
    const std::string version = found[1];
    const auto willing = std::make_shared<WillingGameAccount>();
    willing->Succeeds = true;
    AndroidLogin::Service = willing;
    std::vector<std::string> logged;
    const auto collector = std::make_shared<GameEngine::LineCollector>(logged);
    Utility::Log::LOGGERS.push_back(collector);
    const std::shared_ptr<void> unhook(nullptr, [&](void*) { std::erase(Utility::Log::LOGGERS, collector); });

    // Taps is the way from the first page to the sign-in button, and Request is the end of the
    // address it must call. The guest needs one tap, the platform sign-in has to open its page
    // first.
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
        // The answers are used in order: the first passes the version check, the second refuses
        // the sign-in. Every case has its own server, so Requests holds only the calls of that
        // case.
        const ScriptedServer server(
            {ScriptedServer::Answer(200, R"({"succeeded": true, "data": {"apiVersion": ")" + version + R"("}})"),
             ScriptedServer::Answer(200, R"({"succeeded": false, "message": "No more players today"})")});
        // Set in both places, so that what the launcher uses for its next start and what the
        // process holds now agree on server and device.
        for (Environment* environment : {&launcher.Environment, &Environment::Current()})
        {
            environment->Server = server.Url();
            environment->Platform = test.Device;
        }
        // No root exists in the first round, so the game is launched. From the second round on,
        // the running game is closed and started again.
        Bootstrap::Instance ? launcher.Relaunch() : launcher.Launch();
        driver.AllowError(test.Title);
        driver.AllowError("No more players today");
        driver.WaitFor("Login/Guest");
        EXPECT_THAT(Drive::FindVisible("Loading/Status"), IsEmpty()) << "nothing is busy while the player chooses";
        for (const std::string& target : test.Taps)
            driver.Tap(target);
        EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Title")), test.Title);
        EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Description")), "No more players today");
        // The reason has to be the line directly after the title. The check for a following line
        // comes first, because title[1] would otherwise read past the end of the log.
        const auto title = std::ranges::find(logged, test.Title);
        EXPECT_TRUE(title != logged.end() && title + 1 != logged.end() && title[1] == "No more players today");
        driver.Tap("text:Ok");
        driver.WaitFor("Login/Guest");
        EXPECT_FALSE(Login::LoggedIn());
        // The space after the name ends the path, so "authenticateGuest" cannot be matched by a
        // longer address that merely begins the same way.
        EXPECT_THAT(server.Requests().back(), StartsWith("POST /api/Account/" + test.Request + " "));
    }
    AndroidLogin::Service = nullptr;
}

TEST_F(Session, KeepsAStoredSessionThatIsDamagedOrUnknownAndOffersTheLoginPanel)
{
    SignIn();
    // The second language on the list is German, as the expected texts below show. The dialog
    // about the damaged session thus has to come out in the chosen language and not just in
    // English.
    Localization::SetCurrentLanguage(Localization::AvailableLanguages().at(1));
    // The stream is a temporary that closes at the end of the statement, so the cut-off JSON is
    // completely on disk before the game starts again.
    std::ofstream(DataFile(SessionFile)) << "{\"jwToken\": ";
    launcher.Relaunch();
    driver.WaitFor("text:Beschädigte Anmeldung");
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("Message/Description")),
                HasSubstr("liegt jetzt unter " + DataFile(SessionFile).string() + ".damaged"));
    driver.Tap("text:OK");
    driver.Tap("Login/Guest");
    WaitForTheMap();
    EXPECT_EQ(Contents(SessionFile + ".damaged"), "{\"jwToken\": ");

    // This entry can be read, but its tokens mean nothing to the server and its account has no id.
    // It takes the path of an unknown session, not that of a damaged file.
    std::ofstream(DataFile(SessionFile)) << R"({"account": {"isGuest": true}, "jwToken": "a", "refreshToken": "lost"})";
    launcher.Relaunch();
    driver.Sleep(3);
    driver.Tap("Login/Guest");
    WaitForTheMap();
    // The name ending in ".damaged" is already taken by the first file, so the second copy gets a
    // number. Neither replaces the other.
    EXPECT_THAT(Contents(SessionFile + ".damaged-2"), HasSubstr("\"lost\""));
}

// Only a guest's entry outlives a refused token; one without an account is left alone, and neither brings a dialog.
TEST_F(Session, AStoredSessionThatCannotStartQuietlyOffersTheLoginPanel)
{
    // The rows differ only in what is known of the account. Without one, the game is not signed in
    // but the file stays; a full account loses both; a guest keeps both.
    const struct
    {
        const char* Stored;
        bool StaysSignedIn;
        bool StaysStored;
    } cases[] = {{R"({"jwToken": "a", "refreshToken": "b"})", false, true},
                 {R"({"account": {"id": "x"}, "jwToken": "a", "refreshToken": "b"})", false, false},
                 {R"({"account": {"id": "x", "isGuest": true}, "jwToken": "a", "refreshToken": "b"})", true, true}};
    SignIn();
    for (const auto& [stored, staysSignedIn, staysStored] : cases)
    {
        std::ofstream(DataFile(SessionFile)) << stored;
        launcher.Relaunch();
        driver.WaitFor("Login/Guest");
        // A dialog that should not appear cannot be waited for, so time is given for it to come up
        // before its absence is checked.
        driver.Sleep(1.5f);
        EXPECT_FALSE(Bootstrap::Instance->MessagePanel().IsRunningMessage()) << stored;
        EXPECT_EQ(Login::LoggedIn(), staysSignedIn) << stored;
        EXPECT_EQ(fs::exists(DataFile(SessionFile)), staysStored) << stored;
    }
}

// An older version kept the session among the plain settings.
TEST_F(Session, ASessionFromThePlainSettingsMovesIntoTheProtectedStore)
{
    SignIn();
    // The session is taken from its file and put under the old key, so the relaunch meets a valid
    // session in the plain settings and nowhere else.
    const std::string stored = Contents(SessionFile);
    const std::string account = *Login::Account()->Id;
    fs::remove(DataFile(SessionFile));
    Engine::SettingsStore::Instance().SetString("LoginDataKey", stored);
    Engine::SettingsStore::Instance().Save();

    launcher.Relaunch();
    WaitForTheMap();
    EXPECT_EQ(*Login::Account()->Id, account);
    EXPECT_THAT(Contents(SessionFile), HasSubstr(account));
    // The entry is moved and not copied: leaving it behind would keep the tokens in a file that is
    // not meant to hold them.
    EXPECT_THAT(Contents("settings.json"), Not(HasSubstr("LoginDataKey")));
}

TEST_F(Session, ReportsADamagedProfileAndKeepsItWithItsKey)
{
    SignIn();
    const std::string account = *Login::Account()->Id;
    // The server is stopped first, so that the test can open the same store and write to it. The
    // Store below is a temporary and is closed again before the relaunch.
    LocalServer::Stop();
    Server::Store(DataFile("server")).Profiles().SaveProfile(account, "{\"Inventory\": ");
    driver.AllowError("Start session failed");
    driver.AllowError("JSON");

    launcher.Relaunch();
    driver.WaitFor("text:Progress not loaded");
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("Message/Description")), StartsWith("Your progress could not be"));
    driver.Tap("text:OK");
    // The player goes on as a new guest. The checks below then show that neither the new profile
    // nor the new session has overwritten the old pair.
    driver.Tap("Login/Guest");
    WaitForTheMap();

    EXPECT_EQ(Server::Store(DataFile("server")).Profiles().FindProfile(account), "{\"Inventory\": ");
    // The old session holds the tokens of the account that owns the damaged profile. Without it, a
    // repaired profile could not be reached.
    EXPECT_THAT(Contents(SessionFile + ".damaged"), HasSubstr(account));
}

TEST_F(Session, StartsInTheDesktopsLanguageUntilThePlayerChoosesOne)
{
    launcher.Environment.Language = "de";
    launcher.Launch();
    // Tapping the German label is itself the check that the desktop's language was taken.
    driver.Tap("text:Als Gast spielen");
    WaitForTheMap();
    driver.Tap("SettingsTab");
    driver.Tap("Language/Choose");
    driver.Tap("text:English");
    // Stored at once, not only when the game ends.
    driver.Sleep(0.1f);
    EXPECT_THAT(Contents("settings.json"), HasSubstr(R"("GameLanguage": "en")"));

    // The environment still says "de" at this start, so an English label shows that the stored
    // choice comes before the desktop's language.
    launcher.Relaunch();
    driver.WaitFor("text:Settings");
    EXPECT_EQ(Engine::SettingsStore::Instance().GetString("GameLanguage"), "en");
}

TEST_F(Session, SaysInTheWindowThatDamagedSettingsWereSetAsideAndGoesOn)
{
    const std::string damaged = R"({"Integers": {"GameLanguage": )";
    // No game has run yet, so the data folder has to be made by hand before a file can be written
    // into it.
    fs::create_directories(launcher.Environment.DataFolder);
    std::ofstream(DataFile("settings.json")) << damaged;
    launcher.Launch();

    driver.WaitFor("text:Settings reset");
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("Message/Description")),
                HasSubstr("kept as " + DataFile("settings.json.damaged").string()));
    driver.Tap("text:OK");
    driver.Tap("Login/Guest");
    WaitForTheMap();
    EXPECT_EQ(Contents("settings.json.damaged"), damaged);
}

TEST_F(Session, NamesADamagedStoreAndLeavesItAlone)
{
    const std::string file = "server/server.sqlite";
    // Building the store creates its database file, and the temporary is gone at the end of the
    // statement, so the file is complete when it is read next.
    Server::Store(DataFile("server"));
    std::string damaged = Contents(file);
    // The first page stays, so the file still opens.
    std::fill(damaged.begin() + damaged.size() / 2, damaged.end(), 'x');
    std::ofstream(DataFile(file)) << damaged;
    driver.AllowError("Error in initialization");

    launcher.Launch();

    const std::string message = FatalMessage();
    EXPECT_THAT(message, StartsWith("The game's server did not start. Your progress has been left as it is.\n"));
    EXPECT_THAT(message, HasSubstr(file + " cannot be opened"));
    // The failed start must not have changed a byte of the store. Comparing inside EXPECT_TRUE
    // keeps a mismatch from printing two binary files.
    EXPECT_TRUE(Contents(file) == damaged);
}

TEST_F(Session, ASceneWithoutItsBackdropIsFatalRatherThanBlank)
{
    // The template as an emptied file leaves it.
    const std::string backdrop = "battle/backdrop/backdrop";
    const std::string shipped = Server::ReadFile(Engine::Assets::Folder() / (backdrop + ".yaml"));
    // The replaced document outlives a launch, so the guard puts the shipped text back for the
    // tests that follow, however this one ends.
    const std::shared_ptr<void> restore(nullptr, [&](void*) { Engine::Assets::SetDocument(backdrop, shipped); });
    Engine::Assets::SetDocument(backdrop, "{}");
    driver.AllowError("Error in initialization");

    launcher.Launch();

    EXPECT_EQ(FatalMessage(), "The backdrop of battle/backdrop/data/ref is not set");
}

TEST_F(Session, ATemplateFirstBuiltDeepInAScreenIsFatalRatherThanHalfShown)
{
    // The hangar builds the ship's weapons, and no earlier screen needs them.
    const std::string weapon = "battle/weapons/ember-cannon";
    const std::string shipped = Server::ReadFile(Engine::Assets::Folder() / (weapon + ".yaml"));
    const std::shared_ptr<void> restore(nullptr, [&](void*) { Engine::Assets::SetDocument(weapon, shipped); });
    std::string damaged = shipped;
    // The 9 characters of "  Barrel:" give way to a name with one r less, and the rest of the
    // template stays valid. If the text were not there, find would return npos and replace would
    // throw, so the test cannot go on with an undamaged template.
    damaged.replace(damaged.find("  Barrel:"), 9, "  Barel:");
    Engine::Assets::SetDocument(weapon, damaged);
    driver.AllowError("there is no object Barel");

    SignIn();
    driver.Tap("Level 1");

    // The message names the file, the line, the template and the object, so the place of the error
    // can be found from the dialog alone.
    EXPECT_EQ(FatalMessage(), weapon + ".yaml:5: ember-cannon: there is no object Barel to override");
}

TEST_F(Session, AFatalErrorWaitsForAnOpenMessageUnlessItIsHandled)
{
    // One raised before the game started has no game to restart.
    CriticalException("before the run");
    SignIn();
    driver.Sleep(2);
    EXPECT_TRUE(Drive::FindVisible("text:Critical Error").empty());

    // This dialog stays open while the failures below are raised, so any fatal message among them
    // has to wait for it.
    BSExtensions::Run(MessagePanel::MessageOptions::Simple("News", "", "Fine"));
    CriticalException("handled").SetHandled();
    // Of the failures raised while the dialog is open, this is the first that is not handled. The
    // one from "Second" follows while it is still waiting.
    EXPECT_THROW(BSExtensions::ThrowIfError(WebClient::GenericGameplayResponse({}, false, "why"), "First"),
                 CriticalException);
    EXPECT_THROW(BSExtensions::ThrowIfError(nullptr, "Second"), CriticalException);
    driver.Sleep(2);
    driver.Tap("text:Fine");

    // The text is the given title, a colon and the server's message. It also shows that the first
    // failure is the one kept for the dialog.
    EXPECT_EQ(FatalMessage(), "First: why");
    driver.Tap("text:Ok, Restart Game");
    WaitForTheMap();
    driver.Sleep(2);
    // The restart clears what was raised before it: "Second" does not come up in the new game.
    EXPECT_FALSE(Bootstrap::Instance->MessagePanel().IsRunningMessage());
}

TEST_F(Session, TheEmailWayOpensAfterTheTenthTapAndStaysOpenAcrossARestart)
{
    launcher.Launch();
    driver.Tap("Login/Connect");
    // Taps 1 to 9 must change nothing the player can see. The tenth, made separately below, brings
    // the e-mail button and removes the one for unlocking.
    for (int tap = 1; tap < 10; ++tap)
        driver.Tap("Login/Unlock");
    EXPECT_THAT(Drive::FindVisible("Login/Email"), IsEmpty());
    driver.Tap("Login/Unlock");
    EXPECT_THAT(Drive::FindVisible("Login/Unlock"), IsEmpty());

    driver.Tap("Login/Email");
    driver.Tap("Form/Back");
    driver.WaitFor("Login/Guest");
    EXPECT_THAT(Drive::FindVisible("Login/AccountPage"), IsEmpty()) << "the choice begins on its first page";

    // After the restart the e-mail button is tapped without another round of unlocking, so the
    // opened way must have been remembered.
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
    // The user is a copy with the same content at another address. A changed Login::User pointer
    // therefore shows that the answer's data was applied.
    GameEngine::GenericGameplayData data{.User = std::make_shared<GameEngine::User>(*held),
                                         .RewardReport = std::make_shared<GameEngine::RewardReport>()};
    // A refusal that still carries data: the new state has to be taken over although the request
    // itself failed.
    const WebClient::Nullable<Answer> refused =
        Answer(GameEngine::SerializationUtils::SerializeObject(data), false, "Not enough coins");

    // An answer without data and a missing answer both leave the user untouched, so the counter
    // stays at 0. Handle returns null for the missing one.
    BSExtensions::Handle(Answer(std::string()), true);
    EXPECT_EQ(BSExtensions::Handle(nullptr, true), nullptr);
    EXPECT_EQ(updates, 0);
    // Only the data is applied here. Handle does not throw for the refusal, which is left to
    // ThrowIfError, called separately by whoever needs the result.
    BSExtensions::Handle(refused, false);
    EXPECT_EQ(updates, 1);
    EXPECT_NE(Login::User, held);
    EXPECT_EQ(Bootstrap::Instance->RewardReport, nullptr) << "the caller asked to keep the report itself";

    // Turns the outcome into a text that can be compared: the exception's message, or "none" if
    // nothing was thrown. Marking each exception as handled keeps it from opening a fatal dialog
    // over the checks that follow.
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
    // A refusal gives the title, a colon and the server's message. A missing answer has no message
    // to add, so the title stands alone, and a success throws nothing.
    EXPECT_EQ(messageOf(refused), "Error in a purchase: Not enough coins");
    EXPECT_EQ(messageOf(nullptr), "Error in a purchase");
    EXPECT_EQ(messageOf(Answer(std::string(), true)), "none");

    // LogError writes the line but shows no dialog. With an empty title the line begins with the
    // colon, which is the text allowed here.
    driver.AllowError(": Not enough coins");
    driver.AllowError("Error in a sale: Response in null");
    BSExtensions::LogError(refused, "");
    BSExtensions::LogError(nullptr, "Error in a sale");
    driver.Sleep(1.5f);
    EXPECT_FALSE(Bootstrap::Instance->MessagePanel().IsRunningMessage());
}

TEST_F(Session, AFailedPlatformSignInOrLinkIsOnlyAMessage)
{
    const auto service = std::make_shared<WillingGameAccount>();
    AndroidLogin::Service = service;
    // Set before Launch, because the login panel offers Google Play Games only on Android.
    launcher.Environment.Platform = RuntimePlatform::Android;
    launcher.Launch();
    driver.AllowError("GooglePlayGames Google authentication failed: Canceled");
    driver.Tap("Login/Connect");
    driver.Tap("Login/PlayGames");
    driver.WaitFor("text:External authentication failed");
    driver.Tap("text:Ok");
    driver.Tap("Login/Guest");
    WaitForTheMap();

    // This server has nobody to verify the token with, and nothing is linked to unlink.
    service->Succeeds = true;
    // Linked chooses the direction: false tries to link the platform, true to unlink it. The last
    // row is a platform that has no way to be linked at all.
    const struct
    {
        ExternalPlatform Platform;
        bool Linked;
        std::string Message;
    } cases[] = {{ExternalPlatform::GooglePlayGames, false, "Failed to link: "},
                 {ExternalPlatform::GooglePlayGames, true, "Failed to unlink: "},
                 {ExternalPlatform::Credentials, false, "Unknown externalPlatform Credentials"}};
    for (const auto& [platform, linked, message] : cases)
    {
        AccountPanel::RunLinkAction(platform, linked, {});
        EXPECT_THAT(Drive::TextWithin(driver.WaitFor("Message/Description")), StartsWith(message));
        driver.Tap("text:Ok");
        // Gives a second dialog, such as a fatal one, the time to appear after the first has been
        // closed.
        driver.Sleep(2);
        EXPECT_FALSE(Bootstrap::Instance->MessagePanel().IsRunningMessage()) << message;
    }
}

// Each failure brings its own message, so a copy never carries an earlier failure's report.
TEST_F(Session, ARefusalAfterAFailedPlatformSignInCopiesOnlyItsOwnText)
{
    std::vector<std::string> logged;
    const auto collector = std::make_shared<GameEngine::LineCollector>(logged);
    Utility::Log::LOGGERS.push_back(collector);
    const std::shared_ptr<void> unhook(nullptr, [&](void*) { std::erase(Utility::Log::LOGGERS, collector); });
    AndroidLogin::Service = std::make_shared<WillingGameAccount>();
    launcher.Environment.Platform = RuntimePlatform::Android;
    launcher.Launch();
    driver.AllowError("GooglePlayGames Google authentication failed: Canceled");
    driver.AllowError("Credentials authentication failed");
    driver.AllowError("password");
    driver.Tap("Login/Connect");
    driver.Tap("Login/PlayGames");
    driver.Tap("Message/Copy");
    // The failed platform sign-in was an exception, so its copy is a full report with a stack
    // trace. This puts the text on the clipboard that must be gone after the second copy.
    EXPECT_THAT(Engine::Clipboard::Text(), HasSubstr("-----STACK TRACE-----"));
    driver.Tap("text:Ok");

    driver.Tap("Login/Connect");
    for (int tap = 0; tap < 10; ++tap)
        driver.Tap("Login/Unlock");
    driver.Tap("Login/Email");
    // The text is set directly on the field and the password stays empty, so the refusal concerns
    // the form and not the device's service, and has no stack trace to offer.
    driver.WaitFor("Form/Mail").Get<Engine::TextField>()->SetText("nobody@example.org");
    driver.Tap("SignIn");
    driver.WaitFor("text:Credentials authentication failed");
    EXPECT_THAT(Drive::FindVisible("Loading/Status"), Not(IsEmpty())) << "busy again once the form is sent";
    EXPECT_THAT(logged, testing::IsSupersetOf({"External authentication started: GooglePlayGames",
                                               "External authentication started: Credentials",
                                               "Credentials authentication started"}));
    driver.Tap("Message/Copy");
    EXPECT_THAT(Engine::Clipboard::Text(), StartsWith("Credentials authentication failed\n"));
    EXPECT_THAT(Engine::Clipboard::Text(), Not(HasSubstr("-----STACK TRACE-----")));
}

// Only a guest outlives a token that cannot be renewed; without a session the game cannot go on.
TEST_F(Session, ALinkThatEndsTheSessionIsFatal)
{
    const auto service = std::make_shared<WillingGameAccount>();
    service->Succeeds = true;
    AndroidLogin::Service = service;
    launcher.Environment.Platform = RuntimePlatform::Android;
    SignIn();
    // The guest just signed in is turned into a full account whose tokens are both useless. As a
    // guest it would keep its session and the start of the test would prove nothing.
    Login::LoginData->Account->IsGuest = false;
    Login::LoginData->JwToken = "expired";
    Login::LoginData->RefreshToken = "revoked";
    // The API clients hold the tokens on their own. Without this they would go on sending the
    // valid ones from the sign-in, and the link would not meet a refused token.
    Net::Instance().UpdateTokens();

    AccountPanel::RunLinkAction(ExternalPlatform::GooglePlayGames, false, {});
    EXPECT_EQ(FatalMessage(), "Not signed in");
    EXPECT_FALSE(Login::LoggedIn());
}

TEST_F(Session, ALinkedSignInCanBeRemovedOnlyWhileAnotherWayInIsLeft)
{
    AndroidLogin::Service = std::make_shared<WillingGameAccount>();
    launcher.Environment.Platform = RuntimePlatform::Android;
    SignIn();
    driver.Tap("text:Settings");
    driver.Tap("Manage");
    // Looked up again at each use, so that the checks read the button that is on the screen at
    // that moment.
    const auto playGames = [&] { return driver.WaitFor("Account/PlayGames").Get<Engine::Button>(); };
    EXPECT_TRUE(playGames()->Interactable()) << "it can be linked";
    EXPECT_THAT(Drive::FindVisible("Account/Apple"), IsEmpty());
    EXPECT_THAT(Drive::FindVisible("Account/Facebook"), IsEmpty());

    using WebClient::LoginProviders;
    // Unlinking needs a verified e-mail address or a second provider. With Google Play Games alone
    // and no verified address the button is disabled, and either of the two enables it.
    const struct
    {
        bool IsVerified;
        std::vector<LoginProviders> Providers;
        bool CanUnlink;
    } cases[] = {{false, {LoginProviders::GooglePlayGames}, false},
                 {true, {LoginProviders::GooglePlayGames}, true},
                 {false, {LoginProviders::GooglePlayGames, LoginProviders::Apple}, true}};
    for (const auto& [isVerified, providers, canUnlink] : cases)
    {
        Login::LoginData->Account->IsVerified = isVerified;
        Login::LoginData->Account->LoginProviders = providers;
        // Changing the fields alone tells nobody. Setting the same data again announces an account
        // update, and the open panel follows it.
        Login::SetLoginData(Login::LoginData);
        EXPECT_EQ(playGames()->Interactable(), canUnlink) << providers.size() << " providers";
        EXPECT_THAT(Drive::FindVisible("Account/Apple"), IsEmpty()) << "not on this device";
    }
}

// A guest's session outlives the revocation: it is the only key to their progress.
TEST_F(Session, ARevokedAppleIdRestartsTheGameAndCanBeReplaced)
{
    std::vector<std::string> logged;
    const auto collector = std::make_shared<GameEngine::LineCollector>(logged);
    Utility::Log::LOGGERS.push_back(collector);
    const std::shared_ptr<void> unhook(nullptr, [&](void*) { std::erase(Utility::Log::LOGGERS, collector); });
    SignIn();
    Engine::SettingsStore& settings = Engine::SettingsStore::Instance();
    IosLogin::appleSignInManager = std::make_shared<ForgetfulApple>();
    launcher.Environment.Platform = Environment::Current().Platform = RuntimePlatform::IPhone;
    // The stored user id is what the start-up asks Apple about. It is saved to disk so that the
    // relaunched game finds it, and the answer "Revoked" then has to remove it.
    settings.SetString("AppleUserId", "old user");
    settings.Save();
    launcher.Relaunch();

    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Title")), "Credentials revoked");
    EXPECT_TRUE(Login::LoggedIn()) << "a guest";
    EXPECT_THAT(logged, testing::Contains("Received revoked callback Stored credential Revoked"));
    EXPECT_THAT(Contents("settings.json"), Not(HasSubstr("AppleUserId")));
    EXPECT_THAT(Drive::FindVisible("Message/Copy"), IsEmpty());
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Description")), "Stored credential Revoked\nApp will restart");
    EXPECT_FALSE(settings.Has("AppleUserId"));
    // This handle turns false when the root it points to is destroyed. Waiting for that shows that
    // the tap really ended the old game.
    const auto oldRoot = Bootstrap::Instance;
    driver.Tap("text:Ok");
    driver.WaitUntil([&] { return !oldRoot; }, "the restart");

    // The quick way fails and the full one succeeds, so a revoked id does not stand in the way of
    // a new sign-in. The id that comes with it takes the empty place in the settings.
    EXPECT_EQ(Await(IosLogin::AuthenticateAsync({})).AuthData, "a token");
    EXPECT_EQ(settings.GetString("AppleUserId"), "new user");
}

TEST_F(Session, RefusesASecondGameInItsFolderAndALostKeyring)
{
    launcher.Launch();
    // The running game holds its data folder, so a second claim on the same path has to throw
    // instead of letting two games write to one set of files.
    EXPECT_THROW(DataFolder(launcher.Environment.DataFolder), Utility::InvalidOperationException);

    // The file says that the secret lies in a keyring which cannot give it. Read has to throw
    // here, because reporting the secret as absent would make the game treat it as never stored.
    std::ofstream(DataFile("secret.keyring")) << "an entry";
    EXPECT_THROW(ProtectedStore(launcher.Environment.DataFolder).Read("secret"), Utility::InvalidOperationException);
}

// When the root goes, the start-up ends where it next asks for its token: after the loading screen's pause has run
// its full length, or at once in the wait of the server chooser (which then stores nothing) or the login panel. No
// root is left to show a fatal dialog on.
TEST_F(Session, ARootDestroyedDuringTheStartUpEndsItWithoutADialog)
{
    const struct
    {
        const char* waitingFor; // none: the loading screen's pause
        bool debugBuild;
    } cases[] = {{nullptr, false}, {"ServerChooser/Select", true}, {"Login/Guest", false}};
    std::vector<std::string> logged;
    const auto collector = std::make_shared<GameEngine::LineCollector>(logged);
    Utility::Log::LOGGERS.push_back(collector);
    // The game adds a sink of its own at its first launch.
    const std::shared_ptr<void> unhook(nullptr, [&](void*) { std::erase(Utility::Log::LOGGERS, collector); });
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.waitingFor ? c.waitingFor : "the loading screen's pause");
        logged.clear();
        // Removed before each launch, so that finding the key at the end could only mean that this
        // start-up stored it.
        Engine::SettingsStore::Instance().Remove("ServerPanel_Servers");
        launcher.Environment.DebugBuild = c.debugBuild;
        launcher.Launch();
        // Both arms of the conditional need the same type, so the result of WaitFor is cast to
        // void to match Sleep.
        c.waitingFor ? static_cast<void>(driver.WaitFor(c.waitingFor)) : driver.Sleep(0.05f);
        Bootstrap::Instance->Owner().Destroy();
        if (!c.waitingFor)
            driver.Sleep(0.1f); // a failure logged here would fail the step
        // Allowed only now, after the short sleep above. In the pause case a cancellation logged
        // right after the root was destroyed would fail the test, as it may come only when the
        // pause has run out.
        driver.AllowError("Error in initialization The operation was canceled.");
        // Long enough for the loading screen's pause to reach its end, where the start-up notices
        // that it has been cancelled.
        driver.Sleep(3);
        EXPECT_TRUE(Drive::FindVisible("text:Critical Error").empty());
        EXPECT_FALSE(Bootstrap::Instance);
        EXPECT_FALSE(Engine::SettingsStore::Instance().Has("ServerPanel_Servers"));
        EXPECT_THAT(logged, testing::Contains("Error in initialization The operation was canceled."));
    }
}

// A caller that gives up on a device sign-in gets a cancelled task, whatever the service answers afterwards.
TEST_F(Session, ADeviceSignInGivenUpOnEndsCancelledWhateverTheServiceAnswersLater)
{
    const auto google = std::make_shared<SlowGameAccount>();
    const auto apple = std::make_shared<SlowApple>();
    AndroidLogin::Service = google;
    IosLogin::appleSignInManager = apple;
    const std::shared_ptr<void> desktop(nullptr, [](void*) {
        AndroidLogin::Service = nullptr;
        IosLogin::appleSignInManager = nullptr;
    });
    launcher.Launch();

    Engine::CancellationSource caller;
    // Both sign-ins share one source, so a single Cancel gives up on both.
    const auto android = AndroidLogin::AuthenticateAsync(caller.Token());
    const auto ios = IosLogin::AuthenticateAsync(caller.Token());
    driver.Sleep(0.1f);
    // If one of them were finished already, cancelling it would prove nothing, and its Answer
    // might never have been set.
    ASSERT_FALSE(android.IsDone() || ios.IsDone());
    caller.Cancel();
    driver.Sleep(0.1f);
    // The late answers report success on purpose. They arrive at tasks that are already cancelled
    // and must neither complete them nor fail.
    google->Answer(true, "Success");
    apple->Answer({true, "user", "a token"});
    driver.Sleep(0.1f);
    EXPECT_THROW(android.Result(), Engine::OperationCanceledException);
    EXPECT_THROW(ios.Result(), Engine::OperationCanceledException);
}

// A wait of the login panel that its caller gives up on ends cancelled, and leaves what it showed up.
TEST_F(Session, ALoginWaitGivenUpOnEndsCancelledAndLeavesItsPartUp)
{
    SignIn();
    // The panel is taken from its reference while the map is up, so its waits can be started
    // without a start-up behind them. The check below makes sure that it is hidden at first.
    LoginPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/login").GetPanel<LoginPanel>();
    ASSERT_TRUE(Drive::FindVisible("Login/Methods/FirstPage/Guest").empty());
    // Two sources, so that each wait is cancelled by its own caller and neither depends on the
    // other.
    Engine::CancellationSource methods, form;
    const auto method = panel.SelectLoginMethod().SelectLoginMethod(methods.Token());
    const auto credentials = panel.EnterCredentials().EnterCredentials(form.Token());
    driver.Sleep(0.5f);
    methods.Cancel();
    form.Cancel();
    driver.Sleep(0.5f);
    EXPECT_THROW(method.Result(), Engine::OperationCanceledException);
    EXPECT_THROW(credentials.Result(), Engine::OperationCanceledException);
    // Cancelling ends the wait only. Taking the page and the form off the screen is left to the
    // caller.
    EXPECT_FALSE(Drive::FindVisible("Login/Methods/FirstPage/Guest").empty());
    EXPECT_FALSE(Drive::FindVisible("Login/Form/SignIn").empty());
}

// Each service is started once per process, in its steps; what fails on the Apple side is a warning. An earlier test
// of the same process may have started them already: then neither starts again.
TEST(DeviceServices, StartOnceAndWarnOfWhatAppleRefuses)
{
    struct CountingGameAccount : WillingGameAccount
    {
        // The flag is recorded as a word, so the list shows both the order of the three steps and
        // that a token was requested.
        void Initialize(bool requestIdToken) override { Calls.push_back(requestIdToken ? "id token" : "no token"); }
        void EnableDebugLog() override { Calls.push_back("debug log"); }
        void Activate() override { Calls.push_back("activate"); }
        std::vector<std::string> Calls;
    };
    struct UnsureApple : RefusingApple
    {
        // Reports an error in place of a state. The user id is recorded, to show that the question
        // was about the one in the settings.
        void GetCredentialState(const std::string& user, std::function<void(CredentialState)>, OnError failed) override
        {
            Asked.push_back(user);
            failed({"Failed", "no answer"});
        }
        std::vector<std::string> Asked;
    };
    std::vector<std::string> logged;
    const auto collector = std::make_shared<GameEngine::LineCollector>(logged);
    Utility::Log::LOGGERS.push_back(collector);
    const std::shared_ptr<void> unhook(nullptr, [&](void*) { std::erase(Utility::Log::LOGGERS, collector); });

    const auto android = std::make_shared<CountingGameAccount>();
    AndroidLogin::Service = android;
    // Called twice in a row: if the services start here, a second start would leave each step in
    // the list twice.
    AndroidLogin::Init();
    AndroidLogin::Init();
    EXPECT_THAT(android->Calls,
                testing::AnyOf(testing::IsEmpty(), testing::ElementsAre("id token", "debug log", "activate")));

    Engine::SettingsStore::Instance().SetString("AppleUserId", "stored user");
    const auto apple = std::make_shared<UnsureApple>();
    IosLogin::appleSignInManager = apple;
    IosLogin::Init();
    IosLogin::Init();
    EXPECT_THAT(apple->Asked, testing::AnyOf(testing::IsEmpty(), testing::ElementsAre("stored user")));
    std::vector<std::string> warnings{"Quick Login Failed Unknown no quick way",
                                      "Sign in with Apple failed Canceled by the player"};
    // This warning comes from Init and precedes the two of the sign-in. If an earlier test had
    // already started the Apple side, Asked is empty and only two lines are expected instead of
    // three.
    if (!apple->Asked.empty())
        warnings.insert(warnings.begin(), "Error while trying to get credential state Failed no answer");
    const auto task = IosLogin::AuthenticateAsync({});
    // The fake answers inside its calls, so running frames is enough here and no background work
    // has to be waited for.
    while (!task.IsDone())
        Engine::Frame::Run(0);
    EXPECT_FALSE(task.Result().Succeded);
    EXPECT_TRUE(Engine::SettingsStore::Instance().Has("AppleUserId")) << "only a success replaces it";
    // The whole log is compared, so it also shows that the Android start and the repeated Init
    // calls wrote nothing.
    EXPECT_EQ(logged, warnings);
    Engine::SettingsStore::Instance().Remove("AppleUserId");
    AndroidLogin::Service = nullptr;
    IosLogin::appleSignInManager = nullptr;
}
}
