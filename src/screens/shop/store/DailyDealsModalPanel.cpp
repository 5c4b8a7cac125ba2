/*
 * Shows one daily deal in a dialog with its picture, amount and price, and passes a press of the
 * buy button to a purchase handler. SetPanel stores the slot and its shelf, fills the widgets and
 * opens the dialog. Once a deal is stored, Update compares it with the shelf and closes the dialog
 * when it is no longer sold.
 */
#include "screens/shop/store/DailyDealsModalPanel.h"

#include "app/session/Login.h"
#include "data-assets/visuals/ShopItemVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RewardConfig.h"
#include "model/meta/shop/ShopItemPrototype.h"
#include "screens/shop/CommonTexts.h"
#include "screens/shop/store/ProductItems.h"
#include "screens/shop/store/ShopProductList.h"
#include "ui/controls/CostCustomButton.h"

namespace Game
{
using Utility::Require;

DESCRIBE(DailyDealsModalPanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _descriptionImage, _title, _description, _closeButton, _openNowButton, _canvasGroup, _fragmentsMark);
}

void DailyDealsModalPanel::FirstFrame()
{
    _closeButton->Clicked.Subscribe(this, &DailyDealsModalPanel::Return);
    SetVisible(false, {}, true);
}

// When the day's deals run out, or the next day's replace them, under the open dialog, its button would ask for what is
// sold no more.
void DailyDealsModalPanel::Update()
{
    if (_itemController && _shopList && !IsOnSale())
        Return();
}

bool DailyDealsModalPanel::IsOnSale() const
{
    // A shelf with a period sells nothing between its periods; one without sells until its slot is taken.
    if (_shopList->IsExpirable() && !_shopList->IsExpiring())
        return false;
    const int index = _itemController->ShopBuyArgs.SlotIndex;
    // The slot index alone is not enough, as another deal may take the same slot: if slot 2 held
    // one item when the dialog opened and holds another now, the Guid differs and the deal counts
    // as gone. A slot without a Prototype counts as gone too.
    for (const ShopSlot& slot : _shopList->GetFilteredItemController())
        if (slot->ShopBuyArgs.SlotIndex == index)
            return slot->Prototype && slot->Prototype->Guid == _itemController->Prototype->Guid &&
                   slot->SlotType() == GameEngine::ItemSlotType::Available;
    return false;
}

// The object is made active before the fade in; on the way out it is switched off only after the
// fade has ended and the callback has run.
Engine::Task<> DailyDealsModalPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    if (visible)
    {
        Owner().SetActive(true);
        return CanvasGroupeFade(_canvasGroup, true, std::move(callback), instant);
    }
    return CanvasGroupeFade(
        _canvasGroup, false,
        [this, callback = std::move(callback)] {
            if (callback)
                callback();
            Owner().SetActive(false);
        },
        instant);
}

void DailyDealsModalPanel::SetPanel(ShopSlot itemController, ShopProductList& shopList)
{
    // The parameter is given up here, so the lines below read the slot through the field.
    _itemController = std::move(itemController);
    _shopList = shopList;

    const GameEngine::ShopItemPrototype& deal = *_itemController->Prototype;
    const auto look =
        Require(VisualIdExtensions::Get<ShopItemVisualIdWrapperBase>(deal.VisualId), "A deal's visual").GetData(deal);
    _title->Text = NameOrKey(look.EntityNameKey);
    _descriptionImage->Sprite = look.Sprite;
    _description->Text = "x" + std::to_string(Require(deal.RewardConfig, "A deal's reward").Amount);
    if (_fragmentsMark)
        _fragmentsMark->SetActive(GivesFragments(deal));

    const GameEngine::CurrencyCost cost = _itemController->SelectedCost();
    _openNowButton->Set(cost.Amount, CurrencyIcon(Require(cost.Currency, "A deal's currency")));
    _openNowButton->SwitchColor(Login::RequireUser().Inventory.CanConsumeCurrency(cost.Currency->Guid, cost.Amount));
    SetVisible(true, {}, true);
}

// The old handler is removed first, so that a repeated call replaces it instead of adding a second
// purchase to one press. The slot and the shelf are read at the press, so one registration also
// serves deals that SetPanel stores later.
void DailyDealsModalPanel::AddButtonHandlers(PurchaseHandler openNowHandler)
{
    _openNowButton->RemoveHandler();
    _openNowButton->AddHandler([this, openNowHandler] {
        openNowHandler(_itemController, *_shopList, false, Engine::Vector3(0));
        SetVisible(false, {}, true);
    });
}

void DailyDealsModalPanel::Return()
{
    PreviousPanelRef = nullptr;
    SetVisible(false, {}, true);
}
}
