/*
 * Moves a player through a fixed list of deals, one timer at a time. Unlocking starts the timer
 * for the current deal, and refreshing an expired one advances the index, restarts the timer and
 * forgets the purchases. CurrentState is worked out from the saved state and the clock, and the
 * other methods act on its answer. Once the last deal has run out, nothing is shown or sold.
 */
#include "model/meta/shop/DailyDealsShopGroupController.h"

#include "model/meta/log/ILogTransaction.h"
#include "model/meta/log/ShopEntries.h"
#include "utility/collections/ListAccess.h"

namespace GameEngine
{
using Utility::Require;
using enum DailyDealsStateType;

DailyDealsShopGroupController::DailyDealsShopGroupController(
    const std::shared_ptr<GameEngine::User>& user, const std::shared_ptr<DailyDealsShopGroupPrototype>& prototype,
    bool freeze)
    : DailyDealsShopGroupController(
          user, prototype, std::dynamic_pointer_cast<DailyDealsShopGroupState>(FindState(user, prototype)), freeze)
{
}

DailyDealsShopGroupController::DailyDealsShopGroupController(std::shared_ptr<GameEngine::User> user,
                                                             const std::shared_ptr<DailyDealsShopGroupState>& state,
                                                             bool freeze)
    : DailyDealsShopGroupController(std::move(user), Require(state, "The shop group's state").Prototype(), state,
                                    freeze)
{
}

DailyDealsShopGroupController::DailyDealsShopGroupController(
    std::shared_ptr<GameEngine::User> user, const std::shared_ptr<DailyDealsShopGroupPrototype>& prototype,
    const std::shared_ptr<DailyDealsShopGroupState>& state, bool freeze)
    : TimedShopGroupController(std::move(user), prototype, state, freeze), Prototype(prototype), State(state)
{
}

DailyDealsStateType DailyDealsShopGroupController::CurrentState() const
{
    // The condition is tested before the flag, so an unlocked group locks again while the
    // condition fails. The saved flag is untouched, and the group resumes when the condition
    // holds.
    if (!IsUnsetOrMet(Prototype->UnlockCondition(), *User))
        return Locked;
    if (!State->IsUnlocked)
        return CanBeUnlocked;
    if (!HasTimeRunOut())
        return Normal;
    // With 3 deals, index 1 gives Expired and index 2 gives EndReached. The signed size matters:
    // an empty list gives -1, so index 0 has reached the end, where an unsigned size would wrap
    // around.
    return State->CurrentDealIndex < std::ssize(Prototype->DailyDeals) - 1 ? Expired : EndReached;
}

void DailyDealsShopGroupController::SS_Unlock(ILogTransaction* tt)
{
    RequireState("SS_Unlock", CurrentState(), CanBeUnlocked);

    const auto entry = std::make_shared<UnlockDailyDealsEntry>();
    entry->ShopGroupGuid = Prototype->Guid;
    Schedule(tt, entry);

    State->IsUnlocked = true;
    // The deal's time runs from the unlock, not from a purchase.
    State->StartTime = _currentTime();
}

void DailyDealsShopGroupController::SS_RefreshExpired(ILogTransaction* tt)
{
    RequireState("SS_RefreshExpired", CurrentState(), Expired);

    const auto entry = std::make_shared<RefreshExpiredDealEntry>();
    entry->ShopGroupGuid = Prototype->Guid;
    // The entry records the deal about to start, so it must agree with the increment below: from
    // deal 0, both become 1. The expired duration is taken before StartTime is overwritten.
    entry->CurrentDealIndex = State->CurrentDealIndex + 1;
    entry->ExpiredDuration = ExpiredDuration();
    Schedule(tt, entry);

    ++State->CurrentDealIndex;
    // Starting from now, and not from the old deadline, gives the next deal its full time after a
    // long absence. One refresh advances by one deal.
    State->StartTime = _currentTime();
    // Purchases belong to the deal that ended and must not count against the next one.
    State->BoughtItems.clear();
}

ShopGroupPrototype::SlotItem DailyDealsShopGroupController::OfferedItem(int slotIndex) const
{
    const auto& deal = Utility::GetClamped(Prototype->DailyDeals, State->CurrentDealIndex);
    // A null deal or a slot past its items gives an empty offer. With 3 items, slot 2 is the last
    // one filled.
    if (!deal || slotIndex < 0 || slotIndex >= std::ssize(deal->Items))
        return {};
    return deal->Items[slotIndex];
}

std::vector<ShopItemController> DailyDealsShopGroupController::BuildShopItems()
{
    // CurrentDealIndex still points at the last deal after the end, so without this test its items
    // would stay listed.
    if (CurrentState() == EndReached)
        return {};
    return TimedShopGroupController::BuildShopItems();
}

ItemSlotType DailyDealsShopGroupController::GetItemSlotType(const ShopItemController& shopItemController) const
{
    if (CurrentState() == EndReached)
        return ItemSlotType::Invisible;
    return TimedShopGroupController::GetItemSlotType(shopItemController);
}

ShopGroupController::Refusal DailyDealsShopGroupController::CheckOffer(const ShopBuyArgs& shopBuyArgs)
{
    if (const DailyDealsStateType state = CurrentState(); state != Normal)
        return WrongState(state, Normal);
    // An index outside the list is refused here, so a purchase doesn't depend on the clamped
    // lookup in OfferedItem.
    if (const int deal = State->CurrentDealIndex; deal < 0 || deal >= std::ssize(Prototype->DailyDeals))
        return Utility::Format("Deal {0} out of range DailyDeals [0..{1}]", deal, Prototype->DailyDeals.size());
    // The limit is the number of slots, not of items in the deal, so a slot the deal leaves empty
    // passes on to CheckSlot.
    if (Refusal refusal = CheckSlotIndex(shopBuyArgs.SlotIndex, Prototype->SlotConfigs.size(), "SlotConfigs"))
        return refusal;
    return CheckSlot(shopBuyArgs);
}
}
