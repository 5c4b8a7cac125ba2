#pragma once

#include "model/meta/shop/DailyDealsShopGroupPrototype.h"
#include "model/meta/shop/TimedShopGroupController.h"

namespace GameEngine
{
enum class DailyDealsStateType
{
    Locked = 4,
    CanBeUnlocked = 5,
    Normal = 8,
    Expired = 12,
    EndReached = 16
};
ENUM_NAMES(DailyDealsStateType, Locked, CanBeUnlocked, Normal, Expired, EndReached)

// Runs a player through the daily deals. Each lasts its full time from the moment it is refreshed, so none is missed
// by staying away. The group is locked whenever its condition does not hold.
class DailyDealsShopGroupController : public TimedShopGroupController
{
public:
    // The user must have a state for the group: see SS_Init.
    DailyDealsShopGroupController(const std::shared_ptr<GameEngine::User>& user,
                                  const std::shared_ptr<DailyDealsShopGroupPrototype>& prototype, bool freeze);
    DailyDealsShopGroupController(std::shared_ptr<GameEngine::User> user,
                                  const std::shared_ptr<DailyDealsShopGroupState>& state, bool freeze);

    const std::shared_ptr<DailyDealsShopGroupPrototype> Prototype;
    const std::shared_ptr<DailyDealsShopGroupState> State;

    DailyDealsStateType CurrentState() const;
    int CurrentStateCode() const override { return static_cast<int>(CurrentState()); }
    ItemSlotType GetItemSlotType(const ShopItemController& shopItemController) const override;

    bool IsCanUnlock() const override { return CurrentState() == DailyDealsStateType::CanBeUnlocked; }
    bool IsUnlocked() const override { return CurrentState() >= DailyDealsStateType::Normal; }
    void SS_Unlock(ILogTransaction* tt) override;

    bool IsExpiring() const override { return CurrentState() == DailyDealsStateType::Normal; }
    bool IsExpired() const override { return CurrentState() == DailyDealsStateType::Expired; }
    void SS_RefreshExpired(ILogTransaction* tt) override;

protected:
    ShopGroupPrototype::SlotItem OfferedItem(int slotIndex) const override;
    std::vector<ShopItemController> BuildShopItems() override;
    Refusal CheckOffer(const ShopBuyArgs& shopBuyArgs) override;

private:
    DailyDealsShopGroupController(std::shared_ptr<GameEngine::User> user,
                                  const std::shared_ptr<DailyDealsShopGroupPrototype>& prototype,
                                  const std::shared_ptr<DailyDealsShopGroupState>& state, bool freeze);
};
}
