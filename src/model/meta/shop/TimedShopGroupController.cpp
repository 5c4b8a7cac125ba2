/*
 * Keeps the clock and the sell-once rule that timed groups share. Elapsed time runs from the
 * state's StartTime and is measured against the group's RefreshTime, with the present taken from
 * _currentTime so that a frozen controller stays at one instant. Slots are made from what the
 * subclass's OfferedItem returns. A purchase is noted in BoughtItems, which turns the slot's type
 * to Bought, and CheckSlot refuses such a slot.
 */
#include "model/meta/shop/TimedShopGroupController.h"

#include "model/meta/profile/User.h"
#include "utility/time/DateTimeService.h"

namespace GameEngine
{
using namespace Utility;

namespace
{
// A period too long for a duration runs for the longest one.
TimeSpan PeriodOf(const TimedShopGroupPrototype& group)
{
    return TimeSpan::ClampedFromSeconds(group.RefreshTime);
}
}

// The two references stay valid because the base class holds the same objects in State and
// Prototype. The base constructor runs first and has already required the prototype by the time
// its Guid is read here.
TimedShopGroupController::TimedShopGroupController(std::shared_ptr<GameEngine::User> user,
                                                   const std::shared_ptr<TimedShopGroupPrototype>& prototype,
                                                   const std::shared_ptr<TimedShopGroupState>& state, bool freeze)
    : ShopGroupController(std::move(user), prototype, state), Freeze(freeze),
      CreationTime(DateTimeService::GetDateTime()),
      _state(Require(state, "The user's state of the shop group " + prototype->Guid)), _group(*prototype)
{
}

std::shared_ptr<InventoryItem> TimedShopGroupController::FindState(const std::shared_ptr<GameEngine::User>& user,
                                                                   const std::shared_ptr<ShopGroupPrototype>& prototype)
{
    return Require(user, "The shop's user")
        .Inventory.GetValue<InventoryItem>(Require(prototype, "The shop group").Guid);
}

std::string TimedShopGroupController::WrongState(FormatArgument state, FormatArgument expected)
{
    return Format("Wrong state {0}, expected {1}", state, expected);
}

DateTime TimedShopGroupController::_currentTime() const
{
    return Freeze ? CreationTime : DateTimeService::GetDateTime();
}

TimeSpan TimedShopGroupController::ExpiredDuration() const
{
    // Negative while the offer still runs: with a period of 3600 seconds, a start 4000 seconds ago
    // gives 400, and one 3000 seconds ago gives -600.
    return _currentTime() - _state.StartTime - PeriodOf(_group);
}

bool TimedShopGroupController::HasTimeRunOut() const
{
    // Uses the raw RefreshTime, not the clamped period. The boundary counts as run out: 3600
    // seconds elapsed out of 3600 is true.
    return (_currentTime() - _state.StartTime).TotalSeconds() >= _group.RefreshTime;
}

TimeSpan TimedShopGroupController::ExpireIn() const
{
    return IsExpiring() ? TimeSpan::Remaining(PeriodOf(_group), _currentTime() - _state.StartTime) : TimeSpan::Zero();
}

ShopItemController TimedShopGroupController::MakeSlot(int slotIndex)
{
    const auto [item, costIndex] = OfferedItem(slotIndex);
    // SlotCondition throws for an index outside SlotConfigs, so indexes from a request need
    // checking before they get here.
    return {*this, item, _group.SlotCondition(slotIndex), slotIndex, costIndex};
}

std::vector<ShopItemController> TimedShopGroupController::BuildShopItems()
{
    std::vector<ShopItemController> slots;
    // Slots without an item or configuration are added too, so that a slot's position in the
    // vector equals its index.
    for (int i = 0; i < std::ssize(_group.SlotConfigs); ++i)
        slots.push_back(MakeSlot(i));
    return slots;
}

ItemSlotType TimedShopGroupController::GetItemSlotType(const ShopItemController& shopItemController) const
{
    const ItemSlotType type = ShopGroupController::GetItemSlotType(shopItemController);
    const bool bought = std::ranges::count(_state.BoughtItems, shopItemController.ShopBuyArgs.SlotIndex) > 0;
    // Only Available gives way to Bought; a slot that is locked, hidden or empty keeps that type
    // even if it was bought.
    return type == ItemSlotType::Available && bought ? ItemSlotType::Bought : type;
}

ShopGroupController::Refusal TimedShopGroupController::CheckSlot(const ShopBuyArgs& shopBuyArgs)
{
    // A fresh slot, not one from GetShopItems, so that the request is held against the current
    // offer even if the cached list was built earlier.
    const ShopItemController slot = MakeSlot(shopBuyArgs.SlotIndex);
    // This has to precede CheckItem, where a request without a GUID would match the empty slot.
    if (!slot.Prototype)
        return EmptySlotMessage;
    if (Refusal refusal = CheckItem(shopBuyArgs, slot.Prototype.get()))
        return refusal;
    // The slot dictates the price, so asking for another of the item's prices is refused even if
    // that price exists.
    if (shopBuyArgs.SelectedCostIndex != slot.SelectedCostIndex)
        return Format("Selected cost Missmatch: request {0} != actual {1}", shopBuyArgs.SelectedCostIndex,
                      slot.SelectedCostIndex);
    // The type comes from GetItemSlotType, so a slot already in BoughtItems is refused here as
    // Bought.
    if (const ItemSlotType type = slot.SlotType(); type != ItemSlotType::Available)
        return Format("Wrong slot state {0}, expected {1}", type, ItemSlotType::Available);
    return std::nullopt;
}

void TimedShopGroupController::SS_BuyItem(const ShopBuyArgs& shopBuyArgs, RewardReport::Builder* builder,
                                          ILogTransaction* tt)
{
    ShopGroupController::SS_BuyItem(shopBuyArgs, builder, tt);
    // Recorded only after the base call, which throws on refusal. Recorded earlier, the slot would
    // already count as Bought when it is checked.
    _state.BoughtItems.push_back(shopBuyArgs.SlotIndex);
}

void TimedShopGroupController::SS_CatchUp(ILogTransaction* tt)
{
    // Unlocking comes first, so that expiry is judged by the state it leaves behind and both steps
    // can happen in one call.
    if (IsCanUnlock())
        SS_Unlock(tt);
    if (IsExpired())
        SS_RefreshExpired(tt);
}
}
