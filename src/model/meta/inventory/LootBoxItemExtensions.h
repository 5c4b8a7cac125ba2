#pragma once

#include "model/meta/inventory/LBSlotStateInfo.h"
#include "utility/collections/LiveSequence.h"

#include <span>

// The questions about loot-box slots that the screens ask, and that the server asks before it changes one.
namespace GameEngine
{
class Inventory;

inline namespace LootBoxItemExtensions
{
// The base slots and all that can be bought.
int LBTotalSlotsCount();
int LBUserSlotsCount(const Inventory& inventory);
int LBEmptySlotCount(const Inventory& inventory);
bool LBHasEmptySlots(const Inventory& inventory);
int LBNeedToBuySlotsCount(const Inventory& inventory);
bool LBHasNeedToBuySlots(const Inventory& inventory);
// The crystal price of the next slot to buy, or of a later one. Beyond the last it throws.
int LBNextSlotBuyCost(const Inventory& inventory, int nextSlot = 0);

LBSlotStateInfo LBGetState(const std::shared_ptr<LootBoxItem>& lootBoxItem);
struct LBStatesOf
{
    const Inventory* Owner = nullptr;

    std::size_t Count() const;
    LBSlotStateInfo At(std::size_t index) const;
};
using LBSlotStates = Utility::LiveSequence<LBStatesOf>;
// The player's slots, then those still to buy. Each state is worked out as the walk reaches it, from the slots and
// the clock of that moment.
LBSlotStates LBGetStates(const Inventory& inventory);

// `index` is the first slot that is opening, or the number of slots.
bool LBIsOpeningAny(std::span<const LBSlotStateInfo> states, int& index);
// Only one box opens at a time.
bool LBCanStartOpenAny(std::span<const LBSlotStateInfo> states);
// The same over the slots as LBGetStates walks them.
inline bool LBIsOpeningAny(const LBSlotStates& states, int& index)
{
    return LBIsOpeningAny(Utility::ToVector(states), index);
}
inline bool LBCanStartOpenAny(const LBSlotStates& states)
{
    return LBCanStartOpenAny(Utility::ToVector(states));
}
bool CanOpenLootBoxFree(const LBSlotStateInfo& stateInfo);
// The price falls with the time that is left.
bool CanOpenLootBoxCrystals(const LBSlotStateInfo& stateInfo, int& crystalsCost);
}
}
