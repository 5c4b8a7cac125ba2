/*
 * Runs a shop group that offers randomly drawn fragment items and restarts the draw once the
 * selection expires. CurrentState derives the state from the saved flags, selection, purchases and
 * timer, and the SS_ methods check it before they change anything. Unlocking and refreshing both
 * end in GenerateNewIndexes, which draws from Candidates and stores item GUIDs in the state.
 * OfferedItem turns a slot back into an item through those GUIDs, and CheckOffer relies on it to
 * judge a purchase.
 */
#include "model/meta/shop/AdsShopGroupController.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/IKey.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/log/ILogTransaction.h"
#include "model/meta/log/ShopEntries.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RewardConfig.h"
#include "utility/pools/ClassPool.h"
#include "utility/random/URNG.h"

namespace GameEngine
{
using Utility::Require;
using enum AdsStateType;

// The state found for the user is cast to the ads class, so a state of another class arrives as
// null.
AdsShopGroupController::AdsShopGroupController(const std::shared_ptr<GameEngine::User>& user,
                                               const std::shared_ptr<AdsShopGroupPrototype>& prototype, bool freeze)
    : AdsShopGroupController(user, prototype, std::dynamic_pointer_cast<AdsShopGroupState>(FindState(user, prototype)),
                             freeze)
{
}

AdsShopGroupController::AdsShopGroupController(std::shared_ptr<GameEngine::User> user,
                                               const std::shared_ptr<AdsShopGroupState>& state, bool freeze)
    : AdsShopGroupController(std::move(user), Require(state, "The shop group's state").Prototype(), state, freeze)
{
}

AdsShopGroupController::AdsShopGroupController(std::shared_ptr<GameEngine::User> user,
                                               const std::shared_ptr<AdsShopGroupPrototype>& prototype,
                                               const std::shared_ptr<AdsShopGroupState>& state, bool freeze)
    : TimedShopGroupController(std::move(user), prototype, state, freeze), Prototype(prototype), State(state)
{
}

AdsStateType AdsShopGroupController::CurrentState() const
{
    // The unlock condition is read only while the flag is unset, so losing the condition later
    // doesn't lock the group again.
    if (!State->IsUnlocked)
        return IsUnsetOrMet(Prototype->UnlockCondition(), *User) ? CanBeUnlocked : Locked;
    // This comes before the purchase test, so a selection with a vanished item expires even if
    // nothing was bought and no timer runs.
    if (IsBroken())
        return Expired;
    // StartTime means nothing until the first purchase, so the timer is not consulted before it.
    if (State->BoughtItems.empty())
        return Normal;
    return HasTimeRunOut() ? Expired : NormalRunning;
}

bool AdsShopGroupController::IsBroken() const
{
    const auto isGone = [&](const std::string& guid) { return !FindShared(Prototype->ShopItems(), guid); };
    // The answer is cached until GenerateNewIndexes resets it, so other code that changes
    // SelectedItems must reset it too. An empty selection counts as broken, which lets a group
    // unlocked without candidates be refreshed later.
    if (!_isBroken)
        _isBroken = State->SelectedItems.empty() || std::ranges::any_of(State->SelectedItems, isGone);
    return *_isBroken;
}

void AdsShopGroupController::SS_Unlock(ILogTransaction* tt)
{
    RequireState("SS_Unlock", CurrentState(), CanBeUnlocked);

    const auto entry = std::make_shared<UnlockAdsEntry>();
    entry->ShopGroupGuid = Prototype->Guid;
    // The entry is handed over before it is complete: GenerateNewIndexes fills in the drawn items
    // on this same object.
    Schedule(tt, entry);

    State->IsUnlocked = true;
    GenerateNewIndexes(*entry);
}

void AdsShopGroupController::SS_RefreshExpired(ILogTransaction* tt)
{
    RequireState("SS_RefreshExpired", CurrentState(), Expired);

    const auto entry = std::make_shared<RefreshExpiredAdsEntry>();
    entry->ShopGroupGuid = Prototype->Guid;
    entry->ExpiredDuration = ExpiredDuration();
    Schedule(tt, entry);

    // Clearing the purchases stops the timer from counting until the next one. The selection must
    // be emptied as well, because GenerateNewIndexes appends to it.
    State->BoughtItems.clear();
    State->SelectedItems.clear();
    GenerateNewIndexes(*entry);
}

std::vector<std::string> AdsShopGroupController::Candidates() const
{
    std::vector<std::string> candidates;
    for (const auto& [guid, item] : Prototype->ShopItems())
    {
        // The currency is looked up again because the generated items may be older than the
        // database's present content. Those that are gone or no longer fragments are skipped.
        const auto fragments = Database::Get<CurrencyPrototype>(item->RewardConfig->Guid);
        if (!fragments || !fragments->IsFragments)
            continue;
        // Fragments qualify if the inventory contains them or the item they are for.
        if (User->Inventory.Contains(fragments->Guid) || User->Inventory.Contains(fragments->FragmentsFor))
            candidates.push_back(guid);
    }
    return candidates;
}

void AdsShopGroupController::GenerateNewIndexes(AdsShopGroupEntry& logEntry)
{
    // Without candidates nothing is drawn, and a selection that was empty stays so and reads as
    // expired.
    if (const std::vector<std::string> candidates = Candidates(); !candidates.empty())
    {
        // The bag comes from the pool and keeps the order its last draws left. A fresh bag would never put the last
        // candidate first, so the first slot would never offer it.
        const std::unique_ptr<Utility::URNG, void (*)(Utility::URNG*)> bag(SimpleClassPool<Utility::URNG>::Get(),
                                                                           &ReturnClass<Utility::URNG>);
        // The bag's size must match the candidates, since its draws index them directly. With 2
        // candidates and 3 slots, at least one item appears twice.
        bag->ReInit(static_cast<int>(candidates.size()));
        for (std::size_t slot = 0; slot < Prototype->SlotConfigs.size(); ++slot)
            State->SelectedItems.push_back(candidates[bag->Get()]);
    }
    logEntry.ShopItemIndexes = State->SelectedItems;
    // The state check in SS_RefreshExpired may have cached true for the old selection. Left in
    // place, it would keep the new one expired.
    _isBroken.reset();
}

ShopGroupPrototype::SlotItem AdsShopGroupController::OfferedItem(int slotIndex) const
{
    // The cost index is the same for all slots. A slot out of range, or a GUID without an item,
    // leaves ShopItem null.
    ShopGroupPrototype::SlotItem offer{.SelectedCostIndex = Prototype->SelectedCostIndex};
    if (slotIndex >= 0 && slotIndex < std::ssize(State->SelectedItems))
        offer.ShopItem = FindShared(Prototype->ShopItems(), State->SelectedItems[slotIndex]);
    return offer;
}

std::shared_ptr<ShopItemPrototype> AdsShopGroupController::GetShopItemPrototype(const ShopBuyArgs& shopBuyArgs) const
{
    return OfferedItem(shopBuyArgs.SlotIndex).ShopItem;
}

ShopGroupController::Refusal AdsShopGroupController::CheckOffer(const ShopBuyArgs& shopBuyArgs)
{
    if (const AdsStateType state = CurrentState(); state != Normal && state != NormalRunning)
        return WrongState(state, Normal);

    const int slotIndex = shopBuyArgs.SlotIndex;
    // A slot must fit both lists, because the selection can be shorter than SlotConfigs, for
    // instance when there were no candidates. The message below indexes SelectedItems and depends
    // on these checks.
    if (Refusal refusal = CheckSlotIndex(slotIndex, Prototype->SlotConfigs.size(), "SlotConfigs"))
        return refusal;
    if (Refusal refusal = CheckSlotIndex(slotIndex, State->SelectedItems.size(), "ItemIndexes"))
        return refusal;
    if (OfferedItem(slotIndex).IsEmpty())
        return Utility::Format("ShopItem[{0}] not found. Probably it removed", State->SelectedItems[slotIndex]);
    return CheckSlot(shopBuyArgs);
}

void AdsShopGroupController::SS_BuyItem(const ShopBuyArgs& shopBuyArgs, RewardReport::Builder* builder,
                                        ILogTransaction* tt)
{
    TimedShopGroupController::SS_BuyItem(shopBuyArgs, builder, tt);
    // One bought item after the base call marks the first purchase of this selection and starts
    // the timer. With two or more, StartTime stays, so further purchases don't prolong the offer.
    if (State->BoughtItems.size() == 1)
        State->StartTime = _currentTime();
}
}
