#include "app/Bootstrap.h"
#include "app/desktop/Keyring.h"
#include "app/desktop/LocalServer.h"
#include "app/desktop/ProtectedStore.h"
#include "app/Environment.h"
#include "app/services/Notifications.h"
#include "engine/platform/SettingsStore.h"
#include "model/meta/inventory/ShipItem.h"
#include "server/store/Store.h"
#include "tests/app/session/Session.h"
#include "ui/dialogs/MessagePanel.h"
#include "ui/localization/Localization.h"

namespace Game
{
namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

TEST_F(Session, KeepsAStoredSessionThatIsDamagedOrUnknownAndOffersTheLoginPanel)
{
    SignIn();
    Localization::SetCurrentLanguage(Localization::AvailableLanguages().at(1));
    std::ofstream(DataFile(SessionFile)) << "{\"jwToken\": ";
    launcher.Relaunch();
    driver.WaitFor("text:Beschädigte Anmeldung");
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("Message/Description")),
                HasSubstr("liegt jetzt unter " + DataFile(SessionFile).string() + ".damaged"));
    driver.Tap("text:OK");
    driver.Tap("Login/Guest");
    WaitForTheMap();
    EXPECT_EQ(Contents(SessionFile + ".damaged"), "{\"jwToken\": ");

    std::ofstream(DataFile(SessionFile)) << R"({"account": {"isGuest": true}, "jwToken": "a", "refreshToken": "lost"})";
    launcher.Relaunch();
    driver.Sleep(3);
    driver.Tap("Login/Guest");
    WaitForTheMap();
    EXPECT_THAT(Contents(SessionFile + ".damaged-2"), HasSubstr("\"lost\""));
}

// Only a guest's entry outlives a refused token; one without an account is left alone, and neither brings a dialog.
TEST_F(Session, AStoredSessionThatCannotStartQuietlyOffersTheLoginPanel)
{
    const struct
    {
        const char* Stored;
        bool StaysSignedIn;
        bool StaysStored;
    } cases[] = {{R"({"jwToken": "a", "refreshToken": "b"})", false, true},
                 {R"({"account": {"id": "x"}, "jwToken": "a", "refreshToken": "b"})", false, false},
                 {R"({"account": {"id": "x", "isGuest": true}, "jwToken": "a", "refreshToken": "b"})", true, true},
                 // Nothing to renew it with: the refusal stands, and nothing is lost.
                 {R"({"account": {"id": "x"}, "jwToken": "a"})", true, true}};
    SignIn();
    for (const auto& [stored, staysSignedIn, staysStored] : cases)
    {
        std::ofstream(DataFile(SessionFile)) << stored;
        launcher.Relaunch();
        driver.WaitFor("Login/Guest");
        driver.Sleep(1.5f);
        EXPECT_FALSE(Bootstrap::Instance->MessagePanel().IsRunningMessage()) << stored;
        EXPECT_EQ(Login::LoggedIn(), staysSignedIn) << stored;
        EXPECT_EQ(fs::exists(DataFile(SessionFile)), staysStored) << stored;
    }
}

// Only the server knows the account as it is now: whether it is a guest's, which decides whether a token that cannot
// be renewed ends the session, and which platforms are linked. Each start keeps its word in place of the stored one.
TEST_F(Session, EachStartStoresTheServersAccountInPlaceOfTheOneItRestored)
{
    SignIn();
    const WebClient::UserAccountData account = *Login::Account();
    WebClient::AuthenticationResponse stale = *Login::LoginData;
    stale.Account = std::make_shared<WebClient::UserAccountData>(account);
    stale.Account->UserName = "a stale name";
    stale.Account->IsGuest = false;
    stale.Account->LoginProviders = std::vector{WebClient::LoginProviders::Facebook};
    std::ofstream(DataFile(SessionFile)) << stale.ToJson();

    launcher.Relaunch();
    WaitForTheMap();
    EXPECT_EQ(*Login::Account(), account);
    EXPECT_THAT(Contents(SessionFile), HasSubstr(R"("isGuest":true)"));
    EXPECT_THAT(Contents(SessionFile), Not(HasSubstr("a stale name")));
    EXPECT_THAT(Contents(SessionFile), Not(HasSubstr("Facebook")));
}

// An older version kept the session among the plain settings.
TEST_F(Session, ASessionFromThePlainSettingsMovesIntoTheProtectedStore)
{
    SignIn();
    const std::string stored = Contents(SessionFile);
    const std::string account = *Login::Account()->Id;
    fs::remove(DataFile(SessionFile));
    Engine::SettingsStore::Instance().SetString("LoginDataKey", stored);
    Engine::SettingsStore::Instance().Save();

    launcher.Relaunch();
    WaitForTheMap();
    EXPECT_EQ(*Login::Account()->Id, account);
    EXPECT_THAT(Contents(SessionFile), HasSubstr(account));
    EXPECT_THAT(Contents("settings.json"), Not(HasSubstr("LoginDataKey")));
}

TEST_F(Session, ReportsADamagedProfileAndKeepsItWithItsKey)
{
    SignIn();
    const std::string account = *Login::Account()->Id;
    LocalServer::Stop();
    Server::Store(DataFile("server")).Profiles().SaveProfile(account, "{\"Inventory\": ");
    driver.AllowError("Start session failed");
    driver.AllowError("The server could not do that");
    const LevelledLog log;

    launcher.Relaunch();
    driver.WaitFor("text:Progress not loaded");
    EXPECT_THAT(log.Lines(), testing::Contains("E Start session failed"));
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("Message/Description")), StartsWith("Your progress could not be"));
    driver.Tap("text:OK");
    driver.Tap("Login/Guest");
    WaitForTheMap();

    EXPECT_EQ(Server::Store(DataFile("server")).Profiles().FindProfile(account), "{\"Inventory\": ");
    EXPECT_THAT(Contents(SessionFile + ".damaged"), HasSubstr(account));
}

// A profile that the server may hold but never makes: nothing to fly. The map says so and stays, and the profile too.
TEST_F(Session, AProfileWithoutAShipSaysSoOnTheMapAndStaysAsItIs)
{
    SignIn();
    const std::string account = *Login::Account()->Id;
    LocalServer::Stop();
    Server::Store(DataFile("server")).Profiles().SaveProfile(account, R"({"Version": 1})");
    launcher.Relaunch();
    WaitForTheMap();

    for (int tap = 0; tap < 2; ++tap)
    {
        driver.Tap("Level 1");
        driver.WaitFor("text:No ship");
        EXPECT_THAT(Drive::TextWithin(driver.WaitFor("Message/Description")),
                    HasSubstr("so no level can be flown. It has been left as it is."));
        driver.Tap("text:OK");
    }
    EXPECT_FALSE(Drive::FindVisible("Level 1").empty());
    EXPECT_TRUE(std::ranges::empty(Login::RequireUser().Inventory.Ships()));
    EXPECT_TRUE(Login::RequireUser().ShipFits.empty());
}

// Levels beyond what the item's prototype describes: the hangar cannot be built, and the map says so and stays.
TEST_F(Session, AProfileThatTheHangarCannotShowLeavesTheMapWithTheReason)
{
    SignIn();
    const std::string account = *Login::Account()->Id;
    LocalServer::Stop();
    const std::string stored = R"({"Version": 1, "Inventory": {"_items": [
        {"SubType": "ShipItem", "Prototype": "ships/kestrel", "Level": 99}]}})";
    Server::Store(DataFile("server")).Profiles().SaveProfile(account, stored);
    driver.AllowError("There is no level 99 among 5");
    launcher.Relaunch();
    WaitForTheMap();

    driver.Tap("Level 1");
    driver.WaitFor("text:Level not opened");
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("Message/Description")),
                AllOf(HasSubstr("Your profile has been left as it is."), HasSubstr("There is no level 99 among 5")));
    driver.Tap("text:OK");
    driver.WaitFor("Level 1");
    for (const auto& ship : Login::RequireUser().Inventory.Ships())
        EXPECT_EQ(ship->Level, 99);
}

TEST_F(Session, StartsInTheDesktopsLanguageUntilThePlayerChoosesOne)
{
    launcher.Environment.Language = "de";
    launcher.Launch();
    driver.Tap("text:Als Gast spielen");
    WaitForTheMap();
    driver.Tap("SettingsTab");
    driver.Tap("Language/Choose");
    driver.Tap("text:English");
    // Stored at once, not only when the game ends.
    driver.Sleep(0.1f);
    EXPECT_THAT(Contents("settings.json"), HasSubstr(R"("GameLanguage": "en")"));

    // The next start, which reads what is stored: a relaunch only reloads the scene, and keeps the language in use.
    launcher.Launch();
    WaitForTheMap();
    driver.WaitFor("text:Settings");
    EXPECT_EQ(Engine::SettingsStore::Instance().GetString("GameLanguage"), "en");
}

// A folder that has never stored a language, on a desktop whose language the game does not speak, starts in the
// first, whatever the run before it in the same process chose.
TEST_F(Session, AFolderWithoutALanguageStartsInTheFirstAfterARunThatChoseAnother)
{
    const fs::path first = launcher.Environment.DataFolder;
    SignIn();
    Localization::SetCurrentLanguage(Localization::AvailableLanguages().at(1));

    launcher.Environment.DataFolder = first / "another";
    launcher.Launch();
    driver.WaitFor("Login/Guest");
    EXPECT_EQ(Localization::CurrentLanguage(), Localization::AvailableLanguages().front());
    launcher.Environment.DataFolder = first;
}

TEST_F(Session, SaysInTheWindowThatDamagedSettingsWereSetAsideAndGoesOn)
{
    const std::string damaged = R"({"Integers": {"GameLanguage": )";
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

// A settings file that cannot even be read (here a folder stands in its place, which stops root too) is not
// replaced either, so the player hears that changes will not be kept until it can be.
TEST_F(Session, SaysInTheWindowThatUnreadableSettingsAreNotKeptAndLeavesThemAlone)
{
    fs::create_directories(DataFile("settings.json"));
    launcher.Launch();

    driver.WaitFor("text:Settings not kept");
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("Message/Description")),
                HasSubstr("Cannot read " + DataFile("settings.json").string() + ": Is a directory"));
    driver.Tap("text:OK");
    driver.Tap("Login/Guest");
    WaitForTheMap();
    launcher.Relaunch();
    WaitForTheMap();
    EXPECT_TRUE(fs::is_directory(DataFile("settings.json")));
    EXPECT_FALSE(fs::exists(DataFile("settings.json.damaged")));
}

// A switch that cannot be saved (a folder where the draft belongs stops root too, as a full disk would) says so once,
// keeps its value for a later save, and the file before it stays.
TEST_F(Session, ASwitchThatCannotBeSavedSaysSoOnceAndIsSavedLater)
{
    SignIn();
    driver.Tap("text:Settings");
    const std::string before = Contents("settings.json");
    const fs::path obstacle = DataFile("settings.json.new");
    fs::create_directory(obstacle);
    driver.AllowError("Cannot write");

    driver.Tap("Rows/Music/Switch");
    driver.WaitFor("text:Settings not saved");
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("Message/Description")),
                HasSubstr("Cannot write " + DataFile("settings.json").string()));
    driver.Tap("text:OK");
    driver.Tap("Rows/Effects/Switch");
    driver.Sleep(1);
    EXPECT_THAT(Drive::FindVisible("text:Settings not saved"), testing::IsEmpty());
    EXPECT_EQ(Contents("settings.json"), before);

    fs::remove(obstacle);
    // The reminders' switch outlives the game, and the next game in this process must find it on again.
    const std::shared_ptr<void> switchBack(nullptr, [](void*) {
        if (Notifications::Instance)
            Notifications::SetEnabled(true);
    });
    driver.Tap("Rows/Reminders/Switch");
    driver.Sleep(1);
    EXPECT_THAT(Contents("settings.json"), HasSubstr(R"("AUDIO_MUSIC_MUTED": 1)"));
    EXPECT_THAT(Contents("settings.json"), HasSubstr(R"("AUDIO_EFFECTS_MUTED": 1)"));

    // Once saving has worked again, a new failure is news.
    fs::create_directory(obstacle);
    driver.Tap("Rows/Music/Switch");
    driver.WaitFor("text:Settings not saved");
    driver.Tap("text:OK");
    fs::remove(obstacle);
    driver.Tap("Rows/Music/Switch");
}

// A language chosen while the settings cannot be saved says so as the switches do, in the language just chosen, and
// is saved with the next change.
TEST_F(Session, ALanguageThatCannotBeSavedSaysSoAndIsSavedLater)
{
    SignIn();
    driver.Tap("text:Settings");
    const fs::path obstacle = DataFile("settings.json.new");
    fs::create_directory(obstacle);
    driver.AllowError("Cannot write");

    driver.Tap("Language/Choose");
    driver.Tap("text:Deutsch");
    driver.WaitFor("text:Einstellungen nicht gesichert");
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("Message/Description")),
                HasSubstr("Cannot write " + DataFile("settings.json").string()));
    driver.Tap("text:OK");
    EXPECT_THAT(Contents("settings.json"), Not(HasSubstr("GameLanguage")));

    fs::remove(obstacle);
    driver.Tap("Rows/Music/Switch");
    driver.Sleep(1);
    EXPECT_THAT(Contents("settings.json"), HasSubstr(R"("GameLanguage": "de")"));
    driver.Tap("Rows/Music/Switch");
}

// Another folder that cannot be saved is news, though the game before it in the same process ended unable to save.
TEST_F(Session, AnotherFolderThatCannotBeSavedIsToldOfAfterARunThatEndedUnableToSave)
{
    const fs::path first = launcher.Environment.DataFolder;
    driver.AllowError("Cannot write");
    for (const fs::path& folder : {first, first / "another"})
    {
        launcher.Environment.DataFolder = folder;
        SignIn();
        driver.Tap("text:Settings");
        fs::create_directory(DataFile("settings.json.new"));
        driver.Tap("Rows/Music/Switch");
        driver.WaitFor("text:Settings not saved");
        driver.Tap("text:OK");
    }
    fs::remove(DataFile("settings.json.new"));
    launcher.Environment.DataFolder = first;
}

TEST_F(Session, NamesADamagedStoreAndLeavesItAlone)
{
    const std::string file = "server/server.sqlite";
    Server::Store(DataFile("server"));
    std::string damaged = Contents(file);
    // The first page stays, so the file still opens.
    std::fill(damaged.begin() + damaged.size() / 2, damaged.end(), 'x');
    std::ofstream(DataFile(file)) << damaged;
    driver.AllowError("Error in initialization");

    testing::internal::CaptureStderr();
    launcher.Launch();

    const std::string message = FatalMessage();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_THAT(message, StartsWith("The game's server did not start. Your progress has been left as it is.\n"));
    EXPECT_THAT(message, HasSubstr(file + " cannot be opened"));
    EXPECT_TRUE(Contents(file) == damaged);
    // The game hears out the server that it started, rather than starting a second one that says it all again.
    std::size_t said = 0;
    for (std::size_t at = 0; (at = errors.find("ionweave-server: ", at)) != std::string::npos; ++at)
        ++said;
    EXPECT_EQ(said, 1) << errors;
}

// A server that ends without a word, here over an option it does not know, ends the start at once and names the
// program that failed.
TEST_F(Session, AServerThatEndsWithoutAWordIsNamed)
{
    launcher.Environment.ServerOptions.push_back("--no-such-option");
    driver.AllowError("Error in initialization");

    launcher.Launch();

    const std::string message = FatalMessage();
    EXPECT_THAT(message, StartsWith("The game's server did not start."));
    EXPECT_THAT(message, testing::EndsWith("/ionweave-server"));
}

TEST_F(Session, RefusesASecondGameInItsFolderAndALostKeyring)
{
    launcher.Launch();
    EXPECT_THROW(DataFolder(launcher.Environment.DataFolder), Utility::InvalidOperationException);

    const ProtectedStore store(launcher.Environment.DataFolder);
    std::ofstream(DataFile("secret.keyring")) << "an entry";
    EXPECT_THROW(store.Read("secret"), Utility::InvalidOperationException);

    // A new sign-in in its place, or giving it up, lets go of what the keyring held.
    store.Write("secret", "a new one");
    EXPECT_EQ(store.Read("secret"), "a new one");
    EXPECT_FALSE(fs::exists(DataFile("secret.keyring")));
    std::ofstream(DataFile("secret.keyring")) << "an entry";
    store.Remove("secret");
    EXPECT_FALSE(store.Has("secret"));
    EXPECT_EQ(store.Read("secret"), std::nullopt);
}

// What the keyring holds never lands in the clear in the data folder, which backups and copies carry away: not when a
// former guest's session is kept, nor when a new session takes its place.
TEST_F(Session, ASessionSetAsideFromTheKeyringStaysInIt)
{
    std::map<std::string, std::string> keyring;
    Keyring::UseInstead(&keyring);
    const std::unique_ptr<void, void (*)(void*)> desktopAgain(&keyring, [](void*) { Keyring::UseInstead(nullptr); });
    SignIn();
    const std::string guestToken = *Login::LoginData->RefreshToken;
    EXPECT_FALSE(fs::exists(DataFile(SessionFile)));

    auto next = std::make_shared<WebClient::AuthenticationResponse>(*Login::LoginData);
    next->Account = std::make_shared<WebClient::UserAccountData>(*next->Account);
    next->Account->Id = "another account";
    next->Account->IsGuest = false;
    next->RefreshToken = "the next token";
    Login::SetLoginData(next);

    for (const auto& file : fs::recursive_directory_iterator(launcher.Environment.DataFolder))
        if (file.is_regular_file())
            EXPECT_THAT(Contents(fs::relative(file.path(), launcher.Environment.DataFolder).string()),
                        Not(HasSubstr(guestToken)))
                << file.path();

    // Putting the set-aside marker back brings the guest's session back from the keyring.
    const ProtectedStore store(DataFile("sessions/own"));
    EXPECT_THAT(*store.Read("LoginDataKey"), HasSubstr("the next token"));
    fs::rename(DataFile(SessionFile + ".keyring.damaged"), DataFile("sessions/own/Guest.keyring"));
    EXPECT_THAT(*store.Read("Guest"), HasSubstr(guestToken));
    store.Write("Guest", "a later session");
    EXPECT_EQ(store.Read("Guest"), "a later session");
    EXPECT_THAT(*store.Read("LoginDataKey"), HasSubstr("the next token"));
    EXPECT_EQ(keyring.size(), 2);
}
}
