/*
 * Draws the shop's cards from their slots and hands taps to a purchase handler supplied from
 * outside. A card is filled first, which copies the slot's price, picture and amount into its
 * widgets; later updates reread just the slot's type, the balances and the timer. The ordinary
 * card picks its look by slot type, and a paid daily deal goes through a dialog before the same
 * handler runs. The stamina cards show or hide their body by the stamina held, and their container
 * keeps them between fills, so the same cards are filled again.
 */
#include "screens/shop/store/ProductItems.h"

#include "app/session/Login.h"
#include "data-assets/visuals/ShopItemVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/conditions/MultiConditionPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RewardConfig.h"
#include "model/meta/shop/ShopItemPrototype.h"
#include "screens/shop/CommonTexts.h"
#include "screens/shop/store/DailyDealsModalPanel.h"
#include "screens/shop/store/ShopProductList.h"
#include "screens/UICurrencyUtils.h"
#include "ui/controls/CostCustomButton.h"
#include "ui/controls/UIEntityProgressBar.h"
#include "ui/localization/CLocalizeDB.h"
#include "ui/text/TimeSpanExtensions.h"

namespace Game
{
using namespace GameEngine;
using Engine::Lazy;
using Engine::Sprite;

namespace
{
// The refill for an ad is offered below this much stamina, whatever the stamina's maximum.
constexpr int StaminaForAdRefillBelow = 6;

int RewardAmount(const ShopItemPrototype& prototype)
{
    return prototype.RewardConfig ? prototype.RewardConfig->Amount : 0;
}

template <class Part>
void Show(const Engine::Ref<Part>& part, bool shown)
{
    part->Owner().SetActive(shown);
}
}

bool GivesFragments(const ShopItemPrototype& prototype)
{
    if (!prototype.RewardConfig)
        return false;
    const auto reward = Database::Get(Utility::ToText(prototype.RewardConfig->Guid));
    const auto* currency = dynamic_cast<const CurrencyPrototype*>(reward.get());
    return currency && currency->IsFragments;
}

// The prototype is tested first because the cards dereference it unchecked when filled: a slot
// must pass here before it is given to one.
bool IsShown(const ShopItemController& slot)
{
    return slot.Prototype && slot.SlotType() != ItemSlotType::Invisible;
}

DESCRIBE(BaseProductItem)
{
    BASE(Engine::Component);
    FIELDS(itemImage, priceImage, title, priceText, timerText, button, costGO);
}

DESCRIBE(ShopProductItem)
{
    BASE(BaseProductItem);
    FIELDS(openddModalPanelRef, freeText, descriptionText, _unlockConditionLocal, _timeShortCutData, _andLocal,
           _orLocal, backImage, lockedImage, comingSoonText, freeBackSparite, lockedBackSprite, collectedGO,
           _fragmentsMark);
}

DESCRIBE(EnergieProductItem)
{
    BASE(BaseProductItem);
    FIELDS(bodyGO, watchLocal, amount);
}

DESCRIBE(BigShopItem)
{
    BASE(Engine::Component);
    FIELDS(_contentParent, _energieProductTemplate, _progressBar);
}

// Has to run before the rest of a derived card's fill, which reads the slot and the ad flag set
// here. The background goes unused at this level.
void BaseProductItem::InitCommonInternalItem(ShopProductList& productList, ShopSlot itemController, Lazy<Sprite>,
                                             PriorityFilter)
{
    _itemController = std::move(itemController);
    _shopList = productList;
    _isAds = _itemController->CostType() == ItemCostType::Ads;
    Show(timerText, false);
}

void BaseProductItem::AddButtonHandler(PurchaseHandler handler)
{
    _handler = std::move(handler);
    // A second call would otherwise leave two subscriptions, and one tap would run the handler
    // twice.
    button->Clicked.Clear();
    // The pointer names the base method, but the call is virtual, so an ordinary card's tap
    // reaches its own OnClick.
    button->Clicked.Subscribe(this, &BaseProductItem::OnClick);
}

void BaseProductItem::OnClick()
{
    _handler(_itemController, *_shopList, false, Owner().Position());
}

void ShopProductItem::InitCommonInternalItem(ShopProductList& productList, ShopSlot itemController, Lazy<Sprite> back,
                                             PriorityFilter)
{
    BaseProductItem::InitCommonInternalItem(productList, std::move(itemController), back);
    const ShopItemPrototype& prototype = *_itemController->Prototype;
    // A slot without a price is free, as the shop's rules have it, and shows no currency.
    const CurrencyCost cost = _itemController->SelectedCost();
    _currencyGuid = cost.Currency ? cost.Currency->Guid : std::string();
    _costTime = _itemController->CostType();
    _isFree = _costTime == ItemCostType::Free || _costTime == ItemCostType::FreeTimer;
    _isDaylyDeal = productList.IsDailyDeals();
    // A card for coins outside the daily deals is drawn when it is filled and then skipped by
    // Update; the others are redrawn every frame. The same flag decides whether the amount is
    // written.
    _isNeedUpdate = _isAds || _isFree || _isDaylyDeal;

    const auto* visual = VisualIdExtensions::Get<ShopItemVisualIdWrapperBase>(prototype.VisualId);
    const auto look = Utility::Require(visual, "The visual of a shop item").GetData(prototype);
    itemImage->Sprite = look.Sprite;
    title->Text = NameOrKey(look.EntityNameKey);
    backImage->Sprite = _isFree ? freeBackSparite : back;
    priceImage->Sprite = cost.Currency ? CurrencyIcon(*cost.Currency) : nullptr;
    priceText->Text =
        _isAds ? CLocalizeDB::GetLocalizedTextValueWithNoLocal("WatchLocale") : std::to_string(cost.Amount);
    // An ad card whose reward is 3 reads x3, while an ordinary coin card stays blank.
    // UpdateVisualData also takes a blank text as a reason to hide the fragments mark.
    descriptionText->Text = _isNeedUpdate ? "x" + std::to_string(RewardAmount(prototype)) : "";
    _givesFragments = GivesFragments(prototype);
    UpdateVisualData();
}

void ShopProductItem::Update()
{
    // Without a user the redraw has to wait, since AvailableUpdate demands one for the balance.
    if (_isNeedUpdate && Login::User)
        UpdateVisualData();
}

void ShopProductItem::UpdateVisualData()
{
    const ItemSlotType type = _itemController->SlotType();
    Show(title, type != ItemSlotType::Locked);
    Show(itemImage, type != ItemSlotType::Locked && type != ItemSlotType::ComingSoon);
    Show(lockedImage, type == ItemSlotType::Locked);
    Show(comingSoonText, type == ItemSlotType::ComingSoon);
    Show(_unlockConditionLocal, false);
    // The mark is optional on a card. It belongs to the amount, so it goes when the picture is
    // hidden or no amount is written.
    if (_fragmentsMark)
        _fragmentsMark->SetActive(_givesFragments && type != ItemSlotType::Locked && type != ItemSlotType::ComingSoon &&
                                  !descriptionText->Text.empty());
    if (type == ItemSlotType::Available)
        return AvailableUpdate(_itemController);

    // Whatever is left cannot be bought, so the button is switched off, the price, free label and
    // timer go, and the collected mark stays for a bought slot alone.
    button->SetInteractable(false);
    Show(freeText, false);
    Show(timerText, false);
    costGO->SetActive(false);
    collectedGO->SetActive(type == ItemSlotType::Bought);
    if (type == ItemSlotType::Locked)
        ShowLocked();
}

// Ads and timed free slots are paid from an allowance, so at 0, or with no such item, the card
// waits: the button is off and the timer and the collected mark show. At 1 the button works again.
// A coin price never waits, even with 0 coins; the tap stays possible and ShopPanel::PurchaseItem
// deals with the shortage.
void ShopProductItem::AvailableUpdate(const ShopSlot& /*itemController*/)
{
    const auto allowance = UICurrencyUtils::GetCurrencyValue(Login::RequireUser(), _currencyGuid);
    const bool timed = _costTime == ItemCostType::Ads || _costTime == ItemCostType::FreeTimer;
    const bool waiting = timed && (!allowance || allowance->Quantity() == 0);

    button->SetInteractable(!waiting);
    costGO->SetActive(!waiting && !_isFree);
    Show(freeText, !waiting && _isFree);
    Show(timerText, waiting);
    collectedGO->SetActive(waiting);
    if (waiting)
        timerText->Text = TimeSpanExtensions::TimerVisualisation(allowance ? allowance->Timer() : Utility::TimeSpan(),
                                                                 20, *_timeShortCutData);
}

void ShopProductItem::ShowLocked()
{
    _unlockConditionLocal->Text =
        GetSlotConditionText(Utility::Require(_itemController->UnlockCondition, "A locked slot's condition"));
    Show(_unlockConditionLocal, !_unlockConditionLocal->Text.empty());
    backImage->Sprite = lockedBackSprite;
    descriptionText->Text.clear();
}

// A simple condition reads as its own name. A combined one lists the parts not yet met: with
// AllTrue over A, B and C, and B already met, the text is A, the local word for and, then C. A
// combined part is not opened up further; its own name is used.
std::string ShopProductItem::GetSlotConditionText(const ConditionPrototype& condition) const
{
    const auto* multi = dynamic_cast<const MultiConditionPrototype*>(&condition);
    if (!multi)
        return CLocalizeDB::GetLocalizedTextValueWithNoLocal(condition.EntityNameKey());

    // A kind of comparison that the game does not know joins the parts with nothing.
    std::string separator;
    switch (multi->BoolComprasion)
    {
    case BoolComprasion::AnyTrue:
    case BoolComprasion::AnyFalse: separator = " " + _orLocal.Value() + " "; break;
    case BoolComprasion::AllTrue:
    case BoolComprasion::AllFalse: separator = " " + _andLocal.Value() + " "; break;
    }
    // The separator goes between unmet parts, also beside one whose name reads as nothing.
    std::string text;
    bool first = true;
    for (const auto& part : multi->Conditions)
        if (part && !part->IsMet(Login::RequireUser()))
        {
            text += (first ? "" : separator) + CLocalizeDB::GetLocalizedTextValueWithNoLocal(part->EntityNameKey());
            first = false;
        }
    return text;
}

void ShopProductItem::OnClick()
{
    // Among the daily deals only a free one skips the dialog. One paid with an ad is not free by
    // this flag, so it asks first as well.
    if (!_isDaylyDeal || _isFree)
        return BaseProductItem::OnClick();
    const auto dialog = openddModalPanelRef->GetPanel<DailyDealsModalPanel>();
    dialog->SetPanel(_itemController, *_shopList);
    dialog->AddButtonHandlers(_handler);
}

void EnergieProductItem::InitCommonInternalItem(ShopProductList& productList, ShopSlot itemController,
                                                Lazy<Sprite> back, PriorityFilter)
{
    BaseProductItem::InitCommonInternalItem(productList, std::move(itemController), back);
    const ShopItemPrototype& prototype = *_itemController->Prototype;
    itemImage->Sprite = CurrencyIcon(Utility::Require(Database::DBConfig().StaminaCurrency, "The stamina currency"));
    title->Text = NameOrKey(prototype.EntityNameKey());
    amount->Text = Utility::Format("X{0}", RewardAmount(prototype));

    const CurrencyCost cost = prototype.SelectCost(0);
    _currencyGuid = cost.Currency ? cost.Currency->Guid : std::string();
    priceText->Text = _isAds ? watchLocal.Value() : std::to_string(cost.Amount);
    priceImage->Sprite = cost.Currency ? CurrencyIcon(*cost.Currency) : nullptr;
    _isNeedUpdate = true;
    if (_isAds)
        Owner().SetSiblingIndex(0);
}

void EnergieProductItem::Update()
{
    if (_isNeedUpdate)
        _isAds ? UpdateAdsState() : CheckStaminaValue();
}

// Once offered it stays, even as stamina rises, until the ad views run out.
void EnergieProductItem::UpdateAdsState()
{
    if (!Login::User)
        return;
    const bool haveViews = UICurrencyUtils::Balance(_currencyGuid) > 0;
    const bool low = UICurrencyUtils::Balance(Database::DBConfig().StaminaGuid()) < StaminaForAdRefillBelow;
    // The flag moves when both tests agree. With 2 views, stamina 5 sets it; at 8 they disagree
    // and it stays set; with 0 views at 8 it is cleared. Stamina of exactly 6 does not count as
    // low.
    if (low == haveViews)
        _isEnergyRefullAvailble = low;
    // The views are tested again because with low stamina and none left the flag keeps its old
    // value.
    bodyGO->SetActive(haveViews && _isEnergyRefullAvailble);
}

void EnergieProductItem::CheckStaminaValue()
{
    if (const auto stamina = UICurrencyUtils::Stamina())
        bodyGO->SetActive(stamina->Quantity() < stamina->MaxValue());
    else
        Show(button, false);
}

void BigShopItem::InitItemsStamina(ShopProductList& productList, const std::vector<ShopSlot>& itemControllerList,
                                   const PurchaseHandler& handler)
{
    if (itemControllerList.empty())
        return;
    // Cards are hidden first and shown one by one as they are filled, so one whose slot is gone or
    // invisible stays hidden.
    SwitchAllItems(false);

    for (std::size_t i = 0; i < itemControllerList.size(); ++i)
    {
        if (!IsShown(*itemControllerList[i]))
            continue;
        if (i >= shopItemList.size())
        {
            CreateItemStamina(productList, itemControllerList[i], handler);
            continue;
        }
        // A reused card keeps the handler it was created with; the one passed in reaches new cards
        // alone.
        shopItemList[i]->InitCommonInternalItem(productList, itemControllerList[i], nullptr);
        shopItemList[i]->SwitchActive(true);
    }
}

EnergieProductItem& BigShopItem::CreateItemStamina(ShopProductList& productList, ShopSlot itemController,
                                                   const PurchaseHandler& handler)
{
    _progressBar->Init();
    // The reference is to the card and not to the vector's element, so it stays good when the
    // vector grows.
    EnergieProductItem& card = *shopItemList.emplace_back(_energieProductTemplate.Instantiate(_contentParent.Get()));
    card.AddButtonHandler(handler);
    card.InitCommonInternalItem(productList, std::move(itemController), nullptr);
    card.SwitchActive(true);
    return card;
}

void BigShopItem::SwitchAllItems(bool isActive)
{
    for (const auto& card : shopItemList)
        card->SwitchActive(isActive);
}

void BigShopItem::CheckStaminaValue()
{
    const auto stamina = UICurrencyUtils::Stamina();
    _progressBar->SetProgressValue(stamina ? stamina->Quantity() : 0, stamina ? stamina->MaxValue() : 0);
}
}
