#include "app/Bootstrap.h"
#include "app/session/Net.h"
#include "backend-client/api/Apis.h"
#include "engine/async/Cancellation.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/profile/User.h"
#include "model/meta/shop/DailyDealsShopGroupPrototype.h"
#include "screens/shop/store/ShopErrors.h"
#include "screens/shop/store/ShopManager.h"
#include "server/store/Store.h"
#include "tests/app/RunningGame.h"
#include "tests/screens/map/MapOnScreen.h"
#include "tests/screens/shop/LoggedLines.h"
#include "tools/drive/game/Wins.h"

namespace Game
{
using namespace GameEngine;

// When the last deal runs out while the shelf is open, its countdown goes with it instead of standing still.
TEST_F(RunningGame, TheLastDealTakesItsCountdownAlong)
{
    SignIn();
    for (const char* level : {"lane-1", "lane-2", "lane-3", "lane-4"})
        Drive::Win(driver, level);
    launcher.Relaunch();

    // Straight to the last deal, rather than sixty days of them.
    const std::string account = *Login::Account()->Id;
    Server::Store store(launcher.Environment.DataFolder / "server");
    const auto user = SerializationUtils::DeserializeObject<User>(*store.Profiles().FindProfile(account));
    const auto deals = user->Inventory.GetValue<DailyDealsShopGroupState>("shop/groups/deals");
    ASSERT_NE(deals, nullptr);
    deals->CurrentDealIndex = static_cast<int>(deals->Prototype()->DailyDeals.size()) - 1;
    store.Profiles().SaveProfile(account, SerializationUtils::SerializeObject(*user));
    launcher.Relaunch();

    driver.Tap("ShopTab");
    driver.WaitFor("text:New deals in");
    const std::size_t cards = Drive::FindVisible("Shelf/Product").size();
    ASSERT_GT(cards, 0u);
    launcher.Pass(Utility::TimeSpan::FromSeconds(86400));
    driver.WaitUntil([] { return Drive::FindVisible("text:New deals in").empty(); }, "the countdown to go");
    // Once the next answer has told the shop that nothing is left to sell, the shelf is no longer refilled: the
    // cards of the last deals stay as they were.
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    driver.Tap("MapTab");
    driver.Tap("ShopTab");
    driver.Tap("Tabs/Tab[1]");
    driver.WaitUntil([&] { return Drive::TextWithin(driver.WaitFor("Shop/Title")) == "Daily deals"; }, "the deals");
    EXPECT_EQ(Drive::FindVisible("Shelf/Product").size(), cards);
    driver.Tap("Tabs/Tab[0]");
    driver.Tap("Tabs/Tab[1]");
    EXPECT_TRUE(Drive::FindVisible("text:New deals in").empty());
}

// A shelf that has run out asks for its next deals a second after its countdown goes, so that the server's clock has
// passed the end too; the new deals bring the countdown back.
TEST_F(MapOnScreen, ARunOutShelfAsksForItsNextDealsASecondAfterItsCountdownGoes)
{
    WinLevels(1, 4);
    driver.Tap("ShopTab");
    driver.WaitFor("text:New deals in");
    std::shared_ptr<ShopGroup> deals;
    ASSERT_TRUE(ShopManager::Instance->TryFind("shop/groups/deals", deals));
    const auto expired = [&] { return deals->AsExpireable()->IsExpired(); };

    launcher.Pass(Utility::TimeSpan::FromSeconds(86400));
    driver.WaitUntil([] { return Drive::FindVisible("text:New deals in").empty(); }, "the countdown to go");
    ASSERT_TRUE(expired());
    driver.Sleep(0.9f);
    EXPECT_TRUE(expired()) << "nothing asked yet";
    driver.WaitFor("text:New deals in", 1);
    EXPECT_FALSE(expired());
}

// Deals that another device has renewed meanwhile are simply shown: the answer brings them, without an error.
TEST_F(MapOnScreen, AShelfRenewedOnAnotherDeviceShowsItsNewDeals)
{
    WinLevels(1, 4);
    driver.Tap("ShopTab");
    driver.WaitFor("text:New deals in");
    launcher.Pass(Utility::TimeSpan::FromSeconds(86400));
    driver.WaitUntil([] { return Drive::FindVisible("text:New deals in").empty(); }, "the countdown to go");
    ASSERT_TRUE(Await(Net::Instance().UserProfileApi->RefreshExpiredShopGroupAsync("shop/groups/deals"))->Succeeded);

    driver.WaitFor("text:New deals in", 1.5f);
    EXPECT_EQ(Inventory().GetValue<DailyDealsShopGroupState>("shop/groups/deals")->CurrentDealIndex, 1);
    driver.Sleep(2);
    EXPECT_TRUE(Drive::FindVisible("text:Error").empty());
}

// A refresh that the server refuses puts its reason in a plain dialog, and goes to the log once that is closed; the
// shelf then tries again a second later, for as long as it still looks run out.
TEST_F(MapOnScreen, ARefusedRefreshShowsItsReasonAndIsTriedAgain)
{
    WinLevels(1, 4);
    driver.Tap("ShopTab");
    driver.WaitFor("text:New deals in");
    const LoggedLines logged;
    const std::string reason = "SS_RefreshExpired error: wrong state CanBeUnlocked, expected Expired";
    driver.AllowError(reason);
    // Only the client believes that the deals have run out, and the server holds them locked.
    const std::string account = *Login::Account()->Id;
    Server::Store store(launcher.Environment.DataFolder / "server");
    const auto stored = SerializationUtils::DeserializeObject<User>(*store.Profiles().FindProfile(account));
    stored->Inventory.GetValue<DailyDealsShopGroupState>("shop/groups/deals")->IsUnlocked = false;
    store.Profiles().SaveProfile(account, SerializationUtils::SerializeObject(*stored));
    const auto deals = Inventory().GetValue<DailyDealsShopGroupState>("shop/groups/deals");
    deals->StartTime -= Utility::TimeSpan::FromSeconds(2 * 86400);

    const auto shown = [&] { return !Drive::FindVisible("text:" + reason).empty(); };
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        SCOPED_TRACE(attempt);
        if (attempt > 0)
        {
            driver.Sleep(0.9f);
            EXPECT_FALSE(shown()) << "a second passes first";
        }
        const Engine::SceneObject& dialog = *driver.WaitFor("text:" + reason, 1.2f).Parent();
        EXPECT_EQ(Drive::TextWithin(dialog), "Error " + reason + " Ok");
        EXPECT_EQ(std::ranges::count(logged.Lines(), "error " + reason), attempt);
        driver.Tap("Choices/choice");
        driver.WaitUntil([&] { return !shown(); }, "the dialog to close");
        EXPECT_EQ(std::ranges::count(logged.Lines(), "error " + reason), attempt + 1);
        // The refusal brought the server's copy along, with its deals locked; the client is made to believe again.
        const auto now = Inventory().GetValue<DailyDealsShopGroupState>("shop/groups/deals");
        EXPECT_FALSE(now->IsUnlocked);
        now->IsUnlocked = true;
        now->StartTime = deals->StartTime;
    }
    deals->StartTime += Utility::TimeSpan::FromSeconds(2 * 86400);
}

// Each shelf whose offers run out names what its countdown leads to; the videos' shelf shows none until its time has
// begun with a first video.
TEST_F(MapOnScreen, TheCountdownSaysWhatComesAtItsEnd)
{
    WinLevels(1, 4);
    driver.Tap("ShopTab");
    const auto countdown = [&] { return Drive::TextWithin(driver.WaitFor("Shop/Refresh")); };
    driver.WaitFor("text:New deals in");
    EXPECT_THAT(countdown(), testing::StartsWith("New deals in "));

    driver.Tap("Tabs/Tab[2]");
    driver.WaitUntil([&] { return Drive::TextWithin(driver.WaitFor("Shop/Title")) == "Salvage"; }, "the ads tab");
    driver.Sleep(0.2f);
    EXPECT_TRUE(Drive::FindVisible("Shop/Refresh").empty());
    driver.Tap("Shelf/Product[0]");
    driver.Tap("Reward/Continue");
    driver.WaitFor("text:New offers in");
    EXPECT_THAT(countdown(), testing::StartsWith("New offers in "));
}

// With the shell gone, the error dialog of a refused purchase or refresh is cancelled before anything is put up.
TEST(ShopErrors, WithoutTheShellTheDialogIsCancelledAtOnce)
{
    const Engine::Task<> dialog = ErrorMessageAsync({"Error", "Refused"}, "Ok");
    ASSERT_TRUE(dialog.IsDone());
    EXPECT_THROW(dialog.Result(), Engine::OperationCanceledException);
}
}
