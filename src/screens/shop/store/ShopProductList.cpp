/*
 * Fills one shop tab with cards for its group's slots and, for a group with a time limit, runs the
 * countdown. Init binds the group, then a fill stores the purchase handler so that later refills
 * can go without the caller. While the list updates, it passes the remaining time to the panel;
 * once the group has expired, it requests the next period and refills from the same group object.
 * The card-by-card fill also reports the first free or ad offer to the panel, a result shared by
 * the tabs' lists.
 */
#include "screens/shop/store/ShopProductList.h"

#include "app/session/Login.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "data-assets/visuals/ShopItemVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/shop/ShopItemPrototype.h"
#include "screens/shop/store/ShopErrors.h"
#include "screens/shop/store/ShopManager.h"
#include "screens/shop/store/ShopPanel.h"
#include "screens/UICurrencyUtils.h"
#include "ui/text/TimeSpanExtensions.h"
#include "utility/Log.h"

namespace Game
{
using namespace GameEngine;

DESCRIBE(ShopPanelItemData)
{
    BASE(WindowedDataAsset);
    FIELDS(widthTr, heightTr, cellWidth, cellHeight);
}

DESCRIBE(ShopProductList)
{
    BASE(Engine::Component);
    FIELDS(_rectTr, _contentParent, _layoutGroup, bigShopItemTemplate, commonShopItemTemplate, bigShopItemData,
           commonShopItemData, _dailyDealsTimerDescr, _adsTimerDescr, _timeShortCutData);
}

// Keeps the address of visualId, which must therefore outlive the list.
void ShopProductList::Init(std::shared_ptr<ShopGroup> group, const ShopGroupVisualIdWrapper& visualId)
{
    _group = std::move(group);
    _groupVisualId = &visualId;
    isExpiriable = _group->IsExpirable();
    // An expirable group that is neither daily deals nor ads gets an empty description.
    if (isExpiriable)
        TimerDescr = IsDailyDeals()                       ? _dailyDealsTimerDescr
                     : ShopPanel->AdsGroup() == &visualId ? _adsTimerDescr
                                                          : LocalizedText();
}

bool ShopProductList::IsExpiring() const
{
    // The flag is tested first, so a group of another kind is not asked for its expiry interface.
    return isExpiriable && _group->AsExpireable()->IsExpiring();
}

bool ShopProductList::IsDailyDeals() const
{
    return ShopPanel->DailyDealGroup() == _groupVisualId;
}

std::vector<ShopSlot> ShopProductList::GetFilteredItemController() const
{
    if (!_group || !_group->Controller)
        return {};
    return _group->Controller->GetShopItems();
}

void ShopProductList::InitInternalItem(PurchaseHandler handler, Engine::Lazy<Engine::Sprite> back)
{
    // The handler arrives by value, so UpdateProductList can pass _handler itself.
    _handler = std::move(handler);
    const std::vector<ShopSlot> slots = GetFilteredItemController();
    if (slots.empty())
        return;
    SwitchAllItems(false);

    // A slot takes the card of its own index, so one that is skipped leaves its card hidden.
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        const ShopSlot& slot = slots[i];
        GetHaveFreeOrAds(*slot);
        const auto* visual =
            IsShown(*slot) ? VisualIdExtensions::Get<ShopItemVisualIdWrapperBase>(slot->Prototype->VisualId) : nullptr;
        if (!visual)
            continue;

        // With three cards and five slots, all shown, slots 0 to 2 reuse cards and slots 3 and 4
        // create theirs.
        ShopProductItem& card = i < shopItemList.size() ? *shopItemList[i] : CreateInternalItem(*visual);
        card.InitCommonInternalItem(*this, slot, back);
        card.AddButtonHandler(_handler);
        card.SwitchActive(true);
    }
}

ShopProductItem& ShopProductList::CreateInternalItem(const ShopItemVisualIdWrapperBase& visual)
{
    // The big type changes only the size of the list and its cells; the card comes from the common
    // template either way.
    SizeInit(visual.ItemIUType == ShopItemUIType::BigItem ? *bigShopItemData : *commonShopItemData);
    return *shopItemList.emplace_back(commonShopItemTemplate.Instantiate(_contentParent.Get()));
}

void ShopProductList::SwitchAllItems(bool isActive)
{
    for (const auto& card : shopItemList)
        card->SwitchActive(isActive);
}

void ShopProductList::InitItemStamina(const std::vector<ShopSlot>& controllerList, PurchaseHandler handler)
{
    _handler = std::move(handler);
    SizeInit(*bigShopItemData);
    // One big card stands for the whole group and receives all its slots together.
    if (!bigShopItem)
        bigShopItem = bigShopItemTemplate.Instantiate(_contentParent.Get());
    bigShopItem->InitItemsStamina(*this, controllerList, _handler);
}

void ShopProductList::UpdateProductList()
{
    // Relies on an earlier fill having stored the handler.
    if (ShopPanel->StaminaGroup() == _groupVisualId)
        InitItemStamina(GetFilteredItemController(), _handler);
    else
        InitInternalItem(_handler, _groupVisualId->SlotBackround);
}

// The first card decides.
void ShopProductList::SizeInit(const ShopPanelItemData& data)
{
    if (std::exchange(_isSizeInit, true))
        return;
    _layoutGroup->Cell = {data.cellWidth, data.cellHeight};
    _rectTr->SetSize({data.widthTr, data.heightTr});
}

void ShopProductList::GetHaveFreeOrAds(const ShopItemController& slot) const
{
    // The first match stays, so the order in which lists are filled decides which tab is reported.
    if (ShopPanel->IsHaveFreeOrAds.isHave || !slot.Prototype || slot.CostType() == ItemCostType::Paid ||
        slot.SlotType() != ItemSlotType::Available)
        return;
    // A timed free offer counts only when its allowance is found and its timer stands at zero.
    if (slot.CostType() == ItemCostType::FreeTimer)
    {
        const auto allowance =
            UICurrencyUtils::GetCurrencyValue(Login::RequireUser(), slot.SelectedCost().Currency->Guid);
        if (!allowance || allowance->Timer() != Utility::TimeSpan::Zero())
            return;
    }
    // The key is copied here, so type must be set before the first fill.
    ShopPanel->IsHaveFreeOrAds = {true, type};
}

void ShopProductList::Update()
{
    // Without a signed-in user the countdown stands still and no refresh starts.
    if (!isExpiriable || !Login::User)
        return;
    const IExpireable& expireable = *_group->AsExpireable();
    if (expireable.IsExpiring())
        ShopPanel->ShowTimer(TimeSpanExtensions::TimerVisualisation(expireable.ExpireIn(), 20, *_timeShortCutData));
    else if (!expireable.IsExpired())
        // After the last deal, or once the shelf is locked again, nothing is coming: the line must not stay frozen.
        ShopPanel->ShowTimer(std::nullopt);
    else if (!std::exchange(isRequest, true))
        RefreshTimer();
}

Engine::Task<> ShopProductList::RefreshTimer()
{
    ShopPanel->ShowTimer(std::nullopt);
    // A second's grace, so that the server's clock has passed the end too.
    co_await Engine::Delay(1);
    const Result result = co_await _group->Manager->RefreshExpiredShopGroupAsync(_group);
    if (result.Type == ResultType::Error)
    {
        co_await ErrorMessageAsync({"Error", result.Error.value_or("")}, "Ok");
        Utility::Log::E(result.Error.value_or(""));
    }
    else
        UpdateProductList();
    // Cleared last, after any awaited error message, so requests do not overlap. If the group is
    // still expired, the next Update tries again.
    isRequest = false;
}
}
