#include "screens/shop/store/ShopManager.h"

#include "model/meta/database/Database.h"
#include "model/meta/shop/ShopGroupPrototype.h"
#include "tests/app/RunningGame.h"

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

// Two groups under one GUID would leave one of them out of every lookup: the shop is not built from such data at all.
TEST_F(RunningGame, TheShopIsNotBuiltWhenTwoGroupsShareAGuid)
{
    SignIn();
    const Database::Objects original = *Database::DatabaseReadOnly();
    Database::Objects twins = original;
    twins.Add("shop/groups/coins-again",
              std::make_shared<ShopGroupPrototype>(*Database::Get<ShopGroupPrototype>("shop/groups/coins")));
    Database::Init(twins);

    ShopManager shop;
    EXPECT_THROW(shop.UpdateData(), Utility::ArgumentException);
    EXPECT_TRUE(shop.GetShopGroups().empty());
    Database::Init(original);
    const auto groups = shop.GetShopGroups();
    shop.UpdateData();
    EXPECT_EQ(std::ranges::distance(groups), std::ranges::distance(Database::Get<ShopGroupPrototype>()))
        << "groups taken before the shop was built show it";
    std::shared_ptr<ShopGroup> coins;
    EXPECT_TRUE(shop.TryFind("shop/groups/coins", coins));
}
}
