/*
 * Binds one slot to its group: it prepares the request that buys the slot, and hands questions
 * about slot type and cost type to the group's controller, so that subclass rules apply. The link
 * back is a raw pointer, so a slot, or a copy of one, must not outlive that controller.
 */
#include "model/meta/shop/ShopItemController.h"

#include "model/meta/shop/ShopGroupController.h"

namespace GameEngine
{
ShopItemController::ShopItemController(ShopGroupController& groupController,
                                       std::shared_ptr<ShopItemPrototype> prototype,
                                       std::shared_ptr<ConditionPrototype> unlockCondition, int slotIndex,
                                       int selectedCostIndex)
{
    GameEngine::ShopBuyArgs args{groupController.Prototype->Guid, std::nullopt, slotIndex, selectedCostIndex};
    // For an empty slot ItemGuid stays unset, just as CheckItem expects. The GUID is read before
    // the prototype is moved away below.
    if (prototype)
        args.ItemGuid = prototype->Guid;
    SetValues(groupController, std::move(prototype), std::move(unlockCondition), selectedCostIndex, std::move(args));
}

void ShopItemController::SetValues(ShopGroupController& groupController, std::shared_ptr<ShopItemPrototype> prototype,
                                   std::shared_ptr<ConditionPrototype> unlockCondition, int selectedCostIndex,
                                   GameEngine::ShopBuyArgs shopBuyArgs)
{
    GroupController = &groupController;
    Prototype = std::move(prototype);
    UnlockCondition = std::move(unlockCondition);
    // The index also travels inside shopBuyArgs. The two are not compared here, so callers must
    // pass equal values.
    SelectedCostIndex = selectedCostIndex;
    ShopBuyArgs = std::move(shopBuyArgs);
}

ItemSlotType ShopItemController::SlotType() const
{
    return GroupController->GetItemSlotType(*this);
}

ItemCostType ShopItemController::CostType() const
{
    return GroupController->GetItemCostType(*this);
}

CurrencyCost ShopItemController::SelectedCost() const
{
    return Prototype ? Prototype->SelectCost(SelectedCostIndex) : CurrencyCost();
}
}
