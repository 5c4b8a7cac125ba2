/*
 * Refreshes both corner buttons on every update from the signed-in user, and turns a tap on either
 * into a navigation. The update leaves its findings in two flags. One tells the wheel's tap
 * handler whether to open the wheel or to show a popup; the other carries the refill's offer over
 * from one update to the next. SetUpCorners subscribes the handlers, so no tap has an effect
 * before it has run.
 */
#include "screens/map/MapPanel.h"

#include "app/session/Login.h"
#include "data-assets/conditions/ConditionPrototypeWrapper.h"
#include "data-assets/items/CurrencyWrappers.h"
#include "data-assets/shop/ShopItemWrapper.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Label.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/shop/ShopItemCost.h"
#include "screens/map/InteractMapCorner.h"
#include "screens/shop/store/ShopPanel.h"
#include "screens/UICurrencyUtils.h"
#include "ui/animation/SimplePopup.h"
#include "ui/localization/CLocalizeDB.h"
#include "ui/navigation/NavigationManager.h"
#include "ui/text/TimeSpanExtensions.h"

// The two buttons in the corners of the map: the wheel of fortune, and a refill for a player who is low on stamina.
namespace Game
{
using namespace GameEngine;

namespace
{
// The bound is inclusive: at 5 the offer can begin, and from 6 on it can only be carried over.
constexpr int StaminaForRefillAtMost = 5;
constexpr float TimerDigitWidth = 20;

const RandomRewardPlaceConfig& Wheel()
{
    return Utility::Require(Database::DBConfig().RandomRewardPlaceConfig, "The random reward place");
}

// A currency that the player has never held has no item.
int QuantityOf(const std::shared_ptr<CurrencyItem>& item)
{
    return item ? item->Quantity() : 0;
}
}

void MapPanel::SetUpCorners()
{
    _randomRewardCorner->Init();
    _randomRewardCorner->button->Clicked.Subscribe(this, &MapPanel::RandomRevardButtonHandler);
    _energyRefillCorner->button->Clicked.Subscribe(this, &MapPanel::EnergyRefillButtonHandler);
}

void MapPanel::SwitchRandomRewardCorner()
{
    // A wheel without an unlock condition counts as unlocked. The signed-in user is required here,
    // whereas Update tolerates having none.
    _randomRewardCorner->Owner().SetActive(IsUnsetOrMet(Wheel().UnlockCondition, Login::RequireUser()));
}

void MapPanel::Update()
{
    // Cleared before the first return, so that without a user, or without a valid wheel, a tap
    // leads to the popup.
    _isRandomRewardAvailable = false;
    if (!Login::User)
        return;
    UpdateEnergyRefillCorner(*Login::User);
    UpdateRandomRewardCorner(*Login::User);
}

// Starting and keeping the offer follow different rules. At 4 stamina, with one unit of the
// currency and the condition met, the button shows and the flag is set. At 8 stamina the flag
// keeps it shown, without asking the condition again. Once the currency reaches 0 the flag is
// cleared, and regaining currency at 8 stamina doesn't bring the button back: stamina must first
// fall to 5 or less.
void MapPanel::UpdateEnergyRefillCorner(const User& user)
{
    const auto currency = GetGuidSafe(_shopItemWrapper->Cost.SelectedCost(0).Currency);
    const bool canPay = QuantityOf(UICurrencyUtils::GetCurrencyValue(user, currency)) > 0;

    bool shown = false;
    if (QuantityOf(user.Inventory.Stamina()) <= StaminaForRefillAtMost)
    {
        shown = canPay && _adsUnlockCondition->GetConfig()->IsMet(user);
        // Only ever sets the flag: a condition that fails at low stamina hides the button but
        // doesn't forget an earlier offer.
        _isEnergyRefullAvailable |= shown;
    }
    else
    {
        _isEnergyRefullAvailable &= canPay;
        shown = _isEnergyRefullAvailable;
    }
    _energyRefillCorner->Owner().SetActive(shown);
}

void MapPanel::UpdateRandomRewardCorner(const User& user)
{
    const RandomRewardPlaceConfig& wheel = Wheel();
    // These early returns leave the corner's picture and timer as they were; only the flag says
    // that the wheel can't be opened.
    if (!user.RandomRewardPlaceSpan || !user.RandomRewardPlaceSpan->IsValid(wheel))
        return;
    if (!wheel.Cost || wheel.Cost->CurrencyCosts.empty())
        return;
    _isRandomRewardAvailable = true;

    const auto currency = wheel.Cost->Main().Currency;
    const auto spins = currency ? UICurrencyUtils::GetCurrencyValue(user, currency->Guid) : nullptr;
    // A full stock, such as 3 of 3, shows the wheel as ready whatever the cost check says. Without
    // an item this is false, and the cost check alone decides.
    const bool isFull = spins && spins->Quantity() >= spins->MaxValue();
    if (isFull || RandomRewardPlaceSpan::GetRandomRewardCost(user).IsPaidAvailable)
        return _randomRewardCorner->SetData(true, randomRewardReady);

    _randomRewardCorner->SetData(false, randomRewardTimer);
    // A player without the currency's item gets a zero time span.
    _randomRewardCorner->timer->Text = TimeSpanExtensions::TimerVisualisation(
        spins ? spins->Timer() : Utility::TimeSpan(), TimerDigitWidth, *_timeShortCutData);
}

Engine::Task<> MapPanel::OpenRefill()
{
    if (!co_await IsActiveOnceSettled())
        co_return;
    // The filter goes in before the navigation starts, so the shop already knows which group to
    // list when it comes up.
    _shopPanelRef->GetPanel<ShopPanel>()->FilterShopList(_energieGroup->EntityNameKey);
    co_await Navigator().Navigate(this, _shopPanelRef);
}

Engine::Task<> MapPanel::OpenRandomReward()
{
    if (co_await IsActiveOnceSettled())
        co_await Navigator().Navigate(this, _randomRewardPanel, {.PrevHide = ExecutionType::NotExecute});
}

void MapPanel::RandomRevardButtonHandler()
{
    if (_isRandomRewardAvailable)
        OpenRandomReward();
    else
        _randomRewardCorner->popUp->Show(CLocalizeDB::GetLocalizedTextValueWithNoLocal("UnavailableLocale"));
}
}
