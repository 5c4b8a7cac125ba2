#include "app/Bootstrap.h"
#include "model/battle/core/Core.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/rewards/RewardReport.h"
#include "tests/app/SlowLine.h"
#include "tests/screens/map/MapOnScreen.h"
#include "tools/drive/game/BattlePlayer.h"
#include "tools/drive/game/Grants.h"
#include "tools/drive/game/Pupil.h"
#include "tools/drive/Script.h"
#include "ui/dialogs/Busy.h"

namespace Game
{
namespace
{
GameEngine::CurrencyItem& Currency(const std::string& name)
{
    return *Login::User->Inventory.GetValue<GameEngine::CurrencyItem>("currencies/" + name);
}
}

// On a line that takes its time, each screen that asks the server for something takes the first tap only: the cover
// comes up at once with the spinner over the tapped button, stays while the answer is out, and goes with the answer,
// which is applied once.
TEST_F(MapOnScreen, WhileAnAnswerIsSlowTheCoverTakesEveryFurtherTapAndGoesWithTheAnswer)
{
    Drive::Grant(launcher.Environment.DataFolder, "currencies/coins", 1000);
    Drive::Grant(launcher.Environment.DataFolder, "fragments/rail-driver", 4);
    Drive::Grant(launcher.Environment.DataFolder, "fragments/sun-spear", 10);
    launcher.Relaunch();
    WaitForTheMap();
    WinLevels(1, 5);
    launcher.Pass(Utility::TimeSpan::FromSeconds(600)); // the first chest opens

    const auto atTheTab = [&](const char* title) {
        driver.WaitUntil([&] { return Drive::TextWithin(driver.WaitFor("Shop/Title")) == title; }, title);
    };
    const struct
    {
        const char* name;
        const char* target;
        const char* button;
        std::function<void()> open;
        std::function<int()> count; // of what the answer changes once
        int change;
        const char* spinnerOver = nullptr; // when not the button
    } cases[] = {
        // The report of the last win still waits to be doubled.
        {"a doubling", "/getDoubleReward", "Doubling/Watch",
         [&] {
             const auto report = Login::User->DoubleRewardrReport;
             ASSERT_TRUE(report && report->HaveDouble);
             Bootstrap::Instance->RewardReport = report;
             Bootstrap::Instance->ShowRewardReport();
             for (std::size_t card = 0; card < report->Rewards.size(); ++card)
                 driver.Tap("Reward/Continue");
         },
         [] { return Currency("ads").Quantity(); }, -1},
        {"a purchase", "/buyShopItem", "Shelf/Product[0]",
         [&] {
             driver.Tap("Coins/Plus");
             atTheTab("Coins");
         },
         [] { return Currency("coins").Quantity(); }, 80},
        {"a spin of the wheel", "/getRandomReward", "RandomReward/Pay",
         [&] {
             driver.Tap("WheelCorner/Face");
             driver.WaitFor("RandomReward/Watch");
             Currency("spins").Dec(Currency("spins").Quantity(), false);
         },
         [] { return Currency("crystals").Quantity(); }, -5},
        {"an upgrade", "/upgradeItem", "WeaponInfo/Upgrade",
         [&] {
             driver.Tap("text:Arsenal");
             driver.Tap("AllTab");
             driver.Sleep(0.5f);
             driver.Tap("Arsenal/rail-driver");
         },
         [] { return Currency("coins").Quantity(); }, -100},
        {"a build from the hangar's arsenal", "/buildItem", "Arsenal/sun-spear/Build",
         [&] {
             driver.Tap("Level 1");
             driver.Tap("Hangar/Desk/RightSlot");
             driver.Tap("Arsenal/AllTab");
         },
         [] { return static_cast<int>(Login::User->Inventory.Contains("weapons/sun-spear")); }, 1},
        {"a box's start", "/lbStartOpen", "BoxDialog/Start",
         [&] {
             driver.Tap("BoxesTab");
             driver.Tap("Slot[0]");
         },
         [] { return 0; }, 0, "Slot[0]"},
        {"a chest", "/openSP", "SP 1", [] {}, [] { return 0; }, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        launcher.Relaunch();
        WaitForTheMap();
        c.open();
        driver.WaitFor(c.button);
        driver.Sleep(0.5f);
        const int before = c.count();
        const Engine::Vector2 button = driver.Aim(c.button);
        const Engine::Vector3 requester = driver.WaitFor(c.spinnerOver ? c.spinnerOver : c.button).Position();

        driver.WaitForAnswers(false);
        SlowLine line(c.target);
        driver.TapAt(button);
        driver.Step();
        EXPECT_TRUE(IsShown("Busy")) << "at once";
        for (int tap = 0; tap < 3; ++tap)
        {
            driver.Sleep(3);
            driver.TapAt(button);
        }
        driver.Sleep(3);
        EXPECT_TRUE(IsShown("Busy"));
        const Engine::SceneObject& spinner = *DarkCanvasBusy::Instance->Owner().Parent()->Find("Spinner");
        EXPECT_TRUE(spinner.IsActive());
        EXPECT_NEAR(spinner.Position().x, requester.x, 0.01f);
        EXPECT_NEAR(spinner.Position().y, requester.y, 0.01f);

        line.Release();
        driver.WaitForAnswers(true);
        driver.WaitUntil([&] { return !IsShown("Busy"); }, "the cover to go");
        EXPECT_EQ(line.Sent(), 1);
        if (c.change != 0)
            EXPECT_EQ(c.count(), before + c.change);
    }
}

// A save of the tutorial's progress that waits on the line holds neither the tutorial nor the battle that it is
// played in.
TEST_F(RunningGame, TheFirstBattleAndItsTutorialGoOnWhileASaveWaits)
{
    launcher.WithTutorial = true;
    Drive::Pupil::AddCommands(driver);
    Drive::BattlePlayer::AddCommands(driver);
    SignIn();
    driver.WaitForAnswers(false);
    const SlowLine line("/setTutorialData");
    driver.Run(Drive::ReadScript("tests/scripts/steps/tutorial-level-1.play"));
    driver.Run({{.Words = {"play-battle"}}});
    driver.WaitUntil([] { return !Bootstrap::Instance->Core(); }, "the end of the battle");
    EXPECT_GE(line.Waiting(), 1);
}

// A purchase whose request or answer is lost on the line is not sent again and not taken for done: the game says it
// cannot reach the server and restarts, and the restarted game shows what the server did, once.
TEST_F(MapOnScreen, APurchaseLostOnTheLineEndsInTheRestartAndIsMadeAtMostOnce)
{
    for (const auto& [fault, gain] :
         {std::pair{SlowLine::Fault::LostOnTheWayThere, 0}, std::pair{SlowLine::Fault::LostOnTheWayBack, 80}})
    {
        SCOPED_TRACE(gain);
        launcher.Relaunch();
        WaitForTheMap();
        driver.Tap("Coins/Plus");
        driver.WaitUntil([&] { return Drive::TextWithin(driver.WaitFor("Shop/Title")) == "Coins"; }, "the tab");
        driver.WaitFor("Shelf/Product[0]");
        driver.Sleep(0.5f);
        const int before = Currency("coins").Quantity();

        driver.WaitForAnswers(false);
        {
            SlowLine line("/buyShopItem", fault);
            driver.Tap("Shelf/Product[0]");
            line.Release();
            driver.AllowError("Can't connect to server");
            driver.WaitForAnswers(true);
            EXPECT_EQ(FatalMessage(), "Can't connect to server: Operation timed out after 100000 milliseconds with 0 "
                                      "bytes received");
            EXPECT_EQ(line.Sent(), 1);
            EXPECT_EQ(Currency("coins").Quantity(), before);
        }
        driver.Tap("text:Ok, Restart Game");
        WaitForTheMap();
        EXPECT_EQ(Currency("coins").Quantity(), before + gain);
    }
}
}
