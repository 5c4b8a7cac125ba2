#include "app/Bootstrap.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/conditions/MultiConditionPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/profile/User.h"
#include "model/meta/shop/ShopGroupPrototype.h"
#include "model/meta/shop/ShopItemController.h"
#include "screens/shop/store/ShopManager.h"
#include "screens/shop/store/ShopProductList.h"
#include "tests/screens/map/MapOnScreen.h"
#include "tests/server/Sandbox.h"

namespace Game
{
using namespace GameEngine;

namespace
{
class ShopCards : public MapOnScreen
{
protected:
    std::string Title() { return Drive::TextWithin(driver.WaitFor("Shop/Title")); }

    std::string Frame(const std::string& card)
    {
        return std::string(driver.WaitFor(card).Get<Engine::Image>()->Sprite.Path());
    }
};
}

// A gift lies on the free frame until it is taken, and then counts down to the next; a paid item lies on its shelf's
// frame. A locked slot names what it waits for instead of its item, and cannot be taken.
TEST_F(ShopCards, EachCardShowsTheStateOfItsSlot)
{
    WinLevels(1, 4);
    driver.Tap("ShopTab");
    driver.Tap("Tabs/Tab[3]");
    driver.WaitUntil([&] { return Drive::TextWithin(driver.WaitFor("Shop/Title")) == "Coins"; }, "the coins tab");
    EXPECT_EQ(Frame("Shelf/Product[0]"), "art/kit/card-frame-green");
    EXPECT_EQ(Frame("Shelf/Product[3]"), "art/kit/card-frame-gold");
    EXPECT_TRUE(IsShown("Shelf/Product[0]/Free"));

    driver.Tap("Shelf/Product[0]");
    driver.Tap("Reward/Continue");
    driver.WaitFor("Shelf/Product[0]/Timer");
    EXPECT_FALSE(IsShown("Shelf/Product[0]/Free")) << "while it counts down";
    EXPECT_THAT(driver.WaitFor("Shelf/Product[0]/Timer").Get<Engine::Label>()->Text,
                testing::StartsWith("<mspace=20>"));

    driver.Tap("Tabs/Tab[2]");
    driver.WaitUntil([&] { return Drive::TextWithin(driver.WaitFor("Shop/Title")) == "Salvage"; }, "the ads tab");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Shelf/Product[2]/Condition")), "Complete level\u00A08");
    EXPECT_TRUE(IsShown("Shelf/Product[2]/Lock"));
    EXPECT_EQ(Frame("Shelf/Product[2]"), "art/kit/card-frame-grey");
    EXPECT_FALSE(IsShown("Shelf/Product[2]/Picture"));
    EXPECT_FALSE(IsShown("Shelf/Product[2]/Name"));
    EXPECT_FALSE(driver.WaitFor("Shelf/Product[2]").Get<Engine::Button>()->Interactable());
}

// A card names the quantity only of what is given away, watched for or dealt; a video's price is the word to watch.
// With no video left the card waits, and it can be taken again in the frame one comes back.
TEST_F(ShopCards, ACardSaysWhatItGivesAndWhatItTakes)
{
    WinLevels(1, 3);
    driver.Tap("Coins/Plus");
    driver.WaitUntil([&] { return Title() == "Coins"; }, "the coins tab");
    driver.Sleep(0.2f);
    // gift: free, quantity shown; ad: watch label and quantity; crystals-paid: price and no quantity
    EXPECT_EQ(ShownText("Shelf/Product[0]/Quantity"), "x80");
    EXPECT_FALSE(IsShown("Shelf/Product[0]/Cost"));
    EXPECT_TRUE(IsShown("Shelf/Product[0]/Free"));
    EXPECT_EQ(ShownText("Shelf/Product[2]/Quantity"), "x100");
    EXPECT_EQ(ShownText("Shelf/Product[2]/Amount"), "Watch");
    EXPECT_EQ(ShownText("Shelf/Product[3]/Amount"), "10");
    EXPECT_EQ(ShownText("Shelf/Product[3]/Quantity"), "");
    EXPECT_FALSE(IsShown("Shelf/Product[3]/Free"));
    // an ad card with no views left: collected overlay and countdown, not clickable
    SetQuantity("currencies/ads", 0);
    driver.Sleep(0.1f);
    EXPECT_TRUE(IsShown("Shelf/Product[2]/Collected"));
    EXPECT_TRUE(IsShown("Shelf/Product[2]/Timer"));
    EXPECT_FALSE(IsShown("Shelf/Product[2]/Cost"));
    EXPECT_FALSE(driver.WaitFor("Shelf/Product[2]").Get<Engine::Button>()->Interactable());
    SetQuantity("currencies/ads", 1);
    driver.Step();
    driver.Step();
    EXPECT_TRUE(driver.WaitFor("Shelf/Product[2]").Get<Engine::Button>()->Interactable());
    EXPECT_FALSE(IsShown("Shelf/Product[2]/Collected"));
}

// A slot locked behind several conditions names those still unmet, joined by the word of its kind of comparison.
TEST_F(ShopCards, ALockedSlotNamesTheConditionsStillUnmet)
{
    const auto level = [](int n) {
        return Database::Get<ConditionPrototype>(Utility::Format("conditions/level-{0}", n));
    };
    auto multi = std::make_shared<MultiConditionPrototype>();
    multi->Conditions = {level(3), level(4)};
    multi->VisualId = level(3)->VisualId;
    multi->SetEntityNameKey(level(3)->EntityNameKey());
    Database::Get<CommonShopGroupPrototype>("shop/groups/coins")->ShopItems[4].UnlockCondition = multi;
    const std::string three = "Complete level\u00A03", four = "Complete level\u00A04";
    const auto shownText = [&] {
        Bootstrap::Instance->NotifyUserUpdated({Login::User});
        driver.Tap("Coins/Plus");
        driver.WaitUntil([&] { return Title() == "Coins"; }, "the coins tab");
        driver.Sleep(0.2f);
        std::string text;
        for (int i = 0; i < 6; ++i)
            if (const std::string shown = ShownText(Utility::Format("Shelf/Product[{0}]/Condition", i));
                shown.starts_with("Complete level"))
                text += shown;
        driver.Tap("Shop/Back");
        driver.WaitUntil([&] { return !IsShown("Shop/Title"); }, "the shop to close");
        return text;
    };
    multi->BoolComprasion = BoolComprasion::AnyTrue;
    EXPECT_EQ(shownText(), three + " or " + four);
    multi->BoolComprasion = BoolComprasion::AllTrue;
    EXPECT_EQ(shownText(), three + " and " + four);
    multi->BoolComprasion = static_cast<BoolComprasion>(9);
    EXPECT_EQ(shownText(), three + four);
    WinLevels(1, 3);
    EXPECT_EQ(shownText(), four);
    // "None of these" stays locked while one is met, and joins those still unmet with "and".
    multi->Conditions = {level(3), level(4), level(5)};
    multi->BoolComprasion = BoolComprasion::AllFalse;
    EXPECT_EQ(shownText(), four + " and Complete level\u00A05");
}

// A slot that is not shown gets no card, and the card at its place stays hidden. A new card goes to the end of the
// shelf rather than to its slot's place, so the next fill of the same slots makes one card more.
TEST_F(ShopCards, AHiddenSlotLeavesItsCardHiddenAndTheNextFillMakesOneMore)
{
    // Videos are not offered yet to a new player.
    std::shared_ptr<ShopGroup> coins;
    ASSERT_TRUE(ShopManager::Instance->TryFind("shop/groups/coins", coins));
    const auto slots = coins->Controller->GetShopItems();
    ASSERT_EQ(slots.size(), 6u);
    ASSERT_EQ(slots[2]->SlotType(), ItemSlotType::Invisible);
    // The cards of the coins shelf, which lie in its scrolled part.
    const auto shelf = [] {
        for (ShopProductList* list : Engine::Scene::Root().GetAllInChildren<ShopProductList>())
            if (list->type == "ShopGroupCoins")
                return list->Owner().Find("Cards");
        return static_cast<Engine::SceneObject*>(nullptr);
    };
    ASSERT_NE(shelf(), nullptr);
    EXPECT_EQ(shelf()->ChildCount(), 5) << "filled once, as the game starts";

    for (int shown = 0; shown < 2; ++shown)
    {
        driver.Tap("Coins/Plus");
        driver.WaitUntil([&] { return Title() == "Coins"; }, "the coins tab");
        driver.Sleep(0.2f);
        EXPECT_EQ(shelf()->ChildCount(), 6);
        EXPECT_FALSE(shelf()->Child(2).IsActiveSelf());
        EXPECT_EQ(Drive::FindVisible("Shelf/Product").size(), 5u);
        driver.Tap("Shop/Back");
        driver.WaitUntil([&] { return !IsShown("Shop/Title"); }, "the shop to close");
    }
}

// A paid refill is offered while energy is below its most. The refill for a video appears when energy falls below a
// level's cost while videos are left, stays as energy rises, and goes with the last video until energy is low again.
TEST_F(ShopCards, TheEnergyShelfOffersRefillsByTheEnergyLeft)
{
    WinLevels(1, 3);
    driver.Tap("ShopTab");
    driver.Tap("Tabs/Tab[0]");
    driver.WaitUntil([&] { return Drive::TextWithin(driver.WaitFor("Shop/Title")) == "Energy"; }, "the energy tab");
    const auto offered = [&](int stamina, int videos) {
        SetQuantity("currencies/stamina", stamina);
        SetQuantity("currencies/ads", videos);
        driver.Sleep(0.1f);
        return std::pair(IsShown("Refill[0]/Body"), IsShown("Refill[1]/Body"));
    };
    EXPECT_EQ(offered(20, 3), std::pair(false, false)) << "full";
    EXPECT_EQ(offered(5, 3), std::pair(true, true));
    ASSERT_EQ(Drive::TextWithin(driver.WaitFor("Refill[0]/Quantity")), "X6") << "the refill for a video comes first";
    EXPECT_EQ(offered(19, 3), std::pair(true, true));
    EXPECT_EQ(offered(20, 0), std::pair(false, false));
    EXPECT_EQ(offered(20, 1), std::pair(false, false)) << "the videos are back, but energy is not low";
    EXPECT_EQ(offered(6, 1), std::pair(false, true)) << "six is not low: a level may cost that much";
    EXPECT_EQ(offered(5, 1), std::pair(true, true));
}

// After a purchase the energy shelf renews its own refills; it never takes the ordinary cards of the other shelves.
TEST_F(ShopCards, ABoughtRefillRenewsTheEnergyShelfWithItsRefillsOnly)
{
    WinLevels(1, 3);
    driver.Tap("ShopTab");
    driver.Tap("Tabs/Tab[0]");
    driver.WaitUntil([&] { return Drive::TextWithin(driver.WaitFor("Shop/Title")) == "Energy"; }, "the energy tab");
    SetQuantity("currencies/stamina", 5);
    const Engine::Vector2 buy = driver.Aim("Refill[1]/Buy");
    driver.DoubleTapAt(buy);
    driver.Tap("Reward/Continue");
    driver.WaitUntil([&] { return !IsShown("Reward/Continue"); }, "the reward to close");
    driver.Sleep(1);
    EXPECT_FALSE(IsShown("Shelf/Product"));
    SetQuantity("currencies/stamina", 5);
    driver.Sleep(0.1f);
    EXPECT_TRUE(IsShown("Refill[1]/Body"));
}

// Without a stamina item the energy bar stands empty and says nothing, and the paid refills offer no button.
TEST_F(ShopCards, WithoutAStaminaItemTheEnergyShelfShowsNothingToCountOrBuy)
{
    WinLevels(1, 3);
    driver.Tap("ShopTab");
    driver.Tap("Tabs/Tab[0]");
    driver.WaitUntil([&] { return Drive::TextWithin(driver.WaitFor("Shop/Title")) == "Energy"; }, "the energy tab");
    SetQuantity("currencies/stamina", 5);
    driver.Sleep(0.1f);
    ASSERT_TRUE(IsShown("Refill[1]/Buy"));
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Card/Level")), "5 / 20");

    Login::User->Inventory.RemoveEntry(Login::User->Inventory.Stamina()->Key());
    driver.Sleep(0.1f);
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Card/Level")), "");
    EXPECT_FALSE(IsShown("Refill[1]/Buy"));
}
}

namespace Game
{
namespace
{
// The shop's items, with no price on the coin gift and on the first refill for crystals.
class UnpricedShopCards : public ShopCards
{
protected:
    void SetUp() override
    {
        std::string items = Shipped;
        for (const std::string price : {"[[currencies/free-coins, 1]]", "[[currencies/crystals, 10]]"})
            items.replace(items.find("    Cost: " + price + "\n"), price.size() + 11, "");
        Engine::Assets::SetDocument(Items, items);
        ShopCards::SetUp();
    }
    void TearDown() override { Engine::Assets::SetDocument(Items, Shipped); }

    const std::string Items = "shop/items";
    const std::string Shipped = Server::ReadFile(Engine::Assets::Folder() / (Items + ".yaml"));
};
}

// A slot without a price is free, as the shop's rules have it: the shop opens with it, shows it for nothing and gives
// it at a tap, without asking for a currency.
TEST_F(UnpricedShopCards, ASlotWithoutAPriceIsGivenAtATap)
{
    driver.Tap("Coins/Plus");
    driver.WaitUntil([&] { return Title() == "Coins"; }, "the coins tab");
    EXPECT_TRUE(IsShown("Shelf/Product[0]/Free"));
    EXPECT_FALSE(IsShown("Shelf/Product[0]/Price"));
    driver.Tap("Shelf/Product[0]");
    driver.WaitFor("Reward/Continue");
}
}
