#include "screens/shop/store/ShopManager.h"

#include "model/meta/database/Database.h"
#include "model/meta/shop/ShopGroupPrototype.h"
#include "tests/app/RunningGame.h"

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
}
