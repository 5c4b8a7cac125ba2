#include "app/Bootstrap.h"
#include "engine/widgets/Label.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "screens/shop/rewards/RewardPanel.h"
#include "server/store/Store.h"
#include "tests/app/FaultyLine.h"
#include "tests/screens/map/MapOnScreen.h"

namespace Game
{
using namespace GameEngine;

// When a gateway loses the answer to a request that the server has carried out, the game's copy of the player is
// behind the server's and every try of the same thing is refused. The first refusal brings the server's copy with it:
// the screen shows what was done, and the player goes on from there without a restart.
TEST_F(MapOnScreen, AfterALostAnswerTheNextRefusalShowsWhatTheServerDid)
{
    WinLevels(1, 5);
    launcher.Pass(Utility::TimeSpan::FromSeconds(600)); // the first chest opens
    const struct
    {
        const char* name;
        const char* target;
        std::function<void()> open;
        const char* button;
        const char* done; // shows once the game knows what the server did
    } cases[] = {
        {"a chest", "/openSP", [] {}, "SP 1", "SP 1/KeyBar"},
        {"a box's start", "/lbStartOpen",
         [&] {
             driver.Tap("BoxesTab");
             driver.Tap("Slot[0]");
         },
         "BoxDialog/Start", "Slot[0]/OpenNow"},
        // The box that the row above started, once its time has run.
        {"a box's opening", "/lbOpenFree",
         [&] {
             launcher.Pass(Utility::TimeSpan::FromSeconds(200));
             driver.Tap("BoxesTab");
             driver.Sleep(0.6f);
         },
         "Slot[0]", "Slot[0]/Empty"},
    };
    driver.AllowError(": ");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        launcher.Relaunch();
        WaitForTheMap();
        const auto again = [&] {
            if (!IsShown(c.button))
                c.open();
            driver.Tap(c.button);
            driver.Sleep(2);
            EXPECT_FALSE(IsShown("Busy"));
        };
        c.open();
        driver.WaitFor(c.button);
        driver.Sleep(0.5f);
        {
            const FaultyLine line(c.target, FaultyLine::Fault::ServerError);
            again();
        }
        EXPECT_FALSE(IsShown(c.done));
        again(); // refused
        EXPECT_TRUE(IsShown(c.done));
        EXPECT_EQ(Bootstrap::Instance->RewardReport, nullptr);
        EXPECT_FALSE(IsShown("Reward/Continue"));
    }
}

// A paid draw whose answer was lost was bought at the first price: the refusal of the next try brings the count of
// draws bought, and the wheel then offers, and charges, the second price.
TEST_F(MapOnScreen, AfterALostDrawTheWheelAsksTheServersNextPrice)
{
    WinLevels(1, 5);
    {
        Server::Store store(launcher.Environment.DataFolder / "server");
        const std::string account = *Login::Account()->Id;
        const auto stored = SerializationUtils::DeserializeObject<User>(*store.Profiles().FindProfile(account));
        const auto spins = stored->Inventory.GetValue<CurrencyItem>("currencies/spins");
        spins->Dec(spins->Quantity(), false);
        stored->Inventory.GetValue<CurrencyItem>("currencies/crystals")->Inc(1000, false);
        store.Profiles().SaveProfile(account, SerializationUtils::SerializeObject(*stored));
    }
    launcher.Relaunch();
    WaitForTheMap();
    driver.Tap("WheelCorner/Face");
    const auto price = [&] { return driver.WaitFor("RandomReward/Pay/Amount").Get<Engine::Label>()->Text; };
    ASSERT_EQ(price(), "5");
    const auto crystals = [] {
        return Login::User->Inventory.GetValue<CurrencyItem>("currencies/crystals")->Quantity();
    };

    driver.AllowError("Get random reward: ");
    {
        const FaultyLine line("/getRandomReward", FaultyLine::Fault::ServerError);
        driver.Tap("RandomReward/Pay");
        driver.Sleep(2);
    }
    driver.Tap("RandomReward/Pay"); // refused
    driver.Sleep(2);
    EXPECT_EQ(Bootstrap::Instance->RewardReport, nullptr);
    EXPECT_EQ(price(), "10");
    const int before = crystals();
    driver.Tap("RandomReward/Pay");
    driver.WaitFor("Reward/Continue");
    EXPECT_EQ(before - crystals(), 10);
}

// A doubling whose answer was lost was granted: the refusal of the next try brings the report as the server holds it,
// and the grid marks the line doubled, so that the watch button no longer offers it for another video.
TEST_F(MapOnScreen, AfterALostDoublingTheGridShowsTheLineDoubled)
{
    WinLevels(1, 4);
    driver.Tap("BoxesTab");
    StartBoxAndWaitItOut(0);
    driver.Tap("Slot[0]");
    driver.WaitFor("Reward/Opening");
    for (int tap = 0; tap < 8 && !IsShown("Reward/Collect"); ++tap)
    {
        driver.TapAt({360, 1250});
        driver.Sleep(0.2f);
    }
    const Engine::SceneObject& cells = driver.WaitFor("Reward/Cells");
    const auto states = [&] {
        std::vector<DoubleState> states;
        for (int i = 0; i < cells.ChildCount(); ++i)
            states.push_back(cells.Child(i).Get<RewardGridDisplay>()->RewardInfo.DoubleState);
        return states;
    };
    const auto before = states();
    const auto first = std::ranges::find(before, DoubleState::CanDouble);
    ASSERT_NE(first, before.end());

    driver.AllowError("Double reward: ");
    {
        const FaultyLine line("/getDoubleReward", FaultyLine::Fault::ServerError);
        driver.Tap("Reward/Watch");
        driver.Sleep(3);
    }
    EXPECT_EQ(states(), before);
    driver.Tap("Reward/Watch"); // refused
    driver.Sleep(3);
    auto expected = before;
    expected[first - before.begin()] = DoubleState::Doubled;
    EXPECT_EQ(states(), expected);
    driver.Tap("Reward/Collect");
}
}
