#include "app/Bootstrap.h"
#include "app/Environment.h"
#include "app/panels/AccountPanel.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "backend-client/client/ApiClient.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Clipboard.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextField.h"
#include "tests/app/session/Session.h"
#include "tests/backend-client/ScriptedServer.h"
#include "ui/dialogs/MessagePanel.h"
#include "ui/Refs.h"

namespace Game
{
using testing::IsEmpty;

class AccountPanelTest : public RunningGame
{
protected:
    // A debug build on the desktop, which offers none of the platforms.
    void OpenTheAccount()
    {
        launcher.Environment.DebugBuild = true;
        launcher.Launch();
        // The game's own server.
        driver.WaitFor("ServerChooser/Address").Get<Engine::TextField>()->SetText("");
        driver.Tap("ServerChooser/Select");
        driver.Tap("Login/Guest");
        WaitForTheMap();
        driver.Tap("text:Settings");
        driver.Tap("Manage");
        driver.WaitFor("Account/LogOut");
    }

    // From here until the result is dropped, the game runs on an Android whose sign-in service signs in.
    [[nodiscard]] static std::shared_ptr<void> OnAnAndroidThatSignsIn()
    {
        const auto willing = std::make_shared<WillingGameAccount>();
        willing->Succeeds = true;
        AndroidLogin::Service = willing;
        Environment::Current().Platform = RuntimePlatform::Android;
        return {nullptr, [](void*) {
                    AndroidLogin::Service = nullptr;
                    Environment::Current().Platform = RuntimePlatform::Linux;
                }};
    }
};

// The rows of platforms that this device cannot use stay hidden; a debug build still shows a linked one, with its
// hint, in its linked look, and lets it go only while another way in is left.
TEST_F(AccountPanelTest, ShowsTheAccountAndOnlyTheLinkedRowsThatADeviceCannotUse)
{
    OpenTheAccount();
    const std::string id = *Login::Account()->Id;
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Account/Id")), id);
    driver.Tap("Account/CopyId");
    EXPECT_EQ(Engine::Clipboard::Text(), id);
    for (const char* row : {"Account/PlayGames", "Account/Apple", "Account/Facebook"})
        EXPECT_THAT(Drive::FindVisible(row), IsEmpty()) << row;

    using WebClient::LoginProviders;
    for (const auto& [providers, canUnlink] : {std::pair{std::vector{LoginProviders::Apple}, false},
                                               {{LoginProviders::Apple, LoginProviders::Facebook}, true}})
    {
        Login::LoginData->Account->LoginProviders = providers;
        Login::SetLoginData(Login::LoginData);
        EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Account/Apple/Caption")), "Unlink Apple ID");
        driver.WaitFor("Account/Apple/Elsewhere");
        EXPECT_EQ(driver.WaitFor("Account/Apple").Get<Engine::Button>()->Interactable(), canUnlink);
        EXPECT_THAT(Drive::FindVisible("Account/PlayGames"), IsEmpty());
    }
}

// A name is shown as it was chosen, also one that holds what a designer's text would take for marks of colour and size.
TEST_F(AccountPanelTest, ShowsTheNameAsItWasChosen)
{
    OpenTheAccount();
    const std::string name = "<#000000>Ace</color><size=1>";
    Login::LoginData->Account->UserName = name;
    Login::SetLoginData(Login::LoginData);
    driver.Step();
    EXPECT_EQ(driver.WaitFor("Account/UserName").Get<Engine::Label>()->Layout().Glyphs().size(), name.size());
}

// A link that fails says why in a box whose text can be copied, and the game goes on.
TEST_F(AccountPanelTest, AFailedLinkSaysWhyInABoxThatCanBeCopied)
{
    OpenTheAccount();
    AccountPanel::RunLinkAction(ExternalPlatform::Facebook, false, {});
    const std::string why = Drive::TextWithin(driver.WaitFor("Message/Description"));
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Title")), "Error");
    driver.Tap("Message/Copy");
    EXPECT_EQ(Engine::Clipboard::Text(), "Error\n" + why);
    driver.Tap("text:Ok");
    driver.Sleep(1.5f);
    EXPECT_THAT(Drive::FindVisible("text:Critical Error"), IsEmpty());

    // Two at once: the second box follows the first.
    AccountPanel::RunLinkAction(ExternalPlatform::Facebook, false, {});
    AccountPanel::RunLinkAction(ExternalPlatform::Facebook, true, {});
    for (const std::string expected : {"External Authenticate failed", "Failed to unlink: "})
    {
        driver.WaitUntil([&] { return Drive::TextWithin(driver.WaitFor("Message/Description")).starts_with(expected); },
                         expected);
        driver.Tap("text:Ok");
    }
    driver.Sleep(1.5f);
    EXPECT_FALSE(Bootstrap::Instance->MessagePanel().IsRunningMessage());
}

// Any other failure of the call, such as an answer that cannot be read, is shown the same way.
TEST_F(AccountPanelTest, AnUnreadableLinkAnswerIsShownAsAnError)
{
    OpenTheAccount();
    const ScriptedServer gateway({ScriptedServer::Answer(502, "<h1>Bad gateway</h1>", "")});
    WebClient::AccountApi& accounts = *Net::Instance().AccountApi;
    accounts.AsynchronousClient = std::make_shared<WebClient::ApiClient>(gateway.Url());
    const auto android = OnAnAndroidThatSignsIn();
    const auto account = *Login::Account();

    AccountPanel::RunLinkAction(ExternalPlatform::GooglePlayGames, false, {});
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Title")), "Error");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Description")), "The server's answer cannot be read");
    EXPECT_THAT(gateway.Requests().back(), testing::StartsWith("POST /api/Account/linkExternal "));
    EXPECT_EQ(Login::Account()->LoginProviders, account.LoginProviders) << "nothing changes";
    driver.Tap("text:Ok");
}

// A row's tap links its platform while it is not linked, and unlinks it while it is; the server's refusal of
// either is shown.
TEST_F(AccountPanelTest, ARowsTapLinksOrUnlinksItsPlatformAsItStands)
{
    OpenTheAccount();
    const auto android = OnAnAndroidThatSignsIn();
    using WebClient::LoginProviders;
    Login::LoginData->Account->LoginProviders = {LoginProviders::Apple, LoginProviders::Facebook};
    Login::SetLoginData(Login::LoginData);

    for (const auto& [row, why] :
         {std::pair{"Account/PlayGames", "Failed to link: This server cannot check a sign-in with GooglePlayGames"},
          {"Account/Apple", "Failed to unlink: The account is not linked to Apple"}})
    {
        driver.Tap(row);
        EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Description")), why) << row;
        driver.Tap("text:Ok");
        driver.WaitUntil([] { return !Bootstrap::Instance->MessagePanel().IsRunningMessage(); }, "the box to close");
    }
}

// A guest is warned in red before the account is given up; declining keeps everything.
TEST_F(AccountPanelTest, AGuestIsAskedBeforeLoggingOut)
{
    OpenTheAccount();
    driver.Tap("Account/LogOut");
    EXPECT_EQ(driver.WaitFor("Question/Title").Get<Engine::Label>()->Text, "<color=#FF0000FF>Warning</color>");
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("Question/Description")),
                testing::StartsWith("You are playing as a guest"));
    driver.Tap("Question/Decline");
    driver.Sleep(1);
    EXPECT_TRUE(Login::HaveSavedLoginData());
    EXPECT_FALSE(Drive::FindVisible("Account/LogOut").empty());

    driver.Tap("Account/LogOut");
    driver.Tap("Question/Accept");
    driver.WaitFor("ServerChooser/Select");
    EXPECT_FALSE(Login::HaveSavedLoginData());
}

// Only a guest has something to lose: any other account logs out and starts again at once. Without an account the
// panel keeps what it showed.
TEST_F(AccountPanelTest, AnAccountThatIsNotAGuestLogsOutAtOnce)
{
    OpenTheAccount();
    const std::string id = Drive::TextWithin(driver.WaitFor("Account/Id"));
    auto& panel = *Engine::Assets::Load<GenericPanelRef>("refs/account").GetPanel<AccountPanel>();
    const auto account = std::exchange(Login::LoginData->Account, nullptr);
    panel.SetData();
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Account/Id")), id);
    // Nor is there anything to log out of.
    driver.Tap("Account/LogOut");
    driver.Step();
    EXPECT_THAT(Drive::FindVisible("Question/Accept"), IsEmpty());
    EXPECT_TRUE(Login::HaveSavedLoginData());
    Login::LoginData->Account = account;

    Login::LoginData->Account->IsGuest = false;
    driver.Tap("Account/LogOut");
    driver.Step();
    EXPECT_THAT(Drive::FindVisible("Question/Accept"), IsEmpty());
    EXPECT_FALSE(Login::HaveSavedLoginData());
    driver.WaitFor("ServerChooser/Select");
}
}
