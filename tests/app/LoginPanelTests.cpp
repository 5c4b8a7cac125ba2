#include "engine/platform/SettingsStore.h"
#include "engine/widgets/TextField.h"
#include "tests/app/RunningGame.h"

namespace Game
{
using LoginPanel = RunningGame;

// The form keeps the address that was last confirmed, whether or not the server then took it; going back keeps
// nothing.
TEST_F(LoginPanel, TheFormRemembersOnlyAConfirmedAddress)
{
    const Engine::SettingsStore& settings = Engine::SettingsStore::Instance();
    const auto mail = [&] { return driver.WaitFor("Form/Mail").Get<Engine::TextField>(); };
    launcher.Launch();
    driver.Tap("Login/Connect");
    for (int tap = 0; tap < 10; ++tap)
        driver.Tap("Login/Unlock");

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

    launcher.Relaunch();
    driver.Tap("Login/Connect");
    driver.Tap("Login/Email");
    EXPECT_EQ(mail()->Text(), "pilot@example.org");
}
}
