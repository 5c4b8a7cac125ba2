/*
 * Sells the items of a common group, where what limits an offer is the item's own unlock
 * condition. BuildShopItems numbers the slots by their place in the prototype's list, and
 * CheckOffer uses that number to find the item again.
 */
#include "model/meta/shop/CommonShopGroupController.h"

#include "utility/text/Format.h"

namespace GameEngine
{
CommonShopGroupController::CommonShopGroupController(std::shared_ptr<GameEngine::User> user,
                                                     std::shared_ptr<CommonShopGroupPrototype> prototype)
    : ShopGroupController(std::move(user), prototype, nullptr), Prototype(prototype)
{
}

std::vector<ShopItemController> CommonShopGroupController::BuildShopItems()
{
    std::vector<ShopItemController> slots;
    // The slot number is the size before the insertion: 0, 1, 2 and so on. Skipping an item here
    // would shift the later numbers away from the list that CheckOffer indexes.
    for (const auto& [item, condition] : Prototype->ShopItems)
        slots.emplace_back(*this, item.ShopItem, condition, static_cast<int>(slots.size()), item.SelectedCostIndex);
    return slots;
}

ShopGroupController::Refusal CommonShopGroupController::CheckOffer(const ShopBuyArgs& shopBuyArgs)
{
    if (Refusal refusal = CheckSlotIndex(shopBuyArgs.SlotIndex, Prototype->ShopItems.size(), "ShopItems"))
        return refusal;

    const auto& [item, condition] = Prototype->ShopItems[shopBuyArgs.SlotIndex];
    // The message reads the condition's GUID, so it relies on an unset condition passing this
    // test.
    if (!IsUnsetOrMet(condition, *User))
        return Utility::Format("Unlock condition {0} not met", condition->Guid);
    return CheckItem(shopBuyArgs, item.ShopItem.get());
}
}
