/*
 * Signs a player in through the device's own service, Google Play Games or Apple, with fakes that
 * answer, refuse, stay silent or revoke on cue. The fakes go into the statics
 * AndroidLogin::Service and IosLogin::appleSignInManager, which outlive a single test, so several
 * tests put null back at their end or through a guard. The DeviceSignIn and DeviceServices tests
 * call the login code with no game running, while the Session tests start the whole game and drive
 * it by taps and waits. A fake and the platform have to be in place before the launch or relaunch
 * that is to meet them, because the start-up itself asks Apple about a stored ID.
 */
#include "app/CriticalException.h"
#include "app/Environment.h"
#include "app/Messages.h"
#include "app/panels/AccountPanel.h"
#include "app/panels/LoginPanel.h"
#include "app/session/AndroidLogin.h"
#include "app/session/Authentication.h"
#include "app/session/IosLogin.h"
#include "app/session/Net.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/SettingsStore.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/TextField.h"
#include "tests/app/session/Session.h"
#include "tests/engine/async/Finish.h"

namespace Game
{
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace
{
// The stored credential has been revoked, or is not found, and only the full sign-in gives a new one.
struct ForgetfulApple : IAppleSignIn
{
    // Revoked is the default because most users of this fake want the stored ID to be lost; the
    // tests of other states pass their own.
    explicit ForgetfulApple(CredentialState state = CredentialState::Revoked) : State(state) {}

    // The callback is dropped, so with this fake a revocation can reach the game only through
    // GetCredentialState.
    void SetRevokedCallback(std::function<void(const std::string&)>) override {}
    // The answer comes before the call returns, and it is the same for whatever user ID is asked
    // about.
    void GetCredentialState(const std::string&, std::function<void(CredentialState)> answer, OnError) override
    {
        answer(State);
    }
    // This failure is what sends the sign-in on to LoginWithAppleId.
    void QuickLogin(OnCredential, OnError failed) override { failed({"Unknown", "no quick way"}); }
    // The second value is what the game stores as AppleUserId after a success, and the third is
    // what goes to the backend.
    void LoginWithAppleId(OnCredential answer, OnError) override { answer({true, "new user", "a token"}); }

    CredentialState State;
};

// The quick way in offers a stored password, which the backend cannot use, so only the full sign-in gives a token.
struct KeychainApple : ForgetfulApple
{
    // This is a success as far as the callback goes, marked only by the leading false. A sign-in
    // that took every quick answer would pass on "a password" where the tests expect "a token".
    void QuickLogin(OnCredential answer, OnError) override { answer({false, "keychain user", "a password"}); }
};

// Apple's own word that the credential was revoked comes when Apple says so.
struct RevokingApple : ForgetfulApple
{
    // Authorized keeps the check at start-up quiet, so the only revocation the game hears of is
    // the one the test sends through Revoke.
    RevokingApple() : ForgetfulApple(CredentialState::Authorized) {}
    // Revoke is empty until the game has subscribed, and calling an empty std::function throws, so
    // a test has to let the game start first.
    void SetRevokedCallback(std::function<void(const std::string&)> revoked) override { Revoke = std::move(revoked); }
    std::function<void(const std::string&)> Revoke;
};

// Both keep the caller waiting, and answer only when the test says so.
struct SlowGameAccount : WillingGameAccount
{
    // Only the latest answer is held: a second call would replace the first one, which would then
    // never be answered.
    void Authenticate(std::function<void(bool, std::string)> answer) override { Answer = std::move(answer); }
    std::function<void(bool, std::string)> Answer;
};

// Only the quick way is held back for the test. The full sign-in never answers, so a flow that
// went on to it could end only by being cancelled.
struct SlowApple : IAppleSignIn
{
    void SetRevokedCallback(std::function<void(const std::string&)>) override {}
    void GetCredentialState(const std::string&, std::function<void(CredentialState)>, OnError) override {}
    void QuickLogin(OnCredential answer, OnError) override { Answer = std::move(answer); }
    void LoginWithAppleId(OnCredential, OnError) override {}
    OnCredential Answer;
};

// Apple refuses both ways in.
struct RefusingApple : IAppleSignIn
{
    void SetRevokedCallback(std::function<void(const std::string&)>) override {}
    void GetCredentialState(const std::string&, std::function<void(CredentialState)>, OnError) override {}
    void QuickLogin(OnCredential, OnError failed) override { failed({"Unknown", "no quick way"}); }
    // The caller's failure carries the text of this second refusal, with its two parts joined by a
    // space: "Sign in with Apple failed Canceled by the player". The refusal of the quick way
    // shows only in the log.
    void LoginWithAppleId(OnCredential, OnError failed) override { failed({"Canceled", "by the player"}); }
};
}

// What the device's service gives for the backend, or the text that says why it could not.
TEST(DeviceSignIn, VouchesOnlyWhereItsServiceIsAndSaysWhyNot)
{
    using WebClient::LoginProviders;
    const auto willing = std::make_shared<WillingGameAccount>();
    willing->Succeeds = true;
    // Succeeds stays false here, so Authenticate answers with "Canceled", which ends the text
    // expected in the second row.
    const auto unwilling = std::make_shared<WillingGameAccount>();
    // Device and service are varied apart from each other. The Linux row has a willing Google
    // service and the Android row for Apple has a working Apple one, and both must still be
    // refused because the device is the wrong one.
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
        {RuntimePlatform::IPhone, ExternalPlatform::Apple, nullptr, std::make_shared<KeychainApple>(), "a token"},
        {RuntimePlatform::IPhone, ExternalPlatform::Apple, nullptr, std::make_shared<RefusingApple>(),
         "Apple Apple authentication failed: Sign in with Apple failed Canceled by the player"},
        {RuntimePlatform::Android, ExternalPlatform::Apple, willing, std::make_shared<ForgetfulApple>(),
         "Apple Authenticate failed: not available on Android"},
        {RuntimePlatform::IPhone, ExternalPlatform::Facebook, willing, std::make_shared<ForgetfulApple>(),
         "External Authenticate failed: platform Facebook not implemented"},
        {RuntimePlatform::Android, ExternalPlatform::Credentials, willing, nullptr,
         "External Authenticate failed: platform Credentials not implemented"},
    };
    for (const auto& test : cases)
    {
        // All three are process-wide, so each row sets every one of them, null included, and
        // nothing lingers from the row before.
        Environment::Current().Platform = test.Device;
        AndroidLogin::Service = test.Android;
        IosLogin::appleSignInManager = test.Apple;
        // The fallback only fills the argument for a platform that maps to no provider.
        const auto provider = LoginExtensions::TryMap(test.Platform).value_or(LoginProviders::GooglePlayGames);
        // The call stands outside the try, so a refusal has to arrive through the task: a call
        // that threw by itself would fail the test.
        const auto task = LocalExternalAuntefication(test.Platform, provider, {});
        try
        {
            const WebClient::ExternalAuthenticationRequest request = Engine::Finish(task);
            EXPECT_EQ(request.LoginProvider, provider);
            // Outcome serves both ways out. A row that should have failed but gave a token is
            // caught here, and one that should have given a token but failed is caught by the
            // comparison in the handler.
            EXPECT_EQ(request.AuthData, test.Outcome);
        }
        catch (const CriticalException& failure)
        {
            failure.SetHandled();
            EXPECT_EQ(failure.what(), test.Outcome);
        }
    }
    // The tests that follow in this process start from a desktop without device services.
    Environment::Current().Platform = RuntimePlatform::Linux;
    AndroidLogin::Service = nullptr;
    IosLogin::appleSignInManager = nullptr;
}

TEST(DeviceSignIn, OffersEachPlatformOnlyOnItsOwnDevice)
{
    // The device and the opened e-mail way are the process's: the tests after this one find them as they were.
    const std::shared_ptr<void> restore(nullptr, [kept = Environment::Current()](void*) {
        // A shared_ptr runs its deleter even for a null pointer, which makes this a guard that
        // also works when the test is left early. The environment is copied when the lambda is
        // made, before the first row changes it.
        Environment::Current() = kept;
        Login::Reset();
    });
    const auto available = [](ExternalPlatform platform) { return Login::IsPlatformAvailable(platform); };
    using enum ExternalPlatform;
    // The debug flag decides only about the e-mail way: Linux offers nothing without it and
    // Credentials with it. Facebook is expected in no row.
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
        // The candidates keep their order when copied, so an expected list must follow it too, as
        // {Credentials, Apple} does.
        std::ranges::copy_if(std::vector{Credentials, GooglePlayGames, Apple, Facebook}, std::back_inserter(offered),
                             available);
        EXPECT_EQ(offered, expected) << Utility::EnumName(device) << " " << debugBuild;
    }
    EXPECT_TRUE(Login::IsMethodAvailable(LoginMethod::Guest) && Login::IsMethodAvailable(LoginMethod::External));

    // Once opened, the e-mail way stays open in any build.
    Environment::Current().DebugBuild = false;
    // DebugBuild is false by now, so only the unlocking can account for Credentials being offered
    // below.
    Login::UnlockCredentials();
    EXPECT_TRUE(available(Credentials));
    EXPECT_FALSE(available(Facebook));
}

TEST_F(Session, AFailedPlatformSignInOrLinkIsOnlyAMessage)
{
    const auto service = std::make_shared<WillingGameAccount>();
    // Succeeds is still false, so the first sign-in is refused. The same object is turned willing
    // later, when the linking has to get past Google and fail at the server.
    AndroidLogin::Service = service;
    launcher.Environment.Platform = RuntimePlatform::Android;
    launcher.Launch();
    // The expected error is named before the taps that cause it to be logged.
    driver.AllowError("GooglePlayGames Google authentication failed: Canceled");
    driver.Tap("Login/Connect");
    driver.Tap("Login/PlayGames");
    driver.WaitFor("text:External authentication failed");
    driver.Tap("text:Ok");
    driver.Tap("Login/Guest");
    WaitForTheMap();

    // This server has nobody to verify the token with, and nothing is linked to unlink.
    service->Succeeds = true;
    // Linked picks the direction: false asks for a link and true for its removal, as the first two
    // messages show. Only the beginning of each message is compared.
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
        // Two seconds give a second message time to appear, so that the check after it means the
        // failure was told once.
        driver.Sleep(2);
        EXPECT_FALSE(Bootstrap::Instance->MessagePanel().IsRunningMessage()) << message;
    }
}

// Each failure brings its own message, so a copy never carries an earlier failure's report.
TEST_F(Session, ARefusalAfterAFailedPlatformSignInCopiesOnlyItsOwnText)
{
    const LevelledLog log;
    AndroidLogin::Service = std::make_shared<WillingGameAccount>();
    launcher.Environment.Platform = RuntimePlatform::Android;
    launcher.Launch();
    driver.AllowError("GooglePlayGames Google authentication failed: Canceled");
    driver.AllowError("Credentials authentication failed");
    driver.AllowError("password");
    driver.Tap("Login/Connect");
    driver.Tap("Login/PlayGames");
    driver.Tap("Message/Copy");
    // This shows that the first failure did leave a report with a trace. Without it, the missing
    // trace in the second copy would prove nothing.
    EXPECT_THAT(Engine::Clipboard::Text(), HasSubstr("-----STACK TRACE-----"));
    driver.Tap("text:Ok");

    driver.Tap("Login/Connect");
    // Ten taps open the e-mail way; fewer leave its button hidden.
    for (int tap = 0; tap < 10; ++tap)
        driver.Tap("Login/Unlock");
    driver.Tap("Login/Email");
    // Only the address is filled in and the password stays empty, so the form is refused.
    driver.WaitFor("Form/Mail").Get<Engine::TextField>()->SetText("nobody@example.org");
    driver.Tap("SignIn");
    driver.WaitFor("text:Credentials authentication failed");
    EXPECT_THAT(Drive::FindVisible("Loading/Status"), Not(IsEmpty())) << "busy again once the form is sent";
    // IsSupersetOf asks only that these lines were logged, in any order and among others. The
    // leading letter is the level: T for a step, E for an error.
    EXPECT_THAT(log.Lines(),
                testing::IsSupersetOf({"T External authentication started: GooglePlayGames",
                                       "E GooglePlayGames Google authentication failed: Canceled",
                                       "T External authentication started: Credentials",
                                       "T Credentials authentication started", "E Credentials authentication failed"}));
    driver.Tap("Message/Copy");
    // The line break pins the title as the whole first line of the copy.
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
    // SignIn makes a guest, whose session would survive the refused renewal, so the account is
    // turned into another kind in place.
    Login::LoginData->Account->IsGuest = false;
    // Both tokens have to be useless: the first so that the link request is refused, the second so
    // that the renewal which follows is refused as well.
    Login::LoginData->JwToken = "expired";
    Login::LoginData->RefreshToken = "revoked";
    // The tokens were written straight into LoginData, and the API clients would go on using the
    // good ones until they are told.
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
    // The button is looked up again at each use, so no pointer to it is held across the changes of
    // login data below.
    const auto playGames = [&] { return driver.WaitFor("Account/PlayGames").Get<Engine::Button>(); };
    EXPECT_TRUE(playGames()->Interactable()) << "it can be linked";
    EXPECT_THAT(Drive::FindVisible("Account/Apple"), IsEmpty());
    EXPECT_THAT(Drive::FindVisible("Account/Facebook"), IsEmpty());

    using WebClient::LoginProviders;
    // The rows work the rule through: a single provider without a verified e-mail must stay, while
    // either a verified e-mail or a second provider makes it removable.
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
        // Editing the account in place announces nothing. Handing the same data to SetLoginData
        // does, and that is what makes the panel look at it again.
        Login::SetLoginData(Login::LoginData);
        EXPECT_EQ(playGames()->Interactable(), canUnlink) << providers.size() << " providers";
        // This matters most in the last row, where Apple counts as the other way in although its
        // button is not shown.
        EXPECT_THAT(Drive::FindVisible("Account/Apple"), IsEmpty()) << "not on this device";
    }
}

// A guest's session outlives the revocation: it is the only key to their progress.
TEST_F(Session, ARevokedAppleIdRestartsTheGameAndCanBeReplaced)
{
    const LevelledLog log;
    SignIn();
    Engine::SettingsStore& settings = Engine::SettingsStore::Instance();
    IosLogin::appleSignInManager = std::make_shared<ForgetfulApple>();
    // The environment a launch starts from and the one now in force are separate objects, so the
    // platform is set in both.
    launcher.Environment.Platform = Environment::Current().Platform = RuntimePlatform::IPhone;
    settings.SetString("AppleUserId", "old user");
    // The ID is written out first, so that its absence from settings.json later shows a removal
    // and not a value that never got there.
    settings.Save();
    launcher.Relaunch();

    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Title")), "Credentials revoked");
    EXPECT_TRUE(Login::LoggedIn()) << "a guest";
    EXPECT_THAT(log.Lines(), testing::Contains("W Received revoked callback Stored credential Revoked"));
    EXPECT_THAT(Contents("settings.json"), Not(HasSubstr("AppleUserId")));
    EXPECT_THAT(Drive::FindVisible("Message/Copy"), IsEmpty());
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Description")), "Stored credential Revoked\nApp will restart");
    EXPECT_FALSE(settings.Has("AppleUserId"));
    // The reference turns false once the object it points to is destroyed, which tells the test
    // that the old game is gone.
    const auto oldRoot = Bootstrap::Instance;
    driver.Tap("text:Ok");
    driver.WaitUntil([&] { return !oldRoot; }, "the restart");

    // The quick way fails, the full sign-in gives "a token" for "new user", and that user takes
    // the place of the ID that was removed.
    const IosLogin::Result answer = Await(IosLogin::AuthenticateAsync({}));
    EXPECT_EQ(answer.AuthData, "a token");
    EXPECT_EQ(answer.Message, std::nullopt) << "a success has no failure text";
    EXPECT_EQ(settings.GetString("AppleUserId"), "new user");
}

// A revocation that comes while another message is up is told once that message is closed, and the game restarts
// once however often Apple says it meanwhile.
TEST_F(Session, ARevocationWaitsForAnOpenMessageAndRestartsTheGameOnce)
{
    SignIn();
    const auto apple = std::make_shared<RevokingApple>();
    IosLogin::appleSignInManager = apple;
    launcher.Environment.Platform = Environment::Current().Platform = RuntimePlatform::IPhone;
    // The Apple side is started once until it is reset, so this makes the relaunch hand its
    // callback to the new fake.
    IosLogin::Reset();
    launcher.Relaunch();
    WaitForTheMap();

    BSExtensions::Run(MessagePanel::MessageOptions::Simple("Elsewhere", "Something else", "Ok", false));
    driver.WaitFor("text:Elsewhere");
    // The revocation comes while the other message is still open, so the next tap on Ok must close
    // that one and not answer the revocation unseen.
    apple->Revoke("by the player");
    driver.Sleep(0.5f);
    driver.Tap("text:Ok");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("text:Credentials revoked")), "Credentials revoked");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Description")), "by the player\nApp will restart");
    // This one arrives while the message about the first is on show, and it must add neither a
    // message nor a restart.
    apple->Revoke("again");
    driver.Sleep(0.5f);

    const auto oldRoot = Bootstrap::Instance;
    driver.Tap("text:Ok");
    driver.WaitUntil([&] { return !oldRoot; }, "the restart");
    WaitForTheMap();
    const auto newRoot = Bootstrap::Instance;
    // A restart or message left over from the second revocation gets two seconds to show itself.
    driver.Sleep(2);
    EXPECT_EQ(Bootstrap::Instance, newRoot) << "no second restart";
    EXPECT_THAT(Drive::FindVisible("Message/Description"), IsEmpty());
    IosLogin::appleSignInManager = nullptr;
}

// A stored Apple ID that Apple no longer knows is treated as revoked, and ends a session that is not a guest's.
TEST_F(Session, AnAppleIdThatIsNotFoundIsTreatedAsRevoked)
{
    SignIn();
    Engine::SettingsStore& settings = Engine::SettingsStore::Instance();
    IosLogin::appleSignInManager = std::make_shared<ForgetfulApple>(IAppleSignIn::CredentialState::NotFound);
    launcher.Environment.Platform = Environment::Current().Platform = RuntimePlatform::IPhone;
    settings.SetString("AppleUserId", "old user");
    settings.Save();
    // The session is changed in its file and not in memory, because the relaunch restores it from
    // there.
    std::string stored = Contents(SessionFile);
    const auto guest = stored.find(R"("isGuest":true)");
    // The replacement below would throw on npos, so the test stops here if the file spells the
    // flag in another way.
    ASSERT_NE(guest, std::string::npos);
    // The 14 characters replaced are the nine of the quoted name, the colon and the four of true.
    stored.replace(guest, 14, R"("isGuest":false)");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // relaunch reads it.
    std::ofstream(DataFile(SessionFile)) << stored;
    launcher.Relaunch();
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Description")), "Stored credential NotFound\nApp will restart");
    EXPECT_FALSE(settings.Has("AppleUserId"));
    // A guest would still be signed in here; any other account loses both the session in memory
    // and its file.
    EXPECT_FALSE(Login::LoggedIn());
    EXPECT_FALSE(std::filesystem::exists(DataFile(SessionFile)));
}

// A stored Apple ID that Apple still vouches for, or has moved to another team, is left alone, and so is the session.
TEST_F(Session, AnAppleIdThatIsStillKnownIsKept)
{
    SignIn();
    Engine::SettingsStore& settings = Engine::SettingsStore::Instance();
    launcher.Environment.Platform = Environment::Current().Platform = RuntimePlatform::IPhone;
    const std::shared_ptr<void> desktop(nullptr, [](void*) { IosLogin::appleSignInManager = nullptr; });
    for (const auto state : {IAppleSignIn::CredentialState::Authorized, IAppleSignIn::CredentialState::Transferred})
    {
        IosLogin::appleSignInManager = std::make_shared<ForgetfulApple>(state);
        settings.SetString("AppleUserId", "old user");
        settings.Save();
        // The stored ID is looked at once in a run of the game.
        IosLogin::Reset();
        launcher.Relaunch();
        WaitForTheMap();
        // The map is up by now, so the start-up has had its chance to show a message about the ID.
        EXPECT_THAT(Drive::FindVisible("Message/Description"), testing::IsEmpty());
        EXPECT_EQ(settings.GetString("AppleUserId"), "old user");
        EXPECT_TRUE(Login::LoggedIn());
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
    // The platform is left as it is, since the sign-ins below are called directly and so pass by
    // the check of the device that LocalExternalAuntefication makes.
    launcher.Launch();

    // One source stands behind both sign-ins, so a single Cancel reaches the two of them.
    Engine::CancellationSource caller;
    const auto android = AndroidLogin::AuthenticateAsync(caller.Token());
    const auto ios = IosLogin::AuthenticateAsync(caller.Token());
    driver.Sleep(0.1f);
    // Both must be truly waiting at this point, or the cancellation below would have nothing to
    // cut short.
    ASSERT_FALSE(android.IsDone() || ios.IsDone());
    caller.Cancel();
    driver.Sleep(0.1f);
    // Both late answers are successes. If they could still win over the cancellation, Result would
    // return a token below and not throw.
    google->Answer(true, "Success");
    apple->Answer({true, "user", "a token"});
    driver.Sleep(0.1f);
    EXPECT_THROW(android.Result(), Engine::OperationCanceledException);
    EXPECT_THROW(ios.Result(), Engine::OperationCanceledException);
}

// A wait of the login panel that its caller gives up on ends cancelled, and leaves the pages it showed in sight.
TEST_F(Session, ALoginWaitGivenUpOnEndsCancelledAndLeavesItsPagesShown)
{
    SignIn();
    LoginPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/login").GetPanel<LoginPanel>();
    // Signing in has left the login pages hidden, so their being in sight at the end is the work
    // of the two calls below.
    ASSERT_TRUE(Drive::FindVisible("Login/Methods/FirstPage/Guest").empty());
    // Each wait has a source of its own, so each has to answer to its own cancellation.
    Engine::CancellationSource methods, form;
    const auto method = panel.SelectLoginMethod().SelectLoginMethod(methods.Token());
    const auto credentials = panel.EnterCredentials().EnterCredentials(form.Token());
    driver.Sleep(0.5f);
    methods.Cancel();
    form.Cancel();
    driver.Sleep(0.5f);
    EXPECT_THROW(method.Result(), Engine::OperationCanceledException);
    EXPECT_THROW(credentials.Result(), Engine::OperationCanceledException);
    EXPECT_FALSE(Drive::FindVisible("Login/Methods/FirstPage/Guest").empty());
    EXPECT_FALSE(Drive::FindVisible("Login/Form/SignIn").empty());
}

// Each service is started once per run of the game, in its steps; what fails on the Apple side is a warning.
TEST(DeviceServices, StartOnceAndWarnOfWhatAppleRefuses)
{
    struct CountingGameAccount : WillingGameAccount
    {
        // The flag is recorded as text, so one list shows both the order of the steps and the
        // argument.
        void Initialize(bool requestIdToken) override { Calls.push_back(requestIdToken ? "id token" : "no token"); }
        void EnableDebugLog() override { Calls.push_back("debug log"); }
        void Activate() override { Calls.push_back("activate"); }
        std::vector<std::string> Calls;
    };
    struct UnsureApple : RefusingApple
    {
        void GetCredentialState(const std::string& user, std::function<void(CredentialState)>, OnError failed) override
        {
            // The user is noted before the refusal, so the test can count the questions as well as
            // see whom they were about.
            Asked.push_back(user);
            failed({"Failed", "no answer"});
        }
        std::vector<std::string> Asked;
    };
    const LevelledLog log;
    // As the end of a run leaves them, for the next.
    const std::shared_ptr<void> ended(nullptr, [](void*) {
        AndroidLogin::Reset();
        IosLogin::Reset();
    });

    const auto android = std::make_shared<CountingGameAccount>();
    AndroidLogin::Service = android;
    AndroidLogin::Init();
    AndroidLogin::Init();
    // There are three entries after two calls of Init, so the second call did nothing.
    EXPECT_THAT(android->Calls, testing::ElementsAre("id token", "debug log", "activate"));
    AndroidLogin::Reset();
    AndroidLogin::Init();
    // Three steps from the first run and three from the second make six.
    EXPECT_EQ(android->Calls.size(), 6u) << "another run starts it again";

    Engine::SettingsStore::Instance().SetString("AppleUserId", "stored user");
    const auto apple = std::make_shared<UnsureApple>();
    IosLogin::appleSignInManager = apple;
    IosLogin::Init();
    IosLogin::Init();
    EXPECT_THAT(apple->Asked, testing::ElementsAre("stored user"));
    // The order is that of events: the credential check made by Init, then the quick way, then the
    // full sign-in. The whole log is compared with this list, so one more line of any kind would
    // fail the test.
    const std::vector<std::string> warnings{"W Error while trying to get credential state Failed no answer",
                                            "W Quick Login Failed Unknown no quick way",
                                            "W Sign in with Apple failed Canceled by the player"};
    // A refusal comes back from IosLogin as a result with Succeded false; the exception seen in
    // the first test is made further up.
    EXPECT_FALSE(Engine::Finish(IosLogin::AuthenticateAsync({})).Succeded);
    EXPECT_TRUE(Engine::SettingsStore::Instance().Has("AppleUserId")) << "only a success replaces it";
    EXPECT_EQ(log.Lines(), warnings);
    Engine::SettingsStore::Instance().Remove("AppleUserId");
    AndroidLogin::Service = nullptr;
    IosLogin::appleSignInManager = nullptr;
}
}
