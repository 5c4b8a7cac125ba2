#pragma once

#include "model/meta/shop/AdsShopGroupPrototype.h"
#include "model/meta/shop/TimedShopGroupController.h"

namespace GameEngine
{
class AdsShopGroupEntry;

enum class AdsStateType
{
    Locked = 4,
    CanBeUnlocked = 5,
    // A selection is on offer, and stays until something is bought from it.
    Normal = 8,
    NormalRunning = 9,
    Expired = 12
};
ENUM_NAMES(AdsStateType, Locked, CanBeUnlocked, Normal, NormalRunning, Expired)

// Offers a player a random selection of the fragments that matter to them. The first purchase starts the timer, and a
// selection that can no longer be sold counts as expired. Once unlocked, the group stays so.
class AdsShopGroupController : public TimedShopGroupController
{
public:
    // The user must have a state for the group: see SS_Init.
    AdsShopGroupController(const std::shared_ptr<GameEngine::User>& user,
                           const std::shared_ptr<AdsShopGroupPrototype>& prototype, bool freeze);
    AdsShopGroupController(std::shared_ptr<GameEngine::User> user, const std::shared_ptr<AdsShopGroupState>& state,
                           bool freeze);

    const std::shared_ptr<AdsShopGroupPrototype> Prototype;
    const std::shared_ptr<AdsShopGroupState> State;

    AdsStateType CurrentState() const;
    int CurrentStateCode() const override { return static_cast<int>(CurrentState()); }

    std::shared_ptr<ShopItemPrototype> GetShopItemPrototype(const ShopBuyArgs& shopBuyArgs) const override;
    void SS_BuyItem(const ShopBuyArgs& shopBuyArgs, RewardReport::Builder* builder, ILogTransaction* tt) override;

    bool IsCanUnlock() const override { return CurrentState() == AdsStateType::CanBeUnlocked; }
    bool IsUnlocked() const override { return CurrentState() >= AdsStateType::Normal; }
    void SS_Unlock(ILogTransaction* tt) override;

    bool IsExpiring() const override { return CurrentState() == AdsStateType::NormalRunning; }
    bool IsExpired() const override { return CurrentState() == AdsStateType::Expired; }
    void SS_RefreshExpired(ILogTransaction* tt) override;

    // Server side. Draws an item for each slot, repeating one only when there are too few, and notes them in the entry.
    void GenerateNewIndexes(AdsShopGroupEntry& logEntry);

protected:
    ShopGroupPrototype::SlotItem OfferedItem(int slotIndex) const override;
    Refusal CheckOffer(const ShopBuyArgs& shopBuyArgs) override;

private:
    AdsShopGroupController(std::shared_ptr<GameEngine::User> user,
                           const std::shared_ptr<AdsShopGroupPrototype>& prototype,
                           const std::shared_ptr<AdsShopGroupState>& state, bool freeze);

    bool IsBroken() const;
    std::vector<std::string> Candidates() const;

    mutable std::optional<bool> _isBroken;
};
}
