#include "app/panels/LoginPanel.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/TextField.h"
#include "tests/app/RunningGame.h"
#include "ui/Refs.h"

namespace Game
{
using LoginPanelTest = RunningGame;

// The form keeps the address that was last confirmed, whether or not the server then took it; going back keeps
// nothing.
TEST_F(LoginPanelTest, TheFormRemembersOnlyAConfirmedAddress)
{
    const Engine::SettingsStore& settings = Engine::SettingsStore::Instance();
    const auto mail = [&] { return driver.WaitFor("Form/Mail").Get<Engine::TextField>(); };
    launcher.Launch();
    driver.Tap("Login/Connect");
    // The e-mail sign-in shows only at the tenth tap.
    for (int tap = 0; tap < 9; ++tap)
        driver.Tap("Login/Unlock");
    EXPECT_THAT(Drive::FindVisible("Login/Email"), testing::IsEmpty());
    driver.Tap("Login/Unlock");
    EXPECT_THAT(Drive::FindVisible("Login/Unlock"), testing::IsEmpty());

    driver.Tap("Login/Email");
    mail()->SetText("first@example.org");
    driver.Tap("Form/Back");
    driver.WaitFor("Login/Guest");
    EXPECT_FALSE(settings.Has("Login Mail"));

    driver.Tap("Login/Connect");
    driver.Tap("Login/Email");
    mail()->SetText("pilot@example.org");
    driver.AllowError("Credentials authentication failed");
    driver.AllowError("Wrong e-mail address or password");
    driver.Tap("SignIn");
    driver.WaitFor("text:Credentials authentication failed");
    EXPECT_EQ(settings.GetString("Login Mail"), "pilot@example.org");
    // A refusal brings the form back, not the choice of a way in.
    driver.Tap("text:Ok");
    EXPECT_EQ(mail()->Text(), "pilot@example.org");
    EXPECT_THAT(Drive::FindVisible("Login/Guest"), testing::IsEmpty());

    launcher.Relaunch();
    driver.Tap("Login/Connect");
    driver.Tap("Login/Email");
    EXPECT_EQ(mail()->Text(), "pilot@example.org");
}

// A developer's build offers the e-mail sign-in without the ten taps; the account page's back button leads to the
// first page again.
TEST_F(LoginPanelTest, ADebugBuildOffersTheEmailAtOnceAndTheAccountPageLeadsBack)
{
    launcher.Environment.DebugBuild = true;
    launcher.Launch();
    // The game's own server.
    driver.WaitFor("ServerChooser/Address").Get<Engine::TextField>()->SetText("");
    driver.Tap("ServerChooser/Select");
    driver.Tap("Login/Connect");
    EXPECT_THAT(Drive::FindVisible("Login/Unlock"), testing::IsEmpty());
    driver.WaitFor("Login/Email");

    driver.Tap("AccountPage/Back");
    EXPECT_THAT(Drive::FindVisible("Login/AccountPage"), testing::IsEmpty());
    driver.Tap("Login/Guest");
    WaitForTheMap();
}

// A guest takes no account, so the platform of the last account button stays for the next choice.
TEST_F(LoginPanelTest, ChoosingAGuestKeepsTheLastAccountPlatform)
{
    SignIn();
    auto& methods = Engine::Assets::Load<GenericPanelRef>("refs/login").GetPanel<LoginPanel>()->SelectLoginMethod();
    methods.ExternalPlatform = ExternalPlatform::Apple;
    auto choice = methods.SelectLoginMethod({});
    driver.Tap("Login/Guest");
    EXPECT_EQ(Await(std::move(choice)), LoginMethod::Guest);
    EXPECT_EQ(methods.ExternalPlatform, ExternalPlatform::Apple);
}

// Return in the address goes on to the password, and Return there signs in. A fast typist's letters that follow the
// first Return within the same frame belong to the password.
TEST_F(LoginPanelTest, ReturnLeadsFromTheAddressToThePasswordAndConfirms)
{
    using Kind = Engine::InputEvent::Kind;
    const auto hitReturn = [&] {
        for (const Kind kind : {Kind::KeyDown, Kind::KeyUp})
        {
            Engine::Input::Push({.Type = kind, .Id = static_cast<int>(Engine::Key::Return)});
            driver.Step();
        }
        driver.Step();
    };
    SignIn();
    auto& form = Engine::Assets::Load<GenericPanelRef>("refs/login").GetPanel<LoginPanel>()->EnterCredentials();
    auto entered = form.EnterCredentials({});
    auto* password = driver.WaitFor("Form/Password").Get<Engine::TextField>();
    driver.Tap("Form/Mail");
    Engine::Input::Push({.Type = Kind::KeyDown, .Id = static_cast<int>(Engine::Key::Return)});
    Engine::Input::Push({.Type = Kind::KeyUp, .Id = static_cast<int>(Engine::Key::Return)});
    Engine::Input::Push({.Type = Kind::Text, .Text = "secret"});
    driver.Step();
    EXPECT_TRUE(password->HasFocus());
    EXPECT_EQ(password->Text(), "secret");
    EXPECT_FALSE(entered.IsDone());
    hitReturn();
    EXPECT_TRUE(Await(std::move(entered)));
    EXPECT_THAT(Drive::FindVisible("Form/Mail"), testing::IsEmpty());
}

// Each way in and each page of the first one fills the panel, wherever its holder was put.
TEST_F(LoginPanelTest, EachModuleAndPageFillsThePanel)
{
    launcher.Launch();
    Engine::Assets::SetDocument("tests/placed-login", R"({from: app/login, override: {
        Methods: {Box: {At: [10, 20], Size: [100, 50]}}, FirstPage: {Box: {Anchor: top-left, Size: [30, 40]}},
        AccountPage: {Box: {Pivot: [0, 1], Size: [60, 60]}}, Form: {Box: {At: [0, -330], Size: [620, 440]}}}})");
    const LoginPanel& panel = Engine::Template<LoginPanel>("tests/placed-login").Instantiate();
    for (const char* name : {"Methods", "FirstPage", "AccountPage", "Form"})
    {
        const Engine::Box& box = *Engine::Box::Of(panel.Owner().Find(name));
        EXPECT_EQ(box.Size(), Engine::Vector2(Engine::Screen::Width, Engine::Screen::Height)) << name;
        EXPECT_EQ(box.AnchoredPosition(), Engine::Vector2(0)) << name;
        EXPECT_EQ(box.Pivot(), Engine::Vector2(0.5f)) << name;
    }
}
}
