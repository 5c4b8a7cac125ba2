#include "screens/shop/store/ShopManager.h"

#include "app/Bootstrap.h"
#include "app/Environment.h"
#include "app/services/AdsManager.h"
#include "app/services/Metrics.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/profile/User.h"
#include "model/meta/shop/AdsShopGroupController.h"
#include "model/meta/shop/AdsShopGroupPrototype.h"
#include "model/meta/shop/DailyDealsShopGroupController.h"
#include "model/meta/shop/DailyDealsShopGroupPrototype.h"
#include "model/meta/shop/ShopGroupController.h"
#include "model/meta/shop/ShopGroupPrototype.h"
#include "model/meta/shop/ShopItemController.h"
#include "server/store/Store.h"
#include "tests/app/RunningGame.h"
#include "tests/app/SlowLine.h"
#include "tests/screens/map/MapOnScreen.h"
#include "tests/screens/shop/ClosedEarlyAds.h"
#include "tests/screens/shop/LoggedLines.h"
#include "tools/drive/game/Wins.h"

#include <ranges>

namespace Game
{
using namespace GameEngine;
using testing::StartsWith;

// What the shop refuses before it asks the server, and with which words.
TEST_F(RunningGame, TheShopNamesWhatItCannotSell)
{
    SignIn();
    ShopManager& shop = *ShopManager::Instance;
    std::shared_ptr<ShopGroup> coins;
    ASSERT_TRUE(shop.TryFind("shop/groups/coins", coins));
    EXPECT_EQ(coins->Manager.Get(), &shop);
    std::shared_ptr<ShopGroup> none = coins;
    EXPECT_FALSE(shop.TryFind("shop/groups/none", none));
    EXPECT_EQ(none, nullptr);

    const struct
    {
        ShopBuyArgs slot;
        std::string error;
    } cases[] = {
        {{.GroupGuid = "shop/groups/none", .ItemGuid = "shop/items/coins-gift"},
         "ShopGroup shop/groups/none not found"},
        // A new player has not reached the level that unlocks it.
        {{.GroupGuid = "shop/groups/coins", .ItemGuid = "shop/items/coins-ad", .SlotIndex = 2}, "Can't buy item: "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        const BuyResult bought = Await(shop.BuyItemAsync(c.slot));
        EXPECT_EQ(bought.Result.Type, ResultType::Error);
        EXPECT_THAT(bought.Result.Error.value_or(""), StartsWith(c.error));
    }

    const Result refreshed = Await(shop.RefreshExpiredShopGroupAsync(coins));
    EXPECT_EQ(refreshed.Type, ResultType::Error);
    EXPECT_EQ(refreshed.Error, "Group not expiring");
}

// A later user update keeps each group, in its place, and gives it a controller made for the new profile.
TEST_F(RunningGame, AUserUpdateRenewsTheControllersOfTheSameGroups)
{
    SignIn();
    const auto before = Utility::ToVector(ShopManager::Instance->GetShopGroups());
    ASSERT_FALSE(before.empty());
    // Held, so that no new controller can take the place of an old one.
    const auto controllers =
        Utility::ToVector(before | std::views::transform([](const auto& group) { return group->Controller; }));

    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    const auto after = Utility::ToVector(ShopManager::Instance->GetShopGroups());
    ASSERT_EQ(after, before);
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_NE(after[i]->Controller, controllers[i]) << after[i]->Controller->Prototype->Guid;
}

// The second group under a GUID fails the build where it stands; the groups before it are the shop from then on.
TEST_F(RunningGame, TheShopsBuildStopsAtASecondGroupUnderOneGuid)
{
    SignIn();
    const Database::Objects original = *Database::DatabaseReadOnly();
    const std::vector<std::string> guids = Utility::ToVector(
        Database::Get<ShopGroupPrototype>() | std::views::transform([](const auto& group) { return group->Guid; }));
    ASSERT_GE(guids.size(), 2u);
    Database::Objects twins;
    for (const auto& [key, value] : original)
        if (std::dynamic_pointer_cast<ShopGroupPrototype>(value) == nullptr)
            twins.Add(key, value);
    twins.Add(guids[0], original.At(guids[0]));
    twins.Add("shop/groups/again", std::make_shared<ShopGroupPrototype>(*Database::Get<ShopGroupPrototype>(guids[0])));
    twins.Add(guids[1], original.At(guids[1]));
    Database::Init(twins);

    ShopManager shop;
    const auto groups = shop.GetShopGroups();
    EXPECT_TRUE(groups.empty());
    EXPECT_THROW(shop.UpdateData(), Utility::ArgumentException);
    Database::Init(original);
    shop.UpdateData();
    std::shared_ptr<ShopGroup> found;
    EXPECT_TRUE(shop.TryFind(guids[0], found));
    EXPECT_FALSE(shop.TryFind(guids[1], found)) << "the build is not tried again";
    EXPECT_EQ(std::ranges::distance(groups), 1) << "groups taken before the shop was built show it";
}

// An unlock that the server refuses is only logged, and the walk goes on with the next group, judged by the server's
// copy of the player that the refusal brought along.
TEST_F(MapOnScreen, ARefusedUnlockIsLoggedAndTheNextGroupIsStillTried)
{
    WinLevels(1, 4);
    ShopManager& shop = *ShopManager::Instance;
    Await(shop.HandleOpenAsync());
    // The client forgets that both were unlocked, and the server that the second was.
    const std::string account = *Login::Account()->Id;
    {
        Server::Store store(launcher.Environment.DataFolder / "server");
        const auto stored = SerializationUtils::DeserializeObject<User>(*store.Profiles().FindProfile(account));
        stored->Inventory.GetValue<DailyDealsShopGroupState>("shop/groups/deals")->IsUnlocked = false;
        store.Profiles().SaveProfile(account, SerializationUtils::SerializeObject(*stored));
    }
    Inventory().GetValue<AdsShopGroupState>("shop/groups/ads")->IsUnlocked = false;
    Inventory().GetValue<DailyDealsShopGroupState>("shop/groups/deals")->IsUnlocked = false;

    const LoggedLines logged;
    driver.AllowError("SS_Unlock");
    SlowLine line("/unlockShopGroup");
    line.Release();
    const BuyResult opened = Await(shop.HandleOpenAsync());
    EXPECT_EQ(opened.Result.Type, ResultType::Succeded);
    EXPECT_EQ(line.Sent(), 2);
    EXPECT_EQ(logged.Lines(),
              std::vector<std::string>{"error : SS_Unlock error: wrong state Normal, expected CanBeUnlocked"});
    EXPECT_TRUE(Inventory().GetValue<AdsShopGroupState>("shop/groups/ads")->IsUnlocked);
    EXPECT_TRUE(Inventory().GetValue<DailyDealsShopGroupState>("shop/groups/deals")->IsUnlocked);
}

namespace
{
// The name of each analytics event, with the shelf and the slot that it names.
struct ShopEvents : Metrics::IEventLogger
{
    void Init(const std::string&) override {}

    void SendEvent(const std::string& eventName, const Metrics::Values& eventValues) override
    {
        std::string line = eventName;
        for (const auto& [key, value] : eventValues)
            if (key == "action_context" || key == "shop_slot_index")
                line += " " + value;
        Lines.push_back(line);
    }

    std::vector<std::string> Lines;
};
}

// Analytics learn on which shelf a purchase was made, what it cost when it cost crystals or coins, what the video was
// watched for, and what the purchase gave.
TEST_F(MapOnScreen, APurchaseTellsAnalyticsItsShelfItsPriceAndWhatItGave)
{
    WinLevels(1, 4);
    ShopManager& shop = *ShopManager::Instance;
    Await(shop.HandleOpenAsync());
    const auto events = std::make_shared<ShopEvents>();
    Metrics::Instance->_eventLoggers.push_back(events);

    const struct
    {
        std::string group;
        int slot;
        std::vector<std::string> events;
    } cases[] = {
        {"shop/groups/coins", 3, {"purchase_with_crystals SHOP 3", "receive_reward SHOP 3"}},
        // Paid in a currency that is neither crystals nor coins.
        {"shop/groups/coins", 0, {"receive_reward SHOP 0"}},
        {"shop/groups/deals", 0, {"receive_reward DailyDeals 0"}},
        {"shop/groups/ads", 0, {"watch_ad ADS 0", "receive_reward ADS 0"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.group);
        std::shared_ptr<ShopGroup> group;
        ASSERT_TRUE(shop.TryFind(c.group, group));
        events->Lines.clear();
        const BuyResult bought = Await(shop.BuyItemAsync(group->Controller->GetShopItems().at(c.slot)->ShopBuyArgs));
        EXPECT_EQ(bought.Result.Type, ResultType::Succeded) << bought.Result.Error.value_or("");
        EXPECT_EQ(events->Lines, c.events);
    }

    std::shared_ptr<ShopGroup> deals;
    ASSERT_TRUE(shop.TryFind("shop/groups/deals", deals));
    ASSERT_TRUE(deals->IsExpirable());
    DailyDealsShopGroupController* dealsController = nullptr;
    EXPECT_TRUE(deals->Is(dealsController));
    EXPECT_EQ(dealsController, deals->Controller.get());
    auto* adsController = reinterpret_cast<AdsShopGroupController*>(dealsController);
    EXPECT_FALSE(deals->Is(adsController));
    EXPECT_EQ(adsController, nullptr) << "a controller of another kind is given back as none";
    EXPECT_EQ(Await(shop.RefreshExpiredShopGroupAsync(deals)).Error, "Group not expiring") << "its deals still run";
}

// A video closed before its end, or one that fails to show, buys nothing: the purchase ends with the video's own
// result, without a word to the server.
TEST_F(VideosCloseEarly, AVideoNotWatchedBuysNothing)
{
    std::shared_ptr<ShopGroup> coins;
    ASSERT_TRUE(ShopManager::Instance->TryFind("shop/groups/coins", coins));
    const auto views = [] { return Login::User->Inventory.GetValue<CurrencyItem>("currencies/ads")->Quantity(); };
    const int before = views();
    const struct
    {
        std::string showError;
        ResultType type;
        std::optional<std::string> error;
    } cases[] = {
        {"", ResultType::Canceled, std::nullopt},
        {"No fill", ResultType::Error, "Failed to show: No fill"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.showError);
        std::dynamic_pointer_cast<ClosedEarly>(AdsManager::Network)->ShowError = c.showError;
        const BuyResult bought =
            Await(ShopManager::Instance->BuyItemAsync(coins->Controller->GetShopItems().at(2)->ShopBuyArgs));
        EXPECT_EQ(bought.Result.Type, c.type);
        EXPECT_EQ(bought.Result.Error, c.error);
        driver.Sleep(0.5f);
        EXPECT_EQ(views(), before) << "no view was spent";
    }
}
}
