#include "model/meta/inventory/LootBoxItemExtensions.h"

#include "model/meta/database/Database.h"
#include "model/meta/inventory/Inventory.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/SkipPrice.h"
#include "utility/GameEngineException.h"
#include "utility/time/DateTimeService.h"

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
    return static_cast<int>(std::ranges::count(inventory.LootBoxes(), nullptr));
}

bool LBHasEmptySlots(const Inventory& inventory)
{
    return LBEmptySlotCount(inventory) > 0;
}

int LBNeedToBuySlotsCount(const Inventory& inventory)
{
    return Saturating::Subtract(LBTotalSlotsCount(), LBUserSlotsCount(inventory));
}

bool LBHasNeedToBuySlots(const Inventory& inventory)
{
    return LBNeedToBuySlotsCount(inventory) > 0;
}

int LBNextSlotBuyCost(const Inventory& inventory, int nextSlot)
{
    const auto& costs = Database::DBConfig().LootBoxSlotBuyCosts;
    const int index = Saturating::Add(nextSlot, inventory.LBBoughtSlots());
    if (index < 0 || index >= std::ssize(costs))
        throw GameEngineException("Slot price {0} out of range [0..{1}]", index, costs.size());
    return costs[index].Crystals;
}

LBSlotStateInfo LBGetState(const std::shared_ptr<LootBoxItem>& lootBoxItem)
{
    if (!lootBoxItem)
        return LBSlotStateInfo::Empty();

    TimeSpan elapsed = TimeSpan::FromSeconds(lootBoxItem->AccumulatedOpenDuration);
    if (lootBoxItem->OpenStarted)
        elapsed += DateTimeService::GetDateTime() - lootBoxItem->OpenStartTime;

    const TimeSpan timeToOpen = TimeSpan::FromSeconds(PrototypeOf(lootBoxItem).TimeToOpen);
    if (elapsed >= timeToOpen)
        return LBSlotStateInfo::WithItem(lootBoxItem, LBSlotState::Open, timeToOpen, TimeSpan::Zero());

    const LBSlotState state = lootBoxItem->OpenStarted ? LBSlotState::Opening : LBSlotState::Closed;
    return LBSlotStateInfo::WithItem(lootBoxItem, state, timeToOpen, timeToOpen - elapsed);
}

std::vector<LBSlotStateInfo> LBGetStates(const Inventory& inventory)
{
    std::vector<LBSlotStateInfo> states;
    for (const auto& box : inventory.LootBoxes())
        states.push_back(LBGetState(box));
    for (int nextSlot = 0; std::ssize(states) < LBTotalSlotsCount(); ++nextSlot)
        states.push_back(LBSlotStateInfo::NeedToBuy({LBNextSlotBuyCost(inventory, nextSlot)}));
    return states;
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
    return !any(LBSlotState::Opening) && any(LBSlotState::Closed);
}

bool CanOpenLootBoxFree(const LBSlotStateInfo& stateInfo)
{
    return stateInfo.State == LBSlotState::Open;
}

bool CanOpenLootBoxCrystals(const LBSlotStateInfo& stateInfo, int& crystalsCost)
{
    crystalsCost = 0;
    if (stateInfo.State != LBSlotState::Closed && stateInfo.State != LBSlotState::Opening)
        return CanOpenLootBoxFree(stateInfo);

    const int fullPrice = PrototypeOf(stateInfo.LootBoxItem).OpenCostCrystals;
    crystalsCost = SkipPrice(fullPrice, stateInfo.RemainingTime, stateInfo.TimeToOpen);
    return true;
}
}
