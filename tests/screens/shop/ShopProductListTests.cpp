#include "engine/async/Cancellation.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/profile/User.h"
#include "model/meta/shop/DailyDealsShopGroupPrototype.h"
#include "screens/shop/store/ShopErrors.h"
#include "screens/shop/store/ShopManager.h"
#include "server/store/Store.h"
#include "tests/app/RunningGame.h"
#include "tests/screens/map/MapOnScreen.h"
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
    launcher.Pass(Utility::TimeSpan::FromSeconds(86400));
    driver.WaitUntil([] { return Drive::FindVisible("text:New deals in").empty(); }, "the countdown to go");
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

// With the shell gone, the error dialog of a refused purchase or refresh is cancelled before anything is put up.
TEST(ShopErrors, WithoutTheShellTheDialogIsCancelledAtOnce)
{
    const Engine::Task<> dialog = ErrorMessageAsync({"Error", "Refused"}, "Ok");
    ASSERT_TRUE(dialog.IsDone());
    EXPECT_THROW(dialog.Result(), Engine::OperationCanceledException);
}
}
