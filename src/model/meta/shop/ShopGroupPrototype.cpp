/*
 * Describes the shop group records for JSON and prepares a user's timed groups. SS_Init makes sure
 * that the inventory holds a state for the group, then has a short-lived controller unlock and
 * refresh it as needed.
 */
#include "model/meta/shop/ShopGroupPrototype.h"

#include "model/meta/profile/User.h"
#include "model/meta/shop/TimedShopGroupController.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(ShopGroupPrototype::SlotConfig)
{
    FIELD(UnlockCondition);
}

DESCRIBE(ShopGroupPrototype::SlotItem)
{
    FIELDS(ShopItem, SelectedCostIndex);
}

DESCRIBE(ShopGroupPrototype::UnlockeableSlotItem)
{
    FIELDS(SlotItem, UnlockCondition);
}

DESCRIBE(ShopGroupPrototype)
{
    BASE(Prototype);
    FIELD(VisualId);
}

DESCRIBE(CommonShopGroupPrototype)
{
    BASE(ShopGroupPrototype);
    FIELD(ShopItems);
}

DESCRIBE(TimedShopGroupPrototype)
{
    BASE(ShopGroupPrototype);
    FIELDS(RefreshTime, SlotConfigs);
}

std::shared_ptr<ConditionPrototype> TimedShopGroupPrototype::SlotCondition(int slotIndex) const
{
    // An index outside the list throws std::out_of_range, whereas a null entry within it just
    // means a slot without a condition.
    const auto& slot = SlotConfigs.at(slotIndex);
    return slot ? slot->UnlockCondition : nullptr;
}

std::shared_ptr<ConditionPrototype> TimedShopGroupPrototype::UnlockCondition() const
{
    return SlotConfigs.empty() ? nullptr : SlotCondition(0);
}

void TimedShopGroupPrototype::SS_Init(const std::shared_ptr<User>& user, ILogTransaction* tt)
{
    Inventory& inventory = Utility::Require(user, "The shop's user").Inventory;
    // The state must be in place before the controller is made, since a timed controller requires
    // one. An existing state is kept, along with its purchases and start time.
    if (!inventory.GetValue<TimedShopGroupState>(Guid))
        inventory.AddStaticItem(CreateState(), tt);

    // Frozen, so that the unlock and the refresh are judged at the same instant.
    const auto controller = CreateController(shared_from_this(), user, true);
    dynamic_cast<TimedShopGroupController&>(*controller).SS_CatchUp(tt);
}
}
