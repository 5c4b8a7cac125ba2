#include "model/meta/shop/ShopItemController.h"

#include "model/meta/shop/ShopGroupController.h"

namespace GameEngine
{
ShopItemController::ShopItemController(ShopGroupController& groupController,
                                       std::shared_ptr<ShopItemPrototype> prototype,
                                       std::shared_ptr<ConditionPrototype> unlockCondition, int slotIndex,
                                       int selectedCostIndex)
    : GroupController(&groupController),
      ShopBuyArgs{groupController.Prototype->Guid, std::nullopt, slotIndex, selectedCostIndex},
      Prototype(std::move(prototype)), SelectedCostIndex(selectedCostIndex), UnlockCondition(std::move(unlockCondition))
{
    if (Prototype)
        ShopBuyArgs.ItemGuid = Prototype->Guid;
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
