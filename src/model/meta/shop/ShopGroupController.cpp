/*
 * Builds a group's slots, classifies them by visibility and by kind of price, and checks and
 * carries out purchases. The subclass supplies the slots through BuildShopItems and its objections
 * through CheckOffer, while the slots call back here for their types. A purchase goes through
 * CanBuyItem, which looks at the offer first and the price last; SS_BuyItem runs that check itself
 * before it charges and grants. CreateController picks the controller class by the prototype's
 * dynamic type.
 */
#include "model/meta/shop/ShopGroupController.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/profile/User.h"
#include "model/meta/shop/AdsShopGroupController.h"
#include "model/meta/shop/CommonShopGroupController.h"
#include "model/meta/shop/DailyDealsShopGroupController.h"
#include "utility/GameEngineException.h"

namespace GameEngine
{
using Utility::Format;
using Utility::Require;

ShopGroupController::ShopGroupController(std::shared_ptr<GameEngine::User> user,
                                         std::shared_ptr<ShopGroupPrototype> prototype,
                                         std::shared_ptr<ShopGroupState> state)
    : User(std::move(user)), Prototype(std::move(prototype)), State(std::move(state))
{
    // These test the members, since the parameters have been moved from by now. State goes
    // unchecked because a group may have none.
    Require(User, "The shop's user");
    Require(Prototype, "The shop group");
}

std::vector<std::shared_ptr<ShopItemController>> ShopGroupController::GetShopItems()
{
    // The optional tells "not built yet" from "built and empty", so a group without slots is not
    // rebuilt on each call. The vector is not touched again afterwards, which keeps the addresses
    // handed out below valid.
    if (!_shopItems)
        _shopItems = BuildShopItems();

    // Each pointer shares the ownership of this controller, which itself holds the slots by value: no cycle.
    std::vector<std::shared_ptr<ShopItemController>> slots;
    // If no shared_ptr owns this controller, lock() gives null instead of throwing, and the
    // resulting pointers keep nothing alive.
    for (ShopItemController& slot : *_shopItems)
        slots.emplace_back(weak_from_this().lock(), &slot);
    return slots;
}

std::shared_ptr<ShopItemController> ShopGroupController::TryGetShopItem(int slotIndex)
{
    return TryGetShopItemFromList(GetShopItems(), slotIndex);
}

std::shared_ptr<ShopItemController> ShopGroupController::TryGetShopItemFromList(
    const std::vector<std::shared_ptr<ShopItemController>>& shopItems, int slotIndex)
{
    return slotIndex >= 0 && slotIndex < std::ssize(shopItems) ? shopItems[slotIndex] : nullptr;
}

ItemSlotType ShopGroupController::GetItemSlotType(const ShopItemController& shopItemController) const
{
    // The empty slot has to be dealt with first, because the next test dereferences the prototype.
    if (!shopItemController.Prototype)
        return ItemSlotType::ComingSoon;
    if (shopItemController.Prototype->ShopItemType != ShopItemType::Normal)
        return ItemSlotType::Invisible;
    // A slot paid for with ads is hidden, not shown as locked, until the user has unlocked ads.
    if (GetItemCostType(shopItemController) == ItemCostType::Ads && !Database::DBConfig().AreAdsUnlocked(*User))
        return ItemSlotType::Invisible;

    // An unmet condition shows the slot as Locked only if it has a visual to show for it. With a
    // VisualId of 0 the slot disappears instead.
    if (const auto& condition = shopItemController.UnlockCondition; !IsUnsetOrMet(condition, *User))
        return condition->VisualId.Id != 0 ? ItemSlotType::Locked : ItemSlotType::Invisible;
    return ItemSlotType::Available;
}

ItemCostType ShopGroupController::GetItemCostType(const ShopItemController& shopItemController) const
{
    // Slots without a Normal item count as Paid, so they are never presented as free.
    if (!shopItemController.Prototype || shopItemController.Prototype->ShopItemType != ShopItemType::Normal)
        return ItemCostType::Paid;

    const CurrencyCost cost = shopItemController.SelectedCost();
    // This comes before the switch, which reads the cost's Currency.
    if (cost.IsEmpty())
        return ItemCostType::Free;
    switch (cost.Currency->CurrencyType)
    {
    case CurrencyType::Ads: return ItemCostType::Ads;
    // The same currency type gives two answers: FreeTimer if the currency has a timer, plain Free
    // if not.
    case CurrencyType::Free: return cost.Currency->HaveTimer() ? ItemCostType::FreeTimer : ItemCostType::Free;
    default: return ItemCostType::Paid;
    }
}

std::shared_ptr<ShopItemPrototype> ShopGroupController::GetShopItemPrototype(const ShopBuyArgs& shopBuyArgs) const
{
    // The lookup trusts the GUID in the request and ignores the slot, so it is CheckOffer that has
    // to tie the two together beforehand.
    return Database::Get<ShopItemPrototype>(shopBuyArgs.ItemGuid);
}

bool ShopGroupController::CanBuyItem(const ShopBuyArgs& shopBuyArgs, std::string& message)
{
    // An empty message means consent, so text left over from an earlier call must go, and every
    // refusal has to carry some text.
    message.clear();
    // The first objection wins. The price comes last because it can only be read once the item is
    // known to exist.
    if (const Refusal refusal = CheckOffer(shopBuyArgs))
        message = *refusal;
    else if (const auto item = GetShopItemPrototype(shopBuyArgs); !item)
        message = EmptySlotMessage;
    else if (!HaveEnoughCurrency(*User, item->Cost, shopBuyArgs.SelectedCostIndex))
        message = "Not enough currecny";
    return message.empty();
}

void ShopGroupController::SS_BuyItem(const ShopBuyArgs& shopBuyArgs, RewardReport::Builder* builder,
                                     ILogTransaction* tt)
{
    // A refusal throws here, before the charge and the grant.
    if (std::string message; !CanBuyItem(shopBuyArgs, message))
        throw GameEngineException(message);

    // CanBuyItem has just found this item by the same arguments, which is why it is dereferenced
    // without another test.
    const auto item = GetShopItemPrototype(shopBuyArgs);
    // The charge precedes the grant, so if charging throws, nothing is handed out.
    SS_ConsumeCost(*item, shopBuyArgs.SelectedCostIndex, tt);
    SS_AddShopItem(*item, builder, tt);
}

void ShopGroupController::SS_ConsumeCost(const ShopItemPrototype& shopItemPrototype, int selectedCostIndex,
                                         ILogTransaction* tt)
{
    // An item without a cost or without prices yields an empty cost, and the inventory is then
    // left alone.
    if (const CurrencyCost cost = shopItemPrototype.SelectCost(selectedCostIndex); !cost.IsEmpty())
        User->Inventory.ConsumeCurrencyItem(cost.Currency->Guid, cost.Amount, false, tt);
}

void ShopGroupController::SS_AddShopItem(const ShopItemPrototype& shopItemPrototype, RewardReport::Builder* builder,
                                         ILogTransaction* tt)
{
    User->AddShopItem(shopItemPrototype, builder, tt);
}

ShopGroupController::Refusal ShopGroupController::CheckSlotIndex(int slotIndex, std::size_t count,
                                                                 std::string_view listName)
{
    // cmp_greater_equal compares the signed index with the unsigned count by value, without
    // conversion. With a count of 3, the indexes 0 to 2 pass, while -1 and 3 are refused.
    if (slotIndex < 0 || std::cmp_greater_equal(slotIndex, count))
        return Format("SlotIndex {0} out of range {1} [0..{2}]", slotIndex, listName, count);
    return std::nullopt;
}

ShopGroupController::Refusal ShopGroupController::CheckItem(const ShopBuyArgs& shopBuyArgs,
                                                            const ShopItemPrototype* actual)
{
    // An empty slot has no GUID, so a request without one matches it and passes. Callers must
    // therefore refuse empty slots separately.
    const auto actualGuid = actual ? std::optional(actual->Guid) : std::nullopt;
    if (shopBuyArgs.ItemGuid != actualGuid)
        return Format("Item Guid Missmatch: request {0} != actual {1}", shopBuyArgs.ItemGuid, actualGuid);
    return std::nullopt;
}

std::shared_ptr<ShopGroupController> ShopGroupControllerExtensions::CreateController(
    const std::shared_ptr<ShopGroupPrototype>& prototype, const std::shared_ptr<User>& user, bool isFreeze)
{
    if (const auto common = std::dynamic_pointer_cast<CommonShopGroupPrototype>(prototype))
        return std::make_shared<CommonShopGroupController>(user, common);
    if (const auto deals = std::dynamic_pointer_cast<DailyDealsShopGroupPrototype>(prototype))
        return std::make_shared<DailyDealsShopGroupController>(user, deals, isFreeze);
    if (const auto ads = std::dynamic_pointer_cast<AdsShopGroupPrototype>(prototype))
        return std::make_shared<AdsShopGroupController>(user, ads, isFreeze);
    // A null prototype fails all three casts and ends up here too, hence the Require before
    // SubType is called.
    throw GameEngineException("Unsupported shop group {0}", Require(prototype, "The shop group").SubType());
}
}
