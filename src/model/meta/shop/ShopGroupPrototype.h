#pragma once

#include "model/meta/conditions/ConditionPrototype.h"
#include "model/meta/shop/ShopItemPrototype.h"

namespace GameEngine
{
class ILogTransaction;
class TimedShopGroupState;

// One shelf of the shop, with numbered slots. What a given player sees on it is a ShopGroupController's business.
// The database must own it through a shared_ptr, which players' states and controllers then share.
class ShopGroupPrototype : public Prototype, public std::enable_shared_from_this<ShopGroupPrototype>
{
public:
    DESCRIBED(ShopGroupPrototype);

    struct SlotConfig
    {
        DESCRIBED(SlotConfig);

        std::shared_ptr<ConditionPrototype> UnlockCondition;
    };

    struct SlotItem
    {
        DESCRIBED(SlotItem);

        std::shared_ptr<ShopItemPrototype> ShopItem;
        // Which of the item's prices the slot charges.
        int SelectedCostIndex = 0;

        bool IsEmpty() const { return ShopItem == nullptr; }
    };

    struct UnlockeableSlotItem
    {
        DESCRIBED(UnlockeableSlotItem);

        ShopGroupPrototype::SlotItem SlotItem;
        std::shared_ptr<ConditionPrototype> UnlockCondition;
    };

    GameEngine::VisualId VisualId;

    virtual GameEngine::VisualId GetDefaultVisualId() const { return VisualId; }
    // Server side, at the start of a session: gives the user a state for the group, if it keeps one, and brings that
    // up to date.
    virtual void SS_Init(const std::shared_ptr<User>& user, ILogTransaction* tt) {}
};

// Fixed items that can be bought again and again.
class CommonShopGroupPrototype : public ShopGroupPrototype
{
public:
    DESCRIBED(CommonShopGroupPrototype);

    std::vector<UnlockeableSlotItem> ShopItems;
};

// A group whose offers change with time, and whose slots can each be bought once per offer.
class TimedShopGroupPrototype : public ShopGroupPrototype
{
public:
    DESCRIBED(TimedShopGroupPrototype);

    // How long an offer lasts, in seconds.
    float RefreshTime = 0;
    // Shared, like every record of the database that is more than a value.
    std::vector<std::shared_ptr<SlotConfig>> SlotConfigs;

    // The condition of one slot; none for a slot that has no configuration.
    std::shared_ptr<ConditionPrototype> SlotCondition(int slotIndex) const;
    // The first slot's condition, which unlocks the whole group.
    std::shared_ptr<ConditionPrototype> UnlockCondition() const;
    void SS_Init(const std::shared_ptr<User>& user, ILogTransaction* tt) override;

protected:
    virtual std::shared_ptr<TimedShopGroupState> CreateState() = 0;
};
}
