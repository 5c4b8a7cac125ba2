/*
 * Builds slot states that carry data, and recomputes one from the box it holds.
 */
#include "model/meta/inventory/LBSlotStateInfo.h"

#include "model/meta/inventory/LootBoxItemExtensions.h"

namespace GameEngine
{
LBSlotStateInfo LBSlotStateInfo::NeedToBuy(LBSlotBuyCost buyCost)
{
    return {.State = LBSlotState::NeedToBuy, .SlotBuyCost = buyCost};
}

LBSlotStateInfo LBSlotStateInfo::WithItem(std::shared_ptr<GameEngine::LootBoxItem> item, LBSlotState state,
                                          Utility::TimeSpan timeToOpen, Utility::TimeSpan remainingTime)
{
    return {state, std::move(item), timeToOpen, remainingTime};
}

void LBSlotStateInfo::Update()
{
    // A state without a box, such as a slot still to buy, stays as it is.
    if (LootBoxItem)
        *this = LBGetState(LootBoxItem);
}
}
