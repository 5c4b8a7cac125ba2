#pragma once

#include "model/meta/shop/ShopGroupController.h"
#include "utility/GameEngineException.h"
#include "utility/time/TimeSpan.h"

namespace GameEngine
{
// A shop group that the server must unlock once its condition is met.
class IUnlockable
{
public:
    virtual ~IUnlockable() = default;

    virtual bool IsCanUnlock() const = 0;
    virtual bool IsUnlocked() const = 0;
    virtual void SS_Unlock(ILogTransaction* tt) = 0;
};

// A shop group whose offer runs out, and which the server must then refresh.
class IExpireable
{
public:
    virtual ~IExpireable() = default;

    virtual bool IsExpiring() const = 0;
    virtual bool IsExpired() const = 0;
    // Zero unless it IsExpiring.
    virtual Utility::TimeSpan ExpireIn() const = 0;
    virtual void SS_RefreshExpired(ILogTransaction* tt) = 0;
};

// What daily deals and the ad group share: a clock that can be frozen, and slots that sell once, at one price.
class TimedShopGroupController : public ShopGroupController, public IUnlockable, public IExpireable
{
public:
    // CreationTime stands in for the current time.
    const bool Freeze;
    const Utility::DateTime CreationTime;

    Utility::TimeSpan ExpireIn() const override;
    ItemSlotType GetItemSlotType(const ShopItemController& shopItemController) const override;
    void SS_BuyItem(const ShopBuyArgs& shopBuyArgs, RewardReport::Builder* builder, ILogTransaction* tt) override;

    // Unlocks the group if it can be, and then refreshes it once if it has expired.
    void SS_CatchUp(ILogTransaction* tt);

protected:
    TimedShopGroupController(std::shared_ptr<GameEngine::User> user,
                             const std::shared_ptr<TimedShopGroupPrototype>& prototype,
                             const std::shared_ptr<TimedShopGroupState>& state, bool freeze);

    Utility::DateTime _currentTime() const;
    bool HasTimeRunOut() const;
    // How long ago the offer's time ran out.
    Utility::TimeSpan ExpiredDuration() const;

    // What the current offer has for that slot.
    virtual ShopGroupPrototype::SlotItem OfferedItem(int slotIndex) const = 0;
    std::vector<ShopItemController> BuildShopItems() override;
    // The request matches the slot's item and price, and the slot is for sale. Its index must have been checked.
    Refusal CheckSlot(const ShopBuyArgs& shopBuyArgs);

    static std::shared_ptr<InventoryItem> FindState(const std::shared_ptr<GameEngine::User>& user,
                                                    const std::shared_ptr<ShopGroupPrototype>& prototype);
    static std::string WrongState(Utility::FormatArgument state, Utility::FormatArgument expected);

    template <class StateType>
    static void RequireState(std::string_view rule, StateType state, StateType expected)
    {
        if (state != expected)
            throw GameEngineException("{0} error: wrong state {1}, expected {2}", rule, state, expected);
    }

private:
    ShopItemController MakeSlot(int slotIndex);

    TimedShopGroupState& _state;
    const TimedShopGroupPrototype& _group;
};
}
