/*
 * Works out how many loot-box slots a player has, what each one shows and whether its box can be
 * opened. A state comes from the stored box, its prototype and the clock, and nothing here changes
 * the inventory. LBStatesOf puts the player's own slots before those still to buy, and the checks
 * on opening read the states that result. Slot counts are added and subtracted with saturation,
 * because they come from the database and the profile.
 */
#include "model/meta/inventory/LootBoxItemExtensions.h"

#include "model/meta/database/Database.h"
#include "model/meta/inventory/Inventory.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/SkipPrice.h"
#include "utility/GameEngineException.h"
#include "utility/Saturating.h"
#include "utility/time/DateTimeService.h"

#include <algorithm>

namespace GameEngine::inline LootBoxItemExtensions
{
using namespace Utility;

namespace
{
const LootBoxPrototype& PrototypeOf(const std::shared_ptr<LootBoxItem>& box)
{
    return Require(box, "The loot box").RequirePrototype<LootBoxPrototype>();
}
}

int LBTotalSlotsCount()
{
    const DBConfig& config = Database::DBConfig();
    return Saturating::Add(config.BaseLootBoxSlots, static_cast<int>(config.LootBoxSlotBuyCosts.size()));
}

int LBUserSlotsCount(const Inventory& inventory)
{
    return Saturating::Add(Database::DBConfig().BaseLootBoxSlots, inventory.LBBoughtSlots());
}

int LBEmptySlotCount(const Inventory& inventory)
{
    // A free slot is a null entry among the boxes.
    return static_cast<int>(std::ranges::count(inventory.LootBoxes(), nullptr));
}

bool LBHasEmptySlots(const Inventory& inventory)
{
    return LBEmptySlotCount(inventory) > 0;
}

int LBNeedToBuySlotsCount(const Inventory& inventory)
{
    // With 2 base slots, 3 prices and 1 slot bought, this is 5 - 3 = 2.
    return Saturating::Subtract(LBTotalSlotsCount(), LBUserSlotsCount(inventory));
}

bool LBHasNeedToBuySlots(const Inventory& inventory)
{
    return LBNeedToBuySlotsCount(inventory) > 0;
}

int LBNextSlotBuyCost(const Inventory& inventory, int nextSlot)
{
    const auto& costs = Database::DBConfig().LootBoxSlotBuyCosts;
    // Slots already bought use up the first prices: with 1 bought, nextSlot 0 reads costs[1].
    const int index = Saturating::Add(nextSlot, inventory.LBBoughtSlots());
    if (index < 0 || index >= std::ssize(costs))
        throw GameEngineException("Slot price {0} out of range [0..{1}]", index, costs.size());
    return costs[index].Crystals;
}

LBSlotStateInfo LBGetState(const std::shared_ptr<LootBoxItem>& lootBoxItem)
{
    if (!lootBoxItem)
        return LBSlotStateInfo::Empty();

    // The database may make a box take longer than a duration holds, and a stored box may say it has spent so
    // long already: each is taken as the longest duration, and the sum is counted where it cannot overflow.
    const TimeSpan timeToOpen = TimeSpan::ClampedFromSeconds(PrototypeOf(lootBoxItem).TimeToOpen);
    __int128 elapsed = TimeSpan::ClampedFromSeconds(lootBoxItem->AccumulatedOpenDuration).Ticks();
    if (lootBoxItem->OpenStarted)
        elapsed += (DateTimeService::GetDateTime() - lootBoxItem->OpenStartTime).Ticks();
    // With 3600 s to open, 600 s accumulated and a start 1000 s ago, 1600 s have elapsed and 2000
    // s remain. Enough accumulated time opens the box even if OpenStarted is false.
    if (elapsed >= timeToOpen.Ticks())
        return LBSlotStateInfo::WithItem(lootBoxItem, LBSlotState::Open, timeToOpen, TimeSpan::Zero());

    const LBSlotState state = lootBoxItem->OpenStarted ? LBSlotState::Opening : LBSlotState::Closed;
    // When OpenStartTime lies ahead of the clock, elapsed can be negative and the remainder longer
    // than timeToOpen, so it is capped to fit 64 bits.
    const TimeSpan remaining(static_cast<std::int64_t>(std::min<__int128>(timeToOpen.Ticks() - elapsed, INT64_MAX)));
    return LBSlotStateInfo::WithItem(lootBoxItem, state, timeToOpen, remaining);
}

std::size_t LBStatesOf::Count() const
{
    const std::size_t slots = Inventory::SlotsOf{Owner}.Count();
    // The larger count wins, so slots held beyond the configured total are still listed.
    return std::max(slots, static_cast<std::size_t>(std::max(LBTotalSlotsCount(), 0)));
}

// Each slot still to buy shows its own price, in buying order.
LBSlotStateInfo LBStatesOf::At(std::size_t index) const
{
    const Inventory::SlotsOf slots{Owner};
    // With 3 slots held, index 4 is the second one to buy, so nextSlot is 1.
    if (const std::size_t held = slots.Count(); index >= held)
        return LBSlotStateInfo::NeedToBuy({LBNextSlotBuyCost(*Owner, static_cast<int>(index - held))});
    return LBGetState(slots.At(index));
}

LBSlotStates LBGetStates(const Inventory& inventory)
{
    // The sequence keeps a pointer to the inventory and must not outlive it.
    return LBSlotStates({&inventory});
}

bool LBIsOpeningAny(std::span<const LBSlotStateInfo> states, int& index)
{
    const auto opening = std::ranges::find(states, LBSlotState::Opening, &LBSlotStateInfo::State);
    index = static_cast<int>(opening - states.begin());
    return opening != states.end();
}

bool LBCanStartOpenAny(std::span<const LBSlotStateInfo> states)
{
    const auto any = [&](LBSlotState state) { return std::ranges::count(states, state, &LBSlotStateInfo::State) > 0; };
    // A box that is already open does not stop another from starting.
    return !any(LBSlotState::Opening) && any(LBSlotState::Closed);
}

bool CanOpenLootBoxFree(const LBSlotStateInfo& stateInfo)
{
    return stateInfo.State == LBSlotState::Open;
}

bool CanOpenLootBoxCrystals(const LBSlotStateInfo& stateInfo, int& crystalsCost)
{
    crystalsCost = 0;
    // An open box costs nothing, while an empty or unbought slot gives false with a price of 0.
    if (stateInfo.State != LBSlotState::Closed && stateInfo.State != LBSlotState::Opening)
        return CanOpenLootBoxFree(stateInfo);

    const int fullPrice = PrototypeOf(stateInfo.LootBoxItem).OpenCostCrystals;
    // At a full price of 100, with 900 s left of 3600 s, the cost is 25.
    crystalsCost = SkipPrice(fullPrice, stateInfo.RemainingTime, stateInfo.TimeToOpen);
    return true;
}
}
