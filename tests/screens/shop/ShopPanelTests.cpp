#include "app/Bootstrap.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/Assets.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/AdCurrencyItem.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RewardReport.h"
#include "model/meta/shop/ShopGroupController.h"
#include "model/meta/shop/ShopItemController.h"
#include "model/meta/shop/ShopItemPrototype.h"
#include "screens/shop/CommonTexts.h"
#include "screens/shop/store/DailyDealsModalPanel.h"
#include "screens/shop/store/ShopManager.h"
#include "screens/shop/store/ShopPanel.h"
#include "screens/shop/store/ShopProductList.h"
#include "tests/app/FaultyLine.h"
#include "tests/screens/map/MapOnScreen.h"
#include "tests/screens/shop/ClosedEarlyAds.h"
#include "tests/screens/shop/LoggedLines.h"
#include "tools/drive/game/Grants.h"
#include "tools/drive/game/Wins.h"
#include "ui/Refs.h"

namespace Game
{
using namespace GameEngine;
using testing::ElementsAre;

// Only the shelves that the player has reached get a tab, and those that give things away count them on a badge. From
// the navigation bar the shop is a place of its own, without a way back, and a screen shown over it and closed again
// does not give it one; from anywhere else it has one.
TEST_F(MapOnScreen, TheShopShowsTheShelvesReachedAndAWayBackOnlyToTheScreenThatOpenedIt)
{
    const auto shown = [](const std::string& target) { return !Drive::FindVisible(target).empty(); };
    const auto title = [&] { return Drive::TextWithin(driver.WaitFor("Shop/Title")); };
    driver.Tap("ShopTab");
    driver.WaitFor("Shop/Title");
    EXPECT_EQ(driver.WaitFor("Shop/Tabs").ChildCount(), 2) << "energy and coins";
    driver.Tap("MapTab");
    driver.WaitUntil([&] { return !shown("Shop/Title"); }, "the shop to close");

    WinLevels(1, 4);
    driver.Tap("ShopTab");
    EXPECT_EQ(title(), "Daily deals");
    EXPECT_EQ(driver.WaitFor("Shop/Tabs").ChildCount(), 4);
    driver.Sleep(1.2f); // badges count a few times a second
    for (const auto [tab, badge] :
         {std::pair{"Tabs/Tab[0]", false}, {"Tabs/Tab[1]", true}, {"Tabs/Tab[2]", false}, {"Tabs/Tab[3]", true}})
        EXPECT_EQ(shown(std::string(tab) + "/Marker/Badge"), badge) << tab;
    EXPECT_FALSE(shown("Shop/Back"));
    EXPECT_TRUE(shown("Shop/Refresh")) << "the deals run out";
    EXPECT_THAT(driver.WaitFor("Shop/Countdown").Get<Engine::Label>()->Text, testing::StartsWith("<mspace=20>"));

    // A deal priced in coins that the player lacks asks for coins.
    const auto coins = Login::User->Inventory.GetValue<GameEngine::CurrencyItem>("currencies/coins");
    coins->Dec(coins->Quantity(), false);
    driver.Tap("Shelf/Product[1]");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("DealDialog/Quantity")), "x8");
    driver.Tap("DealDialog/Buy");
    driver.WaitFor("text:Not enough coins");
    EXPECT_FALSE(shown("DealDialog/Buy")) << "the deal's dialog goes as it hands the deal on";
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("NotEnough/Needed")), "You need 200");
    driver.Tap("NotEnough/Close");

    // Once the free deal is taken, the shop opens where the next thing for nothing is.
    driver.Tap("Shelf/Product[0]");
    driver.Tap("Reward/Continue");
    driver.WaitUntil([&] { return !shown("Reward/Continue"); }, "the reward to close");
    driver.Tap("MapTab");
    driver.WaitUntil([&] { return !shown("Shop/Title"); }, "the shop to close");
    driver.Tap("ShopTab");
    EXPECT_EQ(title(), "Salvage");

    driver.Tap("Tabs/Tab[3]");
    driver.WaitUntil([&] { return title() == "Coins"; }, "the coins tab");
    const auto& texts = Engine::Assets::Load<CommonCurrenciesLocalData>("shop/texts/currencies");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Shop/Section")), texts.Coins.Value());
    EXPECT_FALSE(shown("Shop/Refresh"));
    driver.Tap("Shelf/Product[0]");
    driver.Tap("Reward/Continue");
    driver.WaitUntil([&] { return !shown("Reward/Continue"); }, "the reward to close");
    driver.Sleep(0.5f);
    EXPECT_FALSE(shown("Shop/Back")) << "back from the reward, the shop is still the navigation bar's";

    driver.Tap("MapTab");
    driver.WaitUntil([&] { return !shown("Shop/Title"); }, "the shop to close");
    driver.Tap("Coins/Plus");
    EXPECT_EQ(title(), "Coins");
    driver.WaitFor("Shop/Back");
}

// The row keeps its order however the shelves come: one reached while the shop lives takes its place among the tabs
// already there, as it has after a restart.
TEST_F(MapOnScreen, AShelfReachedLaterTakesItsPlaceInTheRowOfTabs)
{
    const auto tabs = [&] {
        driver.Tap("ShopTab");
        driver.WaitFor("Shop/Title");
        std::vector<std::string> keys;
        for (const auto& tab : driver.WaitFor("Shop/Tabs").Children())
            keys.push_back(tab->Get<ShopItemTab>()->tabId);
        driver.Tap("MapTab");
        driver.WaitUntil([&] { return !IsShown("Shop/Title"); }, "the shop to close");
        return keys;
    };
    EXPECT_THAT(tabs(), ElementsAre("ShopGroupEnergy", "ShopGroupCoins"));
    WinLevels(1, 3);
    EXPECT_THAT(tabs(), ElementsAre("ShopGroupEnergy", "ShopGroupAds", "ShopGroupCoins"));
    WinLevels(4, 4);
    EXPECT_THAT(tabs(), ElementsAre("ShopGroupEnergy", "ShopGroupDeals", "ShopGroupAds", "ShopGroupCoins"));
}

namespace
{
class ShopOnScreen : public MapOnScreen
{
protected:
    static ShopPanel& Shop() { return *Engine::Assets::Load<GenericPanelRef>("refs/shop").GetPanel<ShopPanel>(); }
    std::string Title() { return Drive::TextWithin(driver.WaitFor("Shop/Title")); }
};
}

// A tab is chosen by its key, whose text becomes the title and whose tab alone glows; a key that no tab has leaves no
// list shown, no tab lit, and a title without text. The countdown of the tab left behind goes with it.
TEST_F(ShopOnScreen, ATabIsChosenByItsKeyAndAnUnknownKeyShowsNoList)
{
    driver.Tap("Coins/Plus");
    driver.WaitUntil([&] { return Title() == "Coins"; }, "the coins tab");
    const auto glows = [] { return std::pair(IsShown("Tabs/Tab[0]/Glow"), IsShown("Tabs/Tab[1]/Glow")); };
    EXPECT_EQ(glows(), std::pair(false, true));
    auto& countdown = *Shop().Owner().Find("Refresh/Countdown")->Get<Engine::Label>();
    countdown.Text = "stale";
    Shop().FilterShopList("ShopGroupEnergy");
    EXPECT_EQ(countdown.Text, "");
    driver.Step();
    EXPECT_EQ(Title(), "Energy");
    EXPECT_TRUE(IsShown("Refill[0]"));
    EXPECT_FALSE(IsShown("Shelf/Product"));
    EXPECT_EQ(glows(), std::pair(true, false));
    Shop().FilterShopList("NoSuchKey");
    driver.Step();
    EXPECT_EQ(Title(), "");
    EXPECT_FALSE(IsShown("Shelf/Product"));
    EXPECT_FALSE(IsShown("Refill[0]"));
    EXPECT_EQ(glows(), std::pair(false, false));
}

// A shelf with more offers than its two rows show scrolls, so that the last card can be reached, and cards beyond its
// frame are not drawn over the way back.
TEST_F(ShopOnScreen, AShelfWithMoreCardsThanItShowsScrollsToItsLast)
{
    driver.Tap("Coins/Plus");
    driver.WaitUntil([&] { return Title() == "Coins"; }, "the coins tab");
    Engine::SceneObject& first = driver.WaitFor("Shelf/Product[0]");
    for (int extra = 0; extra < 9; ++extra)
        Engine::Template<>("shop/screen/product").Instantiate(first.Parent());
    driver.Step();
    const int last = static_cast<int>(Drive::FindVisible("Shelf/Product").size()) - 1;
    ASSERT_GE(last, 12);
    const std::string target = "Shelf/Product[" + std::to_string(last) + "]";
    driver.Aim(target);
    const Engine::Rect shelf = Engine::Box::Of(&driver.WaitFor("Shop/Shelf"))->WorldArea();
    const Engine::Rect card = Engine::Box::Of(&driver.WaitFor(target))->WorldArea();
    EXPECT_GE(card.Min().y, shelf.Min().y - 1);
    EXPECT_LE(card.Max().y, shelf.Max().y + 1);
    driver.Tap("Shop/Back");
}

// From the navigation bar the shop keeps both bars; opened from anywhere else it keeps only the top bar.
TEST_F(ShopOnScreen, TheNavigationBarStaysOnlyWhenItOpenedTheShop)
{
    driver.Tap("ShopTab");
    driver.WaitFor("Shop/Title");
    driver.Sleep(0.5f);
    EXPECT_TRUE(IsShown("MapTab"));
    EXPECT_TRUE(IsShown("Coins/Plus"));
    EXPECT_FALSE(IsShown("Shop/Back"));
    driver.Tap("MapTab");
    driver.WaitUntil([&] { return !IsShown("Shop/Title"); }, "the shop to close");
    driver.Tap("Coins/Plus");
    driver.WaitFor("Shop/Back");
    driver.Sleep(0.5f);
    EXPECT_FALSE(IsShown("MapTab"));
    EXPECT_TRUE(IsShown("Coins/Plus"));
}

// A report that waits when the shop opens (an unlock may leave one) is shown once the shop is on screen, and closing
// it leaves the shop showing.
TEST_F(ShopOnScreen, AReportWaitingWhenTheShopOpensIsShownOverIt)
{
    auto report = std::make_shared<GameEngine::RewardReport>();
    report->Rewards = {{.RewardType = GameEngine::RewardType::Currency,
                        .RewardGuid = "currencies/coins",
                        .OldAmount = 100,
                        .NewAmount = 150}};
    Bootstrap::Instance->RewardReport = report;
    driver.Tap("ShopTab");
    driver.WaitFor("Reward/Card");
    EXPECT_EQ(Bootstrap::Instance->RewardReport, nullptr);
    driver.Tap("Reward/Continue");
    driver.WaitUntil([&] { return !IsShown("Reward/Continue"); }, "the reward to close");
    driver.Sleep(0.5f);
    EXPECT_TRUE(IsShown("Shop/Title"));
}

// A deal's button asks the price that the deal has chosen, in that price's currency, and shows it in the warning colour
// only while the player has less than that.
TEST_F(ShopOnScreen, ADealsButtonShowsItsChosenPriceAndWhetherThePlayerHasIt)
{
    WinLevels(1, 4);
    driver.Tap("ShopTab");
    driver.WaitUntil([&] { return Title() == "Daily deals"; }, "the deals tab");
    std::shared_ptr<ShopGroup> deals;
    ASSERT_TRUE(ShopManager::Instance->TryFind("shop/groups/deals", deals));
    const auto slot = deals->Controller->GetShopItems().at(2);
    ASSERT_EQ(slot->SelectedCostIndex, 1);
    const CurrencyCost price = slot->SelectedCost();
    ASSERT_NE(price.Currency, slot->Prototype->Cost->CurrencyCosts.at(0).Currency);
    const auto colourWith = [&](int held) {
        SetQuantity(price.Currency->Guid, held);
        driver.Tap("Shelf/Product[2]");
        const Engine::Label& amount = *driver.WaitFor("DealDialog/Buy/Amount").Get<Engine::Label>();
        EXPECT_EQ(amount.Text, std::to_string(price.Amount));
        EXPECT_EQ(driver.WaitFor("DealDialog/Buy/PriceIcon").Get<Engine::Image>()->Sprite.Path(),
                  VisualIdExtensions::Get<CurrencyVisualIdWrapper>(price.Currency->VisualId)->Sprite.Path());
        const Engine::Color colour = amount.Color;
        driver.Tap("DealDialog/Close");
        driver.WaitUntil([] { return Drive::FindVisible("DealDialog/Buy").empty(); }, "the dialog to close");
        return colour;
    };
    EXPECT_EQ(colourWith(price.Amount), Engine::Color::Parse("#F2F7FF"));
    EXPECT_EQ(colourWith(price.Amount - 1), Engine::Color::Parse("#FF8A94"));
}

// A deal's dialog left open when the day's deals run out goes with them, rather than offering what is no longer sold.
TEST_F(ShopOnScreen, ADealsDialogClosesWhenItsDealsRunOut)
{
    WinLevels(1, 4);
    driver.Tap("ShopTab");
    driver.WaitUntil([&] { return Title() == "Daily deals"; }, "the deals tab");
    const auto dealShown = [&] {
        driver.Tap("Shelf/Product[1]");
        return Drive::TextWithin(driver.WaitFor("DealDialog/Title"));
    };
    const std::string offered = dealShown();
    const LoggedLines logged;

    launcher.Pass(Utility::TimeSpan::FromSeconds(86400));
    driver.WaitUntil([] { return Drive::FindVisible("text:New deals in").empty(); }, "the countdown to go");
    EXPECT_FALSE(IsShown("DealDialog/Buy")) << "gone as soon as the deal can no longer be bought";
    driver.WaitFor("text:New deals in", 2);
    EXPECT_NE(dealShown(), offered) << "the next day's deal";
    EXPECT_THAT(logged.Lines(), testing::IsEmpty());
}

// The dialog asks about whatever deal it is given: one on a shelf without a period stays until it is answered.
TEST_F(ShopOnScreen, ADealsDialogForAShelfWithoutAPeriodStaysOpen)
{
    driver.Tap("Coins/Plus");
    driver.WaitUntil([&] { return Title() == "Coins"; }, "the coins tab");
    auto& list = *Drive::FindVisible("Shelf").front()->Get<ShopProductList>();
    ASSERT_FALSE(list.IsExpiring());
    const ShopSlot slot = list.GetFilteredItemController().at(3);
    ASSERT_EQ(slot->SlotType(), ItemSlotType::Available);

    auto& dialog = *Engine::Assets::Load<GenericPanelRef>("refs/deal-dialog").GetPanel<DailyDealsModalPanel>();
    dialog.SetPanel(slot, list);
    driver.Sleep(0.5f);
    EXPECT_TRUE(IsShown("DealDialog/Buy"));
    driver.Tap("DealDialog/Close");
    driver.WaitUntil([] { return Drive::FindVisible("DealDialog/Buy").empty(); }, "the dialog to close");
}

// A slot paid with a video, when none is left, only warns; a purchase that asks first asks only when it can be paid.
TEST_F(ShopOnScreen, APurchaseWithoutItsPriceStopsBeforeAnyQuestion)
{
    WinLevels(1, 3);
    driver.Tap("Coins/Plus");
    driver.WaitUntil([&] { return Title() == "Coins"; }, "the coins tab");
    std::shared_ptr<ShopGroup> coins;
    ASSERT_TRUE(ShopManager::Instance->TryFind("shop/groups/coins", coins));
    auto& list = *Drive::FindVisible("Shelf").front()->Get<ShopProductList>();
    const auto slots = coins->Controller->GetShopItems();
    SetQuantity("currencies/ads", 0);
    {
        const LoggedLines logged;
        Shop().PurchaseItem(slots[2], list, false, {});
        driver.Sleep(0.5f);
        EXPECT_THAT(logged.Lines(), ElementsAre("warning no ad views available"));
        EXPECT_FALSE(IsShown("NotEnough/Title"));
    }
    SetQuantity("currencies/crystals", 0);
    Shop().PurchaseItem(slots[3], list, true, {});
    driver.Sleep(0.5f);
    EXPECT_EQ(ShownText("NotEnough/Title"), "Not enough crystals") << "the lack is found before any question";
    driver.Tap("NotEnough/Close");
    driver.Sleep(0.5f);
    SetQuantity("currencies/crystals", slots[3]->SelectedCost().Amount); // exactly its price
    Shop().PurchaseItem(slots[3], list, true, {});
    driver.Sleep(0.5f);
    EXPECT_EQ(driver.WaitFor("Question/Title").Get<Engine::Label>()->Text, "Buy this? ");
    EXPECT_EQ(ShownText("Question/Description"), "");
    driver.Tap("Question/Accept");
    driver.Tap("Reward/Continue");
}

// A price that the player cannot pay asks for what it is paid in: energy, coins or crystals, and anything else is
// unknown to the dialog.
TEST_F(ShopOnScreen, APriceThatCannotBePaidAsksForItsOwnKind)
{
    WinLevels(1, 3);
    driver.Tap("Coins/Plus");
    driver.WaitUntil([&] { return Title() == "Coins"; }, "the coins tab");
    std::shared_ptr<ShopGroup> coins;
    ASSERT_TRUE(ShopManager::Instance->TryFind("shop/groups/coins", coins));
    auto& list = *Drive::FindVisible("Shelf").front()->Get<ShopProductList>();
    const auto slot = coins->Controller->GetShopItems().at(3);
    CurrencyCost& price = slot->Prototype->Cost->CurrencyCosts.at(slot->SelectedCostIndex);
    const CurrencyCost kept = price;
    const struct
    {
        std::string currency, title;
    } cases[] = {{"currencies/stamina", "Not enough energy"},
                 {"currencies/coins", "Not enough coins"},
                 {"currencies/crystals", "Not enough crystals"},
                 {"fragments/ember-cannon", "UNKNOWN"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.currency);
        price = {Database::Get<CurrencyPrototype>(c.currency), 100000};
        Shop().PurchaseItem(slot, list, false, {});
        driver.Sleep(0.5f);
        EXPECT_EQ(ShownText("NotEnough/Title"), c.title);
        driver.Tap("NotEnough/Close");
        driver.Sleep(0.5f);
    }
    price = kept;
}

// A purchase that the server refuses shows the shop's own words in its dialog, never the server's; the server's reason
// goes to the log once the dialog is closed.
TEST_F(MapOnScreen, ARefusedPurchaseShowsTheShopsWordsAndLogsTheReasonAfterwards)
{
    const auto shown = [](const std::string& target) { return !Drive::FindVisible(target).empty(); };
    driver.Tap("Coins/Plus");
    driver.WaitUntil([&] { return Drive::TextWithin(driver.WaitFor("Shop/Title")) == "Coins"; }, "the coins tab");
    driver.Tap("Shelf/Product[0]");
    driver.Tap("Reward/Continue");
    driver.WaitUntil([&] { return !shown("Reward/Continue"); }, "the reward to close");

    // Only the client believes that the gift is back.
    const auto gift = Login::User->Inventory.GetValue<GameEngine::CurrencyItem>("currencies/free-coins");
    gift->Inc(1, true);
    driver.Sleep(0.2f);
    const LoggedLines logged;
    driver.AllowError("Not enough currecny");
    driver.Tap("Shelf/Product[0]");
    driver.WaitFor("text:Purchase failed");
    EXPECT_TRUE(shown("text:The purchase could not be completed, and nothing was paid."));
    EXPECT_TRUE(shown("text:If it was a box, open one of yours first to free a slot."));
    EXPECT_FALSE(shown("text:currecny"));
    Engine::SceneObject& ok = driver.WaitFor("Choices/choice");
    EXPECT_EQ(Drive::TextWithin(ok), "OK");
    EXPECT_EQ(ok.Get<Engine::Box>()->Size().x, 400);
    EXPECT_THAT(logged.Lines(), testing::Not(testing::Contains("error Not enough currecny")));
    driver.Tap("Choices/choice");
    driver.WaitUntil([&] { return !shown("text:Purchase failed"); }, "the dialog to close");
    EXPECT_THAT(logged.Lines(), testing::Contains("error Not enough currecny"));
}

// A video closed before its end, from a card of the shop, leaves only a warning: no dialog and no reward.
TEST_F(VideosCloseEarly, AVideoClosedBeforeItsEndFromTheShopLeavesOnlyAWarning)
{
    const auto shown = [](const std::string& target) { return !Drive::FindVisible(target).empty(); };
    driver.Tap("Coins/Plus");
    driver.WaitUntil([&] { return Drive::TextWithin(driver.WaitFor("Shop/Title")) == "Coins"; }, "the coins tab");

    const LoggedLines logged;
    driver.Tap("Shelf/Product[2]");
    driver.WaitUntil([&] { return !logged.Lines().empty(); }, "the purchase to end");
    driver.Sleep(0.5f);
    EXPECT_EQ(logged.Lines(), std::vector<std::string>{"warning Canceled"});
    EXPECT_FALSE(shown("text:Purchase failed"));
    EXPECT_FALSE(shown("Reward/Continue"));
}

// A gift counts as something for nothing only while it is ready: taken, it counts down, and the shop no longer opens
// on its tab for it.
TEST_F(ShopOnScreen, AGiftThatCountsDownIsNoLongerSomethingForNothing)
{
    driver.Tap("ShopTab");
    driver.WaitUntil([&] { return Title() == "Coins"; }, "the coins tab");
    EXPECT_TRUE(Shop().IsHaveFreeOrAds.isHave);
    EXPECT_EQ(Shop().IsHaveFreeOrAds.group, "ShopGroupCoins");
    for (const char* gift : {"Shelf/Product[0]", "Shelf/Product[1]"})
    {
        driver.Tap(gift);
        driver.Tap("Reward/Continue");
        driver.WaitUntil([&] { return !IsShown("Reward/Continue"); }, "the reward to close");
    }
    EXPECT_TRUE(IsShown("Shelf/Product[0]/Timer"));

    driver.Tap("MapTab");
    driver.WaitUntil([&] { return !IsShown("Shop/Title"); }, "the shop to close");
    driver.Tap("ShopTab");
    driver.WaitUntil([&] { return Title() == "Coins"; }, "the coins tab");
    EXPECT_FALSE(Shop().IsHaveFreeOrAds.isHave);
}

// Only a slot that can be taken now counts as something for nothing: once the videos of the shelf are watched, its
// watched, locked and coming slots, all paid with videos, do not make the shop open on it.
TEST_F(ShopOnScreen, OnlyASlotThatCanBeTakenNowIsSomethingForNothing)
{
    WinLevels(1, 4);
    const auto reopen = [&] {
        driver.Tap("MapTab");
        driver.WaitUntil([&] { return !IsShown("Shop/Title"); }, "the shop to close");
        driver.Tap("ShopTab");
        driver.WaitFor("Shop/Title");
        driver.Sleep(0.5f);
        return Title();
    };
    const auto take = [&](const char* product) {
        driver.Tap(product);
        driver.Tap("Reward/Continue");
        driver.WaitUntil([&] { return !IsShown("Reward/Continue"); }, "the reward to close");
        driver.Sleep(0.5f);
    };
    driver.Tap("ShopTab");
    ASSERT_EQ(Title(), "Daily deals");
    take("Shelf/Product[0]");
    ASSERT_EQ(reopen(), "Salvage");
    take("Shelf/Product[0]");
    take("Shelf/Product[1]");
    EXPECT_EQ(reopen(), "Coins");
}

// An answer to a purchase that cannot be read says nothing of whether the server took the price, so the shop must not
// tell the player that nothing was paid, and the coins on screen must not stay as they were: a second tap would pay
// again. It ends like a lost connection, and the restart shows what the server holds; until then the cover stays.
TEST_F(MapOnScreen, APurchaseWhoseAnswerIsLostIsNotReportedAsUnpaid)
{
    const auto coins = [] {
        return Login::User->Inventory.GetValue<GameEngine::CurrencyItem>("currencies/coins")->Quantity();
    };
    using enum FaultyLine::Fault;
    for (const auto fault : {ServerError, BrokenJson, BrokenData, MissingFields})
    {
        SCOPED_TRACE(FaultyLine::Name(fault));
        launcher.Pass(Utility::TimeSpan::FromHours(25));
        driver.Tap("Coins/Plus");
        driver.WaitUntil([&] { return Drive::TextWithin(driver.WaitFor("Shop/Title")) == "Coins"; }, "the coins tab");
        const int before = coins();
        {
            const FaultyLine line("/buyShopItem", fault);
            driver.AllowError("The server's answer to a purchase cannot be read");
            driver.Tap("Shelf/Product[0]");
            EXPECT_THAT(FatalMessage(), testing::StartsWith("The server's answer to a purchase cannot be read"));
        }
        EXPECT_TRUE(Drive::FindVisible("text:Purchase failed").empty());
        EXPECT_FALSE(Drive::FindVisible("Busy").empty()) << "nothing is bought again before the restart";
        driver.Tap("text:Ok, Restart Game");
        WaitForTheMap();
        EXPECT_EQ(coins(), before + 80) << "the gift that the server gave";
    }
}

// Every card on every shelf gives the amount that it or its dialog shows, or that its name gives where a price takes
// the place of the amount, and takes the price that it shows; a box counts as one.
TEST_F(MapOnScreen, EachCardGivesWhatItShowsForThePriceItShows)
{
    WinLevels(1, 8);
    for (const auto& [guid, amount] :
         {std::pair{"currencies/coins", 20000}, {"currencies/crystals", 500}, {"currencies/stamina", -15}})
        Drive::Grant(launcher.Environment.DataFolder, guid, amount);
    launcher.Relaunch();
    WaitForTheMap();
    // The levels have filled the hold: a box is opened at once to make room for the one on sale.
    driver.Tap("BoxesTab");
    driver.Tap("Slot[0]");
    driver.Tap("BoxDialog/Start");
    driver.WaitFor("Slot[0]/OpenNow");
    driver.Tap("Slot[0]");
    driver.Tap("BoxDialog/OpenNow");
    driver.WaitFor("Reward/Opening");
    TapThroughTheRewards();
    driver.Sleep(0.6f);
    const auto held = [] {
        std::map<std::string, int> quantities;
        for (const auto& item : Login::User->Inventory.CurrencyItems())
            if (!Login::User->Inventory.GetValue<AdCurrencyItem>(item->Key()))
                quantities[item->Key()] = item->Quantity();
        int boxes = 0;
        for (const auto& box : Login::User->Inventory.LootBoxes())
            boxes += box != nullptr;
        quantities["boxes"] = boxes;
        return quantities;
    };
    // A part of a card, by its path below the card, when a player sees it.
    const auto part = [](const Engine::SceneObject& card, const std::string& path) {
        const Engine::SceneObject* found = card.Find(path);
        return found && Drive::IsVisible(*found) ? found : nullptr;
    };
    const auto text = [&](const Engine::SceneObject& card, const std::string& path) {
        const Engine::SceneObject* found = part(card, path);
        return found ? Drive::TextWithin(*found) : std::string();
    };
    // The first whole number in a text such as "x8", "X25" or "2,200 Coins".
    const auto number = [](std::string text) {
        std::erase(text, ',');
        const auto digit = text.find_first_of("0123456789");
        return digit == std::string::npos ? 0 : std::stoi(text.substr(digit));
    };
    int bought = 0;
    driver.Tap("ShopTab");
    for (const auto& [tab, cards] : {std::pair{"Tabs/Tab[0]", "Refill"},
                                     {"Tabs/Tab[1]", "Shelf/Product"},
                                     {"Tabs/Tab[2]", "Shelf/Product"},
                                     {"Tabs/Tab[3]", "Shelf/Product"}})
    {
        driver.Tap(tab);
        driver.Sleep(0.6f);
        for (std::size_t index = 0; index < Drive::FindVisible(cards).size(); ++index)
        {
            const Engine::SceneObject& card = *Drive::FindVisible(cards).at(index);
            // A refill's parts lie in its body, which shows only while it can be bought.
            const std::string body = card.Find("Body") ? "Body/" : "";
            if ((!body.empty() && !part(card, "Body")) || part(card, "Lock") || part(card, "Collected") ||
                part(card, body + "Timer") || part(card, "ComingSoon"))
                continue;
            const std::string name = text(card, body + "Name"), label = text(card, body + "Quantity");
            SCOPED_TRACE(std::string(tab) + " " + name);
            const int amount = number(label.empty() ? name : label);
            const bool free = part(card, "Free") != nullptr;
            const int price =
                free ? 0 : number(text(card, body + "Buy/Price/Amount") + text(card, "Cost/Price/Amount"));
            const auto before = held();
            driver.Tap(Utility::Format(body.empty() ? "{0}[{1}]" : "{0}[{1}]/Body/Buy", cards, index));
            driver.Sleep(0.6f);
            if (IsShown("DealDialog/Buy"))
            {
                EXPECT_EQ(number(ShownText("DealDialog/Count/Quantity")), amount);
                EXPECT_EQ(number(ShownText("DealDialog/Buy/Amount")), price);
                driver.Tap("DealDialog/Buy");
            }
            driver.WaitFor("Reward/Continue");
            TapThroughTheRewards();
            driver.Sleep(0.6f);
            ++bought;

            std::vector<int> gains, costs;
            for (const auto& [guid, quantity] : held())
                if (const int change = quantity - (before.contains(guid) ? before.at(guid) : 0); change > 0)
                    gains.push_back(change);
                else if (change < 0)
                    costs.push_back(-change);
            EXPECT_EQ(gains, std::vector{amount});
            EXPECT_EQ(costs, price ? std::vector{price} : std::vector<int>{});
        }
    }
    EXPECT_GE(bought, 8);

    // The gift taken last comes back when its countdown says, within the minute that a countdown in hours leaves out.
    const std::string gift = "Shelf/Product[0]";
    const float wait = SecondsIn(ShownText(gift + "/Timer"));
    ASSERT_GT(wait, 1);
    launcher.Pass(Utility::TimeSpan::FromSeconds(wait - 1));
    driver.Sleep(0.6f);
    EXPECT_FALSE(IsShown(gift + "/Free"));
    launcher.Pass(Utility::TimeSpan::FromSeconds(wait >= 3600 ? 61 : 1));
    driver.Sleep(0.6f);
    EXPECT_TRUE(IsShown(gift + "/Free"));
}
}
