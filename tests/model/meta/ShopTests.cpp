/*
 * Checks the three kinds of shop group: the common shelf, the daily deals and the ad group. A case
 * moves the session count or the clock, lets the group's prototype start a session, which creates,
 * unlocks or refreshes the stored state, and then looks at the shop through a controller.
 * Controllers are built anew for most steps and read the state from the profile, so what one
 * purchase leaves behind is what the next one sees. Purchases go through a frozen controller, and
 * refusals must change nothing.
 */
#include "tests/model/meta/MetaTest.h"

#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/log/ShopEntries.h"
#include "model/meta/rewards/RewardConfig.h"
#include "model/meta/shop/AdsShopGroupController.h"
#include "model/meta/shop/DailyDealsShopGroupController.h"

namespace GameEngine
{
namespace
{
// Ads, the deals and the salvage group all unlock with the player's second session.
class ShopTest : public MetaTest
{
protected:
    // Builds a new controller at each call. The cast yields null if the group is of another kind
    // than the one asked for. With freeze set, the controller keeps the time at which it was made.
    template <class Controller = ShopGroupController>
    std::shared_ptr<Controller> Open(const std::string& group, bool freeze = false)
    {
        const auto prototype = Database::Get<ShopGroupPrototype>(group);
        return std::dynamic_pointer_cast<Controller>(CreateController(prototype, user, freeze));
    }

    // The count goes up first, because SS_Init decides by it whether the group unlocks in this
    // session.
    void StartSession(const std::string& group)
    {
        ++user->SessionCount;
        Database::Get<ShopGroupPrototype>(group)->SS_Init(user, &tt);
    }

    // Puts the slots into one string, as slot state and kind of price, so that a case can compare
    // a whole group at once.
    std::string Slots(const std::string& group)
    {
        std::string text;
        for (const auto& slot : Open(group)->GetShopItems())
            text += Utility::Format("{0}/{1} ", slot->SlotType(), slot->CostType());
        return text;
    }

    // The arguments must name their group, since the guid is read without a check. The builder is
    // shared by the whole case, so its report adds up over several purchases.
    void Buy(const ShopBuyArgs& args) { Open(*args.GroupGuid, true)->SS_BuyItem(args, &builder, &tt); }
    // Takes the arguments from the slot itself, so they match what the group expects. The slot
    // must exist, as an index out of range gives a null pointer.
    ShopBuyArgs Offer(const std::string& group, int slot) { return Open(group)->TryGetShopItem(slot)->ShopBuyArgs; }

    // The cases may build on one profile because each refusal leaves it as it was.
    void ExpectRefusals(std::initializer_list<std::pair<ShopBuyArgs, std::string>> cases)
    {
        for (const auto& [args, message] : cases)
            ExpectRefused(message, [&] { Buy(args); });
    }
};

TEST_F(ShopTest, CommonSlotsShowWhatThePlayerHasUnlocked)
{
    // Before ads are unlocked, a slot sold for an ad is hidden, while the one with a free timer is
    // shown as locked. The second session makes both available; the slot with the unmet condition
    // stays hidden.
    EXPECT_EQ(Slots("shelf"), "Available/Paid Invisible/Ads Locked/FreeTimer Invisible/Free ComingSoon/Paid ");
    user->SessionCount = 2;
    EXPECT_EQ(Slots("shelf"), "Available/Paid Available/Ads Available/FreeTimer Invisible/Free ComingSoon/Paid ");
    // The slot offers the second of the purse's prices, the ad, so the cost index is 1 and not 0.
    EXPECT_EQ(SerializeObject(Offer("shelf", 1)),
              R"({"GroupGuid":"shelf","ItemGuid":"purse","SlotIndex":1,"SelectedCostIndex":1})");
}

// Only a free allowance that refills shows a timer; one without is simply free.
TEST_F(ShopTest, AFreeCurrencyWithoutATimerIsFree)
{
    // Built by hand: a free currency of the plain prototype class, which has no refill and
    // therefore no timer to show.
    const auto tokens = std::make_shared<CurrencyPrototype>();
    tokens->CurrencyType = CurrencyType::Free;
    const auto item = std::make_shared<ShopItemPrototype>();
    item->Cost = std::make_shared<ShopItemCost>(ShopItemCost{{{tokens, 1}}});
    const auto group = Open("shelf");
    EXPECT_EQ(ShopItemController(*group, item, nullptr, 0, 0).CostType(), ItemCostType::Free);

    // An item of a kind that these groups do not sell is not shown, and an empty slot costs nothing.
    const auto odd = std::make_shared<ShopItemPrototype>(*item);
    odd->ShopItemType = static_cast<ShopItemType>(1);
    const ShopItemController oddSlot(*group, odd, nullptr, 0, 0);
    EXPECT_EQ(oddSlot.SlotType(), ItemSlotType::Invisible);
    // The copy still carries the free cost, yet the slot reports the paid kind, so the price of an
    // unknown item is not looked at.
    EXPECT_EQ(oddSlot.CostType(), ItemCostType::Paid);
    EXPECT_TRUE(ShopItemController(*group, nullptr, nullptr, 0, 0).SelectedCost().IsEmpty());
}

TEST_F(ShopTest, TheCommonGroupSellsAgainAndAtAnyOfAnItemsPrices)
{
    Give("crystals", 5);
    Give("claims", 1);
    // The same slot is bought twice, first for the 5 crystals and then at price index 2 for the
    // claim. Each sale gives 500 coins, which the report merges into one line, and logs the
    // payment before the goods.
    Buy({"shelf", "purse", 0, 0});
    Buy({"shelf", "purse", 0, 2});
    EXPECT_THAT(builder.Build()->Rewards, ElementsAre(RewardInfo{RewardType::Currency, "coins", 0, 1000}));
    EXPECT_THAT(tt.Take(), ElementsAre(HasSubstr(R"("crystals","old":5,"new":0)"), HasSubstr("coins"),
                                       HasSubstr(R"("claims","old":1,"new":0)"), HasSubstr("coins")));

    Give("crystals", 5);
    // The cases also pin the order of the checks. The index comes first, then the unlock
    // condition, since slot 3 answers alike for both guids, then the guid, then the empty slot,
    // and the price last. Without a guid in the request that comparison is skipped. The claim is
    // spent, and an index that names no price is answered like a price that can't be paid.
    ExpectRefusals({
        {{"shelf", "purse", -1}, "SlotIndex -1 out of range ShopItems [0..5]"},
        {{"shelf", "purse", 5}, "SlotIndex 5 out of range ShopItems [0..5]"},
        {{"shelf", "gift", 3}, "Unlock condition soon not met"},
        {{"shelf", "purse", 3}, "Unlock condition soon not met"},
        {{"shelf", "gift", 0}, "Item Guid Missmatch: request gift != actual purse"},
        {{"shelf", "gift", 4}, "Item Guid Missmatch: request gift != actual "},
        {{"shelf", std::nullopt, 4}, "Slot item is empty"},
        {{"shelf", "purse", 0, 2}, "Not enough currecny"},
        {{"shelf", "purse", 0, 3}, "Not enough currecny"},
        {{"shelf", "purse", 0, -1}, "Not enough currecny"},
    });
    std::string message = "stale";
    EXPECT_TRUE(Open("shelf")->CanBuyItem({"shelf", "purse", 0, 0}, message));
    EXPECT_EQ(message, "") << "a purchase that may go ahead gives no reason";
}

TEST_F(ShopTest, ASlotKeepsItsGroupAliveAndNothingKeepsTheSlot)
{
    auto slot = Open("shelf")->TryGetShopItem(0);
    // A weak pointer watches the group without keeping it alive, so the end of the case can tell
    // whether it was freed.
    const std::weak_ptr group = slot->GroupController->weak_from_this();
    EXPECT_EQ(slot->SlotType(), ItemSlotType::Available);
    EXPECT_EQ(slot->GroupController->TryGetShopItem(5), nullptr);
    EXPECT_EQ(slot->GroupController->TryGetShopItem(-1), nullptr);
    EXPECT_EQ(slot->GroupController->TryGetShopItem(0).get(), slot.get()) << "the slots are built once";
    {
        // Starts out filled, so that the miss below has something to clear.
        std::shared_ptr<ShopItemController> found = slot;
        EXPECT_FALSE(slot->GroupController->TryGetShopItem(5, found));
        EXPECT_EQ(found, nullptr) << "a miss clears the caller's variable";
        EXPECT_TRUE(slot->GroupController->TryGetShopItem(0, found));
        EXPECT_EQ(found, slot);

        // A slot refilled for another offer answers for that one.
        ShopItemController refilled = *slot;
        auto args = slot->ShopBuyArgs;
        args.SlotIndex = 7;
        refilled.SetValues(*slot->GroupController, nullptr, nullptr, 2, args);
        EXPECT_EQ(refilled.ShopBuyArgs, args);
        EXPECT_EQ(refilled.SelectedCostIndex, 2);
        // Without an item the refilled slot is announced as coming soon and has no price.
        EXPECT_EQ(refilled.SlotType(), ItemSlotType::ComingSoon);
        EXPECT_TRUE(refilled.SelectedCost().IsEmpty());
    }
    {
        const auto slots = slot->GroupController->GetShopItems();
        // The lookup in a plain list follows the same rule as the one in the group: -1 and 5 lie
        // just outside the five slots and give null.
        for (const auto& [index, expected] : {std::pair(-1, -1), {0, 0}, {4, 4}, {5, -1}})
            EXPECT_EQ(ShopGroupController::TryGetShopItemFromList(slots, index),
                      expected < 0 ? nullptr : slots[expected])
                << index;
    }
    slot = nullptr;
    // The copies made in the two blocks are gone by now, so slot was the last owner. If the group
    // and its slots owned one another, the group would still be alive here.
    EXPECT_TRUE(group.expired());
}

// A kind of group that CreateController has no controller for. The error names this type, so
// renaming it changes the expected message.
struct AuctionPrototype : ShopGroupPrototype
{
};

TEST_F(ShopTest, AControllerNeedsAKnownKindOfGroupAndItsState)
{
    ExpectRefused("Unsupported shop group AuctionPrototype",
                  [&] { CreateController(std::make_shared<AuctionPrototype>(), user, false); });
    // No session has started yet, so the profile holds no state for the deals and there is nothing
    // to build the controller on.
    EXPECT_THROW(Open("deals"), Utility::NullReferenceException);
    EXPECT_THROW(DailyDealsShopGroupController(user, std::shared_ptr<DailyDealsShopGroupState>(), false),
                 Utility::NullReferenceException);
    EXPECT_THROW(AdsShopGroupController(user, std::shared_ptr<AdsShopGroupState>(), false),
                 Utility::NullReferenceException);

    // A state names its own group, and an ad group waits for its condition like the deals.
    for (const char* group : {"deals", "salvage"})
        Database::Get<ShopGroupPrototype>(group)->SS_Init(user, &tt);
    const auto deals = std::make_shared<DailyDealsShopGroupController>(
        user, inventory.GetValue<DailyDealsShopGroupState>("deals"), false);
    EXPECT_EQ(deals->Prototype, Database::Get<DailyDealsShopGroupPrototype>("deals"));
    EXPECT_EQ(deals->CurrentState(), DailyDealsStateType::Locked);
    const auto ads =
        std::make_shared<AdsShopGroupController>(user, inventory.GetValue<AdsShopGroupState>("salvage"), false);
    EXPECT_EQ(ads->Prototype, Database::Get<AdsShopGroupPrototype>("salvage"));
    EXPECT_EQ(ads->CurrentState(), AdsStateType::Locked);
    EXPECT_EQ(ads->CurrentStateCode(), 4);
    EXPECT_FALSE(ads->IsCanUnlock());
    EXPECT_THAT(tt.Take(), ElementsAre(HasSubstr("deals"), HasSubstr("salvage"))) << "only the states are made";
}

TEST_F(ShopTest, DailyDealsAdvanceAndEnd)
{
    using enum DailyDealsStateType;
    // The first session only creates the state. Its log entry is dropped by ExpectRefused below,
    // which is why the next Take() shows the unlock alone.
    StartSession("deals");
    const auto deals = Open<DailyDealsShopGroupController>("deals");
    ExpectRefused("SS_Unlock error: wrong state Locked, expected CanBeUnlocked", [&] { deals->SS_Unlock(&tt); });

    StartSession("deals");
    EXPECT_THAT(tt.Take(), ElementsAre(R"({"SubType":"UnlockDailyDealsEntry","guid":"deals"})"));
    Buy(Offer("deals", 0));
    EXPECT_EQ(Slots("deals"), "Bought/Free ComingSoon/Paid ");
    // The deals ask their condition again each time, so a lower session count locks them even
    // after the unlock.
    user->SessionCount = 0;
    EXPECT_EQ(deals->ExpireIn(), TimeSpan::Zero()) << "a group locked again shows no timer";
    EXPECT_EQ(Slots("deals"), "Locked/Free ComingSoon/Paid ") << "a lock shows over a purchase";
    user->SessionCount = 2;
    // Two faults in one request show the order of the checks: a wrong guid is named before a wrong
    // price, and a wrong price before the slot that is already bought.
    ExpectRefusals({
        {{"deals", "gift", 0}, "Wrong slot state Bought, expected Available"},
        {{"deals", "gift", 0, 1}, "Selected cost Missmatch: request 1 != actual 0"},
        {{"deals", "purse", 0}, "Item Guid Missmatch: request purse != actual gift"},
        {{"deals", "purse", 0, 1}, "Item Guid Missmatch: request purse != actual gift"},
        {{"deals", "purse", 1}, "Slot item is empty"},
        {{"deals", "gift", -1}, "SlotIndex -1 out of range SlotConfigs [0..2]"},
        {{"deals", "gift", 2}, "SlotIndex 2 out of range SlotConfigs [0..2]"},
    });

    Wait(86399);
    // A deal runs for 86400 seconds, so one second is left when this controller is made. The clock
    // then moves on, but the frozen controller still answers with that second, while the other one
    // already sees the deal expired.
    const auto frozen = Open<DailyDealsShopGroupController>("deals", true);
    Wait(1);
    EXPECT_EQ(frozen->ExpireIn(), TimeSpan::FromSeconds(1));
    EXPECT_EQ(deals->CurrentState(), Expired);
    // The state of the group is checked before the slot, so even an index out of range is answered
    // with the expired state.
    ExpectRefusals({{{"deals", "gift", 0}, "Wrong state Expired, expected Normal"},
                    {{"deals", "gift", 2}, "Wrong state Expired, expected Normal"}});

    Wait(3600);
    StartSession("deals");
    // The player comes back 3600 seconds after the end, which the entry records as "ed" beside the
    // new deal index 1. The new deal gets a full day from now and not from the moment the old one
    // ended.
    EXPECT_THAT(tt.Take(),
                ElementsAre(R"({"SubType":"RefreshExpiredDealEntry","guid":"deals","di":1,"ed":"01:00:00"})"));
    EXPECT_EQ(Slots("deals"), "Available/Free Available/Paid ");
    EXPECT_EQ(deals->ExpireIn(), TimeSpan::FromDays(1));

    const auto kept = deals->TryGetShopItem(0);
    // Deal 1 is the last, so another day ends the group instead of making it expired. It then
    // shows no slots, and a slot taken earlier turns invisible.
    Wait(86400);
    EXPECT_EQ(Slots("deals"), "");
    EXPECT_EQ(kept->SlotType(), ItemSlotType::Invisible);
    ExpectRefused("SS_RefreshExpired error: wrong state EndReached, expected Expired",
                  [&] { deals->SS_RefreshExpired(&tt); });

    // A deal index that the deals no longer reach shows the nearest deal.
    deals->State->StartTime = now;
    for (const auto& [index, slots] :
         {std::pair(7, "Available/Free Available/Paid "), {-3, "Available/Free ComingSoon/Paid "}})
    {
        deals->State->CurrentDealIndex = index;
        EXPECT_EQ(Slots("deals"), slots) << index;
    }
    // The loop has left the index at -3. Showing takes the nearest deal, but selling does not: the
    // purchase is refused and names the stored index.
    ExpectRefusals({{{"deals", "gift", 0}, "Deal -3 out of range DailyDeals [0..2]"}});

    user->SessionCount = 0;
    // The lock is looked at first, so it hides the bad index too.
    EXPECT_EQ(deals->CurrentState(), Locked);
}

TEST_F(ShopTest, ADealTooLongForADurationRunsForTheLongestOne)
{
    // 1e12 seconds are more than a TimeSpan can hold, so the length has to be capped before it is
    // used as one.
    Database::Get<DailyDealsShopGroupPrototype>("deals")->RefreshTime = 1e12f;
    StartSession("deals");
    StartSession("deals");
    const auto deals = Open<DailyDealsShopGroupController>("deals");
    EXPECT_EQ(deals->ExpireIn(), TimeSpan::MaxValue());
    // The deal now starts a second in the future, so the elapsed time is -1 second. Taking that
    // from the longest span would go past the limit, and the result has to stay at the maximum.
    deals->State->StartTime = now.AddSeconds(1);
    EXPECT_EQ(deals->ExpireIn(), TimeSpan::MaxValue()) << "on a clock a second behind the one that refreshed it";
}

TEST_F(ShopTest, TheAdGroupOffersSellsAndRefreshes)
{
    using enum AdsStateType;
    // Two candidates come about in different ways: the laser is owned, and for the cannon a
    // fragments balance exists, even though it is 0. The scout has neither and stays out.
    inventory.AddStaticItem("laser", nullptr);
    Give("cannon-parts", 0);
    Give("views", 3);
    user->SessionCount = 1;
    // The count goes from 1 to 2, so the group is created and unlocked in one session and draws
    // its first selection at once.
    StartSession("salvage");

    const auto ads = Open<AdsShopGroupController>("salvage");
    const std::vector<std::string> selection = ads->State->SelectedItems;
    ASSERT_EQ(selection.size(), 3u);
    EXPECT_THAT(std::vector({selection[0], selection[1]}),
                UnorderedElementsAre("Generated_laser-parts", "Generated_cannon-parts"));
    EXPECT_THAT(selection[2], testing::AnyOf(selection[0], selection[1])) << "a slot left over repeats a candidate";
    EXPECT_THAT(tt.Take(), ElementsAre(R"({"SubType":"ReceiveStaticItemEntry","ItemGuid":"salvage"})",
                                       R"({"SubType":"UnlockAdsEntry","guid":"salvage","si":)" +
                                           SerializeObject(selection) + "}"));

    Wait(1e6);
    EXPECT_EQ(ads->CurrentState(), Normal) << "the timer waits for the first purchase";
    Buy(Offer("salvage", 1));
    Wait(10);
    Buy(Offer("salvage", 0));
    // The first purchase started the timer of 7200 seconds, and the second one, 10 seconds later,
    // did not restart it.
    EXPECT_EQ(ads->ExpireIn(), TimeSpan::FromSeconds(7190));
    // Each sale gives 4 fragments and takes one of the three views.
    EXPECT_EQ(std::tuple(Balance("laser-parts"), Balance("cannon-parts"), Balance("views")), std::tuple(4, 4, 1));
    ExpectRefusals({
        {Offer("salvage", 0), "Wrong slot state Bought, expected Available"},
        {{"salvage", "purse", 2}, "Item Guid Missmatch: request purse != actual " + selection[2]},
        {{"salvage", selection[2], 2, 1}, "Selected cost Missmatch: request 1 != actual 0"},
        {{"salvage", selection[2], 5}, "SlotIndex 5 out of range SlotConfigs [0..3]"},
    });
    // Makes the stored selection shorter than the group's three slots. Index 2 then passes the
    // check against the slots and has to be caught by the one against the selection.
    ads->State->SelectedItems.pop_back();
    ExpectRefusals({{{"salvage", selection[2], 2}, "SlotIndex 2 out of range ItemIndexes [0..2]"}});
    ExpectRefused("SS_RefreshExpired error: wrong state NormalRunning, expected Expired",
                  [&] { ads->SS_RefreshExpired(&tt); });

    // Together with the 10 seconds above this makes 7205 since the first purchase, 5 past the end,
    // which the entry shows as "ed". The refresh also clears the purchases, so the three slots are
    // available again.
    Wait(7195);
    ads->SS_RefreshExpired(&tt);
    EXPECT_EQ(Slots("salvage"), "Available/Ads Available/Ads Available/Ads ");
    EXPECT_EQ(ads->State->SelectedItems.size(), 3u) << "a refresh draws a whole new selection";
    EXPECT_THAT(tt.Take(), ElementsAre(R"({"SubType":"RefreshExpiredAdsEntry","guid":"salvage","si":)" +
                                       SerializeObject(ads->State->SelectedItems) + R"(,"ed":"00:00:05"})"));
}

TEST_F(ShopTest, AnAdGroupMakesOneItemForEachFragmentsCurrencyOnAdvertisedTerms)
{
    auto& salvage = *Database::Get<AdsShopGroupPrototype>("salvage");
    salvage.TemplateVisualId = VisualId(7);
    const auto first = salvage.ShopItems().begin()->second;
    EXPECT_EQ(salvage.ShopItems().begin()->second, first) << "the items are made once";
    // Makes the items anew, so that they are sure to carry the visual id set above.
    salvage.Rebuild();

    std::vector<std::string> guids;
    for (const auto& [guid, item] : salvage.ShopItems())
    {
        guids.push_back(guid);
        EXPECT_EQ(item->Guid, guid);
        EXPECT_EQ(item->AssetName, "Generated");
        EXPECT_EQ(item->EntityNameKey(), "Generated");
        EXPECT_EQ(item->VisualId, VisualId(7));
        EXPECT_EQ(item->Cost, salvage.TemplateCost) << "every item shares the group's price";
        EXPECT_EQ(item->RewardConfig->Type, RewardType::Currency);
        // An item's guid is the prefix plus the guid of its currency. Stored selections hold these
        // guids, so a different prefix would make them unknown.
        EXPECT_EQ("Generated_" + item->RewardConfig->Guid.value_or(""), guid);
        EXPECT_EQ(item->RewardConfig->Amount, 4);
        EXPECT_FALSE(item->RewardConfig->AllowOverflow);
    }
    EXPECT_THAT(guids, ElementsAre("Generated_laser-parts", "Generated_cannon-parts", "Generated_scout-parts"));
}

TEST_F(ShopTest, EveryCandidateTakesItsTurnAtTheHeadOfAnAdSelection)
{
    // With all three owned there are as many candidates as slots. Each selection then holds the
    // same guids, and only their order can differ.
    for (const char* item : {"laser", "cannon", "scout"})
        inventory.AddStaticItem(item, nullptr);
    user->SessionCount = 1;
    StartSession("salvage");
    const auto ads = Open<AdsShopGroupController>("salvage");

    std::set<std::string> heads;
    for (int refresh = 0; refresh < 30; ++refresh)
    {
        ads->State->SelectedItems.clear();
        RefreshExpiredAdsEntry entry;
        ads->GenerateNewIndexes(entry);
        EXPECT_THAT(ads->State->SelectedItems,
                    UnorderedElementsAre("Generated_laser-parts", "Generated_cannon-parts", "Generated_scout-parts"));
        heads.insert(ads->State->SelectedItems.front());
    }
    // With an even draw, the chance that one of the three never leads in thirty refreshes is about
    // 3 times (2/3)^30, less than one in fifty thousand.
    EXPECT_EQ(heads.size(), 3u);
}

TEST_F(ShopTest, AnAdSelectionThatCannotBeSoldHasExpired)
{
    user->SessionCount = 1;
    StartSession("salvage");
    // The player owns nothing to improve, so the selection drawn at the unlock can't be sold. The
    // group counts as expired straight away, which brings the third entry.
    EXPECT_THAT(tt.Take(), ElementsAre(HasSubstr("ReceiveStaticItemEntry"), HasSubstr("UnlockAdsEntry"),
                                       HasSubstr("RefreshExpiredAdsEntry")))
        << "an unlocked group that is expired at once is refreshed at once";
    const auto ads = Open<AdsShopGroupController>("salvage");
    EXPECT_TRUE(ads->IsExpired()) << "the player has nothing that fragments could improve";

    // Owning the ship gives the group its first candidate, but the selection changes only with the
    // refresh below. That refresh also has to work without a transaction to log to.
    inventory.AddStaticItem("scout", nullptr);
    ads->SS_RefreshExpired(nullptr);
    EXPECT_FALSE(ads->IsExpired());
    user->SessionCount = 0;
    EXPECT_TRUE(ads->IsUnlocked()) << "once unlocked, the group no longer asks its condition";

    // One unknown guid in slot 1 expires the whole group, so slot 0 is refused as well although
    // its own item is still there.
    ads->State->SelectedItems[1] = "Generated_retired-parts";
    ExpectRefusals({{Offer("salvage", 0), "Wrong state Expired, expected Normal"},
                    {{"salvage", std::nullopt, 5}, "Wrong state Expired, expected Normal"}});
    // For the slot that holds the unknown guid, the search for the item fails before the state is
    // checked, so the message names the item and not the expired group.
    ExpectRefused("ShopItem[Generated_retired-parts] not found. Probably it removed",
                  [&] { ads->SS_BuyItem({"salvage", std::nullopt, 1}, &builder, &tt); });
}
}
}
