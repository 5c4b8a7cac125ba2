/*
 * Follows loot boxes through their slots: a box arrives closed, is started, becomes open as the
 * clock advances, and leaves its slot empty when its reward is taken. Most tests change the
 * inventory, move the clock with Wait, and compare one line of text that shows every slot's state
 * and price. States are worked out from the box, its prototype and the current time, so edits to a
 * prototype change the price and remaining time of boxes already held. The later tests cover
 * limits of time, price and slot count, and the refusals.
 */
#include "tests/model/meta/MetaTest.h"

#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/LootBoxPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/log/InventoryEntries.h"

namespace GameEngine
{
namespace
{
class LootBoxTest : public MetaTest
{
protected:
    // The guid is optional so that a test can pass none at all. The content is the guid of the
    // reward inside, and the addition is logged through tt, unlike calls in these tests that pass
    // nullptr.
    void AddBox(const std::optional<std::string>& guid = "box", const std::string& content = "loot")
    {
        const auto info = std::make_shared<LootBoxRewardInfo>();
        info->LootBoxRewardGuid = content;
        inventory.AddLootBox(guid, info, &tt);
    }

    // Each slot's state, with the crystals that it takes to open or to buy it.
    std::string Slots() const { return Slots(LBGetStates(inventory)); }
    static std::string Slots(const LBSlotStates& states)
    {
        std::string text;
        for (const LBSlotStateInfo& slot : states)
        {
            int price = 0;
            // A slot without a box sets the price to 0 and returns false, so the cost of buying
            // the slot is shown instead. For an empty slot that is 0 as well.
            if (!CanOpenLootBoxCrystals(slot, price))
                price = slot.SlotBuyCost.Crystals;
            text += Utility::Format("{0}:{1} ", slot.State, price);
        }
        return text;
    }
};

TEST_F(LootBoxTest, ABoxGoesFromClosedToEmptyAtAFallingPrice)
{
    inventory.AddLootBoxSlot();
    AddBox();
    // Waiting has no effect on a closed box: its time starts to run only with the start below, so
    // the price is still the full 10.
    Wait(9999);
    EXPECT_EQ(Slots(), "Closed:10 Empty:0 Empty:0 NeedToBuy:100 NeedToBuy:200 ");
    EXPECT_TRUE(LBCanStartOpenAny(Utility::ToVector(LBGetStates(inventory))));

    inventory.StartOpeningLootBox(0, tt.Schedule(LBStartOpenEntry::Create(0)).get());
    // The price is the remaining share of 3600 seconds, rounded up to whole crystals. After 1000
    // seconds, 10 × 2600 / 3600 = 7.2 gives 8; with one second left it is still 1. The free
    // opening is tested before each wait, so the last test is made at that final second.
    for (const auto& [seconds, slot] : {std::pair(1000, "Opening:8 "), {2599, "Opening:1 "}, {1, "Open:0 "}})
    {
        EXPECT_FALSE(CanOpenLootBoxFree(Utility::ToVector(LBGetStates(inventory))[0]));
        Wait(seconds);
        EXPECT_THAT(Slots(), testing::StartsWith(slot));
    }
    int crystals = -1;
    EXPECT_TRUE(CanOpenLootBoxCrystals(Utility::ToVector(LBGetStates(inventory))[0], crystals))
        << "an open box may also be opened at once, for nothing";
    EXPECT_EQ(crystals, 0);
    EXPECT_TRUE(CanOpenLootBoxFree(Utility::ToVector(LBGetStates(inventory))[0]));

    // OpenLootBox empties the slot but only returns the reward; the coins arrive through
    // AddReward.
    user->AddReward(inventory.OpenLootBox(0, tt.Schedule(LBOpenEntry::Create(0)).get()), nullptr, nullptr);
    EXPECT_EQ(Balance("coins"), 70);
    EXPECT_EQ(LBEmptySlotCount(inventory), 3);
    EXPECT_THAT(tt.Take(),
                ElementsAre(R"({"SubType":"LBReceiveEntry","lbpg":"box","lbrg":"loot","slot":0})",
                            R"({"SubType":"LBStartOpenEntry","lbpg":"box","lbrg":"loot","slot":0})",
                            R"({"SubType":"LBOpenEntry","lbpg":"box","lbrg":"loot","slot":0,"rt":"00:00:00","cc":0})"));
}

// The items, the slots and their states are read from the inventory as they are walked, not when they are asked for.
TEST_F(LootBoxTest, ListsTakenBeforeAChangeShowIt)
{
    const auto ships = inventory.Ships();
    const auto boxes = inventory.LootBoxes();
    const auto states = LBGetStates(inventory);
    EXPECT_TRUE(ships.empty());
    EXPECT_EQ(Slots(states), "Empty:0 Empty:0 NeedToBuy:50 NeedToBuy:100 NeedToBuy:200 ");

    inventory.AddStaticItem("laser", nullptr);
    inventory.AddStaticItem("scout", nullptr);
    inventory.AddLootBoxSlot();
    AddBox();
    // The laser was added as well but is no ship, so the list leaves it out.
    EXPECT_THAT(Utility::ToVector(ships), ElementsAre(inventory.GetValue<ShipItem>("scout")));
    const auto listed = Utility::ToVector(boxes);
    // The list has one element for each slot the player owns, two from the start and one bought,
    // with null where no box lies.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0]->ContentGuid(), "loot");
    EXPECT_EQ(listed[1], nullptr);
    EXPECT_EQ(Slots(states), "Closed:10 Empty:0 Empty:0 NeedToBuy:100 NeedToBuy:200 ");
}

TEST_F(LootBoxTest, BoxesFillTheFirstGapAndOpenOneAtATime)
{
    AddBox();
    AddBox();
    inventory.StartOpeningLootBox(1, nullptr);
    // A closed box can be opened without being started. This frees slot 0 while slot 1 keeps its
    // box, so boxes are not moved up.
    inventory.OpenLootBox(0, nullptr);
    inventory.AddLootBoxSlot();
    AddBox();
    EXPECT_EQ(Slots(), "Closed:10 Opening:10 Empty:0 NeedToBuy:100 NeedToBuy:200 ");

    int opening = 0;
    EXPECT_TRUE(LBIsOpeningAny(LBGetStates(inventory), opening));
    EXPECT_EQ(opening, 1);
    // Slot 0 holds a closed box, but a start is refused while another box is opening.
    EXPECT_FALSE(LBCanStartOpenAny(LBGetStates(inventory)));

    AddBox();
    EXPECT_EQ(Slots(), "Closed:10 Opening:10 Closed:10 NeedToBuy:100 NeedToBuy:200 ");
    const auto slotOf = [](int slot) { return HasSubstr(Utility::Format(R"("slot":{0})", slot)); };
    // The next box took slot 0 and not the newly bought slot 2; only when the gap was filled did
    // slot 2 follow.
    EXPECT_THAT(tt.Take(), ElementsAre(slotOf(0), slotOf(1), slotOf(0), slotOf(2)));
}

TEST_F(LootBoxTest, StatesCountTimeAlreadySpentAndStopAtTheirBounds)
{
    AddBox();
    const auto box = Utility::ToVector(inventory.LootBoxes())[0];
    // Seconds spent earlier count towards the opening: 3600 - 1000 leaves 2600, and the price is 8
    // even though the box is still closed.
    box->AccumulatedOpenDuration = 1000;
    EXPECT_EQ(LBGetState(box).RemainingTime, TimeSpan::FromSeconds(2600));
    EXPECT_EQ(Slots(), "Closed:8 Empty:0 NeedToBuy:50 NeedToBuy:100 NeedToBuy:200 ");
    inventory.StartOpeningLootBox(0, nullptr);
    // A state is a snapshot. After 3000 more seconds, 4000 in all, it still says Opening until
    // Update works it out again.
    LBSlotStateInfo held = LBGetState(box);
    Wait(3000);
    EXPECT_EQ(held.State, LBSlotState::Opening);
    held.Update();
    EXPECT_EQ(held.State, LBSlotState::Open);
    EXPECT_EQ(held.LootBoxItem, box);
    EXPECT_EQ(LBGetState(box).State, LBSlotState::Open);
    // The box is 400 seconds past its time, yet the remainder stops at zero and does not go
    // negative.
    EXPECT_EQ(LBGetState(box).RemainingTime, TimeSpan::Zero());

    // A price never exceeds the full one, and a slot without a box has none.
    int price = -1;
    // Twice the full time remains here, which would come to 20 crystals without the limit.
    EXPECT_TRUE(CanOpenLootBoxCrystals(
        LBSlotStateInfo::WithItem(box, LBSlotState::Closed, TimeSpan::FromSeconds(3600), TimeSpan::FromSeconds(7200)),
        price));
    EXPECT_EQ(price, 10);
    // A share that comes to whole crystals costs just those: 25 × 1008 / 3600 is 7.
    Database::Get<LootBoxPrototype>("box")->OpenCostCrystals = 25;
    // Rounding up must not turn a tiny calculation error into an extra crystal: 1008 seconds cost
    // exactly 7, and one second more costs 8.
    for (const auto [remaining, crystals] : {std::pair(1008, 7), {1009, 8}, {2016, 14}, {0, 0}})
    {
        EXPECT_TRUE(
            CanOpenLootBoxCrystals(LBSlotStateInfo::WithItem(box, LBSlotState::Opening, TimeSpan::FromSeconds(3600),
                                                             TimeSpan::FromSeconds(remaining)),
                                   price));
        EXPECT_EQ(price, crystals) << remaining;
    }
    // About 300,000 years, which no duration holds, is the longest one.
    Database::Get<LootBoxPrototype>("box")->TimeToOpen = 1e13f;
    EXPECT_EQ(LBGetState(box).TimeToOpen, TimeSpan::MaxValue());
    // The 4000 seconds spent are so small a part of the longest duration that rounding up gives
    // the full 25.
    EXPECT_EQ(Slots(), "Opening:25 Empty:0 NeedToBuy:50 NeedToBuy:100 NeedToBuy:200 ");
    // Read on a clock a second behind the one that started it, it has more than the longest time to go.
    const auto ahead = std::make_shared<LootBoxItem>(*box);
    ahead->AccumulatedOpenDuration = 0;
    // The elapsed time is -1 second, so the remainder would pass the longest duration and has to
    // be held there.
    ahead->OpenStartTime = now.AddSeconds(1);
    EXPECT_EQ(LBGetState(ahead).RemainingTime, TimeSpan::MaxValue());
    Database::Get<LootBoxPrototype>("box")->TimeToOpen = 3600;
    // So is a time already spent that a stored box may hold: far more has opened it, far less leaves it the longest.
    ahead->AccumulatedOpenDuration = 1e13f;
    EXPECT_EQ(LBGetState(ahead).State, LBSlotState::Open);
    ahead->AccumulatedOpenDuration = -1e13f;
    EXPECT_EQ(LBGetState(ahead).RemainingTime, TimeSpan::MaxValue());
    for (const LBSlotStateInfo& slot : {LBSlotStateInfo::Empty(), LBSlotStateInfo::NeedToBuy({50})})
    {
        // Starting from -1 shows that the price is written even when the answer is false.
        price = -1;
        EXPECT_FALSE(CanOpenLootBoxCrystals(slot, price));
        EXPECT_EQ(price, 0);
    }
    LBSlotStateInfo unbought = LBSlotStateInfo::NeedToBuy({50});
    // With no box to work from, Update has to leave the state and the buying price alone.
    unbought.Update();
    EXPECT_EQ(unbought.State, LBSlotState::NeedToBuy);
    EXPECT_EQ(unbought.SlotBuyCost.Crystals, 50);

    int opening = -1;
    EXPECT_FALSE(LBIsOpeningAny(Utility::ToVector(LBGetStates(inventory)), opening));
    EXPECT_EQ(opening, 5) << "none opening gives the number of slots";
    using enum LBSlotState;
    // Builds a row of slots with chosen states and no durations, for combinations that the
    // inventory would not easily reach.
    const auto row = [&](std::initializer_list<LBSlotState> states) {
        std::vector<LBSlotStateInfo> infos;
        for (const LBSlotState state : states)
            infos.push_back(LBSlotStateInfo::WithItem(box, state, {}, {}));
        return infos;
    };
    // With two boxes opening, the index is that of the first.
    EXPECT_TRUE(LBIsOpeningAny(row({Closed, Opening, Opening}), opening));
    EXPECT_EQ(opening, 1);
    // A start needs at least one closed box and none opening; a box that is already open does not
    // count as closed.
    const std::pair<std::vector<LBSlotStateInfo>, bool> starts[] = {
        {row({Closed, Opening}), false}, {row({Empty, Closed}), true}, {row({Empty, Open}), false}};
    for (const auto& [states, allowed] : starts)
        EXPECT_EQ(LBCanStartOpenAny(states), allowed);

    for (int bought = 0; bought < 3; ++bought)
    {
        EXPECT_TRUE(LBHasNeedToBuySlots(inventory));
        inventory.AddLootBoxSlot();
    }
    EXPECT_FALSE(LBHasNeedToBuySlots(inventory));
    EXPECT_EQ(LBNeedToBuySlotsCount(inventory), 0);
}

// Slots beyond those that can be bought are still the player's; a count that no database allows is cut short.
TEST_F(LootBoxTest, SlotsBeyondAllThatCanBeBoughtAreListedUpToTheMostThatAnyDatabaseMayHave)
{
    // Two slots come without buying, so 4 bought make 6. Adding 2 to INT_MAX would overflow an
    // int, so that count has to be limited.
    for (const auto& [bought, listed] : {std::pair(4, 6), {INT_MAX, DBConfig::MostLootBoxSlots}})
    {
        inventory = *DeserializeObject<Inventory>(R"({"_lootBoxesBoughtSlots":)" + std::to_string(bought) + "}");
        EXPECT_EQ(LBEmptySlotCount(inventory), listed) << bought;
        EXPECT_EQ(Utility::ToVector(LBGetStates(inventory)).size(), static_cast<std::size_t>(listed)) << bought;
    }

    // Boxes stored beyond the player's slots are still listed, and no slot is added for them.
    inventory = *DeserializeObject<Inventory>(R"({"_lootBoxes":[{"SubType":"LootBoxItem","Prototype":"box"},null,
        {"SubType":"LootBoxItem","Prototype":"box"}]})");
    EXPECT_EQ(Utility::ToVector(inventory.LootBoxes()).size(), 3u);
    EXPECT_EQ(Slots(), "Closed:10 Empty:0 Closed:10 NeedToBuy:50 NeedToBuy:100 ");
}

TEST_F(LootBoxTest, Refusals)
{
    ExpectRefused("Can't add lootbox: Guid is null", [&] { AddBox(std::nullopt); });
    ExpectRefused("Can't add lootbox: lootbox not found", [&] { AddBox("loot"); });
    // The content is not checked when a box is added; a reward that does not exist is noticed only
    // on opening.
    AddBox("box", "gone");
    AddBox();
    ExpectRefused("Can't add lootbox: No available slots", [&] { AddBox(); });
    // With both slots full, the lack of room is reported before the missing guid.
    ExpectRefused("Can't add lootbox: No available slots", [&] { AddBox(std::nullopt); });
    const auto opened = LBOpenEntry::Create(0);
    ExpectRefused("Loot box reward not found", [&] { inventory.OpenLootBox(0, opened.get()); });
    EXPECT_EQ(opened->LBRewardGuid, "gone") << "a refused opening still names what it found in the box";

    // This start succeeds, which shows that the refused opening above left the box closed in its
    // slot.
    inventory.StartOpeningLootBox(0, nullptr);
    inventory.RemoveLootBox(1);
    // The entry is filled in before the state is checked, so a refused call has still written to
    // it.
    const auto entry = LBStartOpenEntry::Create(0);
    ExpectRefused("Can't start opening lootBox: wrong state Opening",
                  [&] { inventory.StartOpeningLootBox(0, entry.get()); });
    EXPECT_EQ(entry->LBPrototypeGuid, "box") << "a refused start still names its box";
    ExpectRefused("Can't start opening lootBox: wrong state Empty", [&] { inventory.StartOpeningLootBox(1, nullptr); });
    ExpectRefused("Can't open lootBox: wrong state Empty", [&] { inventory.OpenLootBox(1, nullptr); });

    // The upper bound is excluded: with two slots, index 2 is already out of range.
    for (const int index : {-1, 2, INT_MIN})
    {
        const std::string message = Utility::Format("Loot box slot {0} out of range [0..2]", index);
        ExpectRefused(message, [&] { inventory.StartOpeningLootBox(index, nullptr); });
        ExpectRefused(message, [&] { inventory.OpenLootBox(index, nullptr); });
    }
    // Three slots are for sale, with prices numbered 0 to 2, so 3 is the first number refused.
    ExpectRefused("Slot price 3 out of range [0..3]", [&] { LBNextSlotBuyCost(inventory, 3); });
}
}
}
