/*
 * Fills the three currency indicators, keeps stamina and its timer current, and turns taps into
 * navigation to the shop. Coins and crystals are reread only in ShowUpdate, while Update also
 * rereads stamina at intervals. The two paths share counter: ShowUpdate sets it to 0, so the next
 * active frame refreshes stamina at once. SetVisible sets _isActive, which gates both the refresh
 * and the taps.
 */
#include "screens/hud/TopBar.h"

#include "engine/assets/ContentFields.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "screens/shop/store/ShopPanel.h"
#include "screens/UICurrencyUtils.h"
#include "ui/controls/CostCustomButton.h"
#include "ui/navigation/NavigationManager.h"
#include "ui/text/TimeSpanExtensions.h"

namespace Game
{
using namespace Engine;

namespace
{
constexpr float RefreshPeriod = 0.5f;
constexpr float TimerDigitWidth = 23;
}

DESCRIBE(HudIndicator)
{
    BASE(Component);
    FIELDS(_image, _text, _button, _auxButton);
}

DESCRIBE(TopBar)
{
    BASE(BasePanel);
    FIELDS(_ref, _shopPanelRef, _coinIndicator, _crystalIIdicator, _staminaIdicator, _staminaTimerGO, _staminaTimer,
           _timeShortCutData);
}

void HudIndicator::AddButtonHandler(const std::function<void()>& handler)
{
    _button->Clicked.Subscribe(handler);
    _auxButton->Clicked.Subscribe(handler);
}

void HudIndicator::Init(Lazy<Sprite> icon, int quantity)
{
    _image->Sprite = icon;
    SetData(quantity);
}

void HudIndicator::SetData(int quantity)
{
    _text->Text = std::to_string(quantity);
}

void HudIndicator::SwitchButtonActive(bool isActive)
{
    _button->SetInteractable(isActive);
    _auxButton->SetInteractable(isActive);
}

void TopBar::FirstFrame()
{
    // A bar on its way out still passes under the finger, over a screen that is about to take the shop's place. A tap
    // there would open the shop over the battle that is starting, and leave the bar over its pause button afterwards.
    const auto opener = [this](const std::string& filter) {
        // The reference binds to the bar's own filter string, not to a copy, so a key written
        // after this point is the one a tap uses.
        return [this, &filter] {
            if (_isActive)
                ShowShop(filter);
        };
    };
    _staminaIdicator->AddButtonHandler(opener(StaminaFilter));
    _coinIndicator->AddButtonHandler(opener(CoinFilter));
    _crystalIIdicator->AddButtonHandler(opener(CrystalFilter));
}

void TopBar::Teardown()
{
    Tween::StopAll(&Owner());
}

Task<> TopBar::SetVisible(bool visible, Callback, bool instant)
{
    // Set before the slide starts, so taps and refreshes stop as soon as hiding begins.
    _isActive = visible;
    return TransformSlide(Owner(), visible, {}, instant);
}

void TopBar::ShowUpdate()
{
    counter = 0;
    // The exchange runs once per ShowUpdate, in the capture, so all three indicators get the same
    // treatment: icon and number on the first call, number alone afterwards.
    const auto show = [build = !std::exchange(_isInitial, true)](HudIndicator& indicator, const auto& currency) {
        const int quantity = UICurrencyUtils::Balance(Utility::Require(currency, "A currency of the top bar").Guid);
        if (build)
            indicator.Init(CurrencyIcon(*currency), quantity);
        else
            indicator.SetData(quantity);
    };
    const GameEngine::DBConfig& config = GameEngine::Database::DBConfig();
    show(*_coinIndicator, config.CoinsCurrency);
    show(*_crystalIIdicator, config.CrystalsCurrency);
    show(*_staminaIdicator, config.StaminaCurrency);
}

void TopBar::Update()
{
    if (!_isActive)
        return;
    // With frames of 0.2 s, a refresh is followed by checks at 0.2 and 0.4, and the one at 0.6
    // refreshes again.
    if (counter == 0 || counter > RefreshPeriod)
    {
        RefreshStamina();
        counter = 0;
    }
    counter += Time::RealDelta();
}

void TopBar::RefreshStamina()
{
    const auto stamina = UICurrencyUtils::Stamina();
    const auto info = stamina ? std::optional(stamina->GetInfo()) : std::nullopt;
    // At 5 of 5 points this is false: the timer hides and the stamina buttons stop taking taps.
    // The same happens without stamina info, and the old number then stays.
    const bool regenerating = info && info->Value() < info->MaxValue;

    _staminaIdicator->SwitchButtonActive(regenerating);
    _staminaTimerGO->SetActive(regenerating);
    if (info)
        _staminaIdicator->SetData(info->Value());
    if (regenerating)
        _staminaTimer->Text =
            TimeSpanExtensions::TimerVisualisation(info->NextPointIn(), TimerDigitWidth, *_timeShortCutData);
}

Task<> TopBar::ShowShop(std::string filter)
{
    // The filter is applied before navigating, so the shop's list is already chosen when the panel
    // opens.
    _shopPanelRef->GetPanel<ShopPanel>()->FilterShopList(filter);
    co_await Navigator().Navigate<ShopPanel>(this, _shopPanelRef, {.PrevHide = ExecutionType::NotExecute});
}
}
