/*
 * Fills and shows a panel about a resource that the player is short of. SetPanel picks the
 * currency's icon, texts and shop group by resource type and keeps the group's key; Refill later
 * uses that key to filter the shop before going there, while Return just closes the panel. Both
 * buttons are wired up in FirstFrame.
 */
#include "screens/shop/NoResourcePanel.h"

#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/StaminaCurrencyPrototype.h"
#include "screens/shop/CommonTexts.h"
#include "screens/shop/store/ShopPanel.h"
#include "ui/navigation/NavigationManager.h"
#include "ui/text/StringExtensions.h"

namespace Game
{
using namespace Engine;

DESCRIBE(NoResourcePanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _shopPanelref, _needColor, _defaultColor, _resourceImage, _descriptionImage, _count, _title,
           _description, _hint, _cancelButton, _refilButton, _canvasGroup, _staminaGroup, _coinGroup, _crystalGroup,
           _currencyLocalData);
}

void NoResourcePanel::FirstFrame()
{
    // Hides the panel at once, without a fade, so that it stays out of sight until SetPanel shows
    // it.
    SetVisible(false, {}, true);
    _cancelButton->Clicked.Subscribe(this, &NoResourcePanel::Return);
    _refilButton->Clicked.Subscribe(this, &NoResourcePanel::Refill);
}

Task<> NoResourcePanel::SetVisible(bool visible, Callback callback, bool instant)
{
    return CanvasGroupeFade(_canvasGroup, visible, std::move(callback), instant);
}

void NoResourcePanel::SetPanel(EProductType resourceType, int count)
{
    // A currency without a visual gets an empty sprite, which replaces the icon of the previous
    // call.
    const auto icon = [](GameEngine::VisualId visualId) -> Lazy<Sprite> {
        const auto* visual = VisualIdExtensions::Get<CurrencyVisualIdWrapper>(visualId);
        return visual ? visual->Sprite : nullptr;
    };
    // Sets all that depends on the currency in one go, so that no case leaves a text or the shop
    // key over from an earlier call.
    const auto show = [&](const ShopGroupVisualIdWrapper& group, const GameEngine::CurrencyPrototype* currency,
                          const LocalizedText& title, const LocalizedText& description) {
        _resourceType = group.EntityNameKey;
        _title->Text = title.Value();
        _description->Text = description.Value();
        _resourceImage->Sprite = icon(Utility::Require(currency, "The missing currency").VisualId);
    };
    const GameEngine::DBConfig& config = GameEngine::Database::DBConfig();
    const CommonCurrenciesLocalData& texts = *_currencyLocalData;

    switch (resourceType)
    {
    case EProductType::COINS:
        show(*_coinGroup, config.CoinsCurrency.get(), texts.NotEnoughCoins, texts.NotEnoughCoinsDescr);
        break;
    case EProductType::CRYSTALS:
        show(*_crystalGroup, config.CrystalsCurrency.get(), texts.NotEnoughCrystals, texts.NotEnoughCrystalsDescr);
        break;
    case EProductType::ENERGY:
        show(*_staminaGroup, config.StaminaCurrency.get(), texts.NotEnoughEnergie, texts.NotEnoughEnergieDescr);
        break;
    default:
        // UNKNOWN, ADS and DAILYDEAL end up here, and their count is shown as 0.
        _resourceType = _title->Text = _description->Text = "UNKNOWN";
        _resourceImage->Sprite = icon(GameEngine::VisualId(0));
        count = 0;
    }

    const bool isEnergy = resourceType == EProductType::ENERGY;
    _count->Color = _defaultColor;
    // Only the number takes _needColor: an energy cost of 5 reads "5/20" with the "/20" in the
    // default colour, while 300 coins read "300".
    _count->Text = StringExtensions::GetHtmlColor(std::to_string(count), _needColor) + (isEnergy ? "/20" : "");
    _hint->Owner().SetActive(!isEnergy);
    // Copies the icon chosen above, so it has to come after the switch.
    _descriptionImage->Sprite = _resourceImage->Sprite;
    SetVisible(true);
}

void NoResourcePanel::Refill()
{
    // The shop is filtered before it is navigated to, so that it comes up on the right group.
    _shopPanelref->GetPanel<ShopPanel>()->FilterShopList(_resourceType);
    // The navigation is told to skip hiding the previous panel; this one hides itself on the next
    // line.
    Navigator().Navigate(this, _shopPanelref, {.PrevHide = ExecutionType::NotExecute});
    SetVisible(false);
}

void NoResourcePanel::Return()
{
    // Drops the link to the panel before, so that closing does not lead back through it.
    PreviousPanelRef = nullptr;
    SetVisible(false);
}
}
