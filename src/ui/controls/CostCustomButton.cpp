/*
 * Shows a price on a button and colours it by whether it can be paid. For an upgrade, the result
 * of the upgrade check decides in one pass whether the button shows, what it costs, which colour
 * the price has and whether the price part is visible. The currency icon is chosen once, at the
 * first such result.
 */
#include "ui/controls/CostCustomButton.h"

#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/UpgradeExtensions.h"

namespace Game
{
using namespace Engine;

DESCRIBE(CostCustomButton)
{
    BASE(Component);
    FIELDS(_defaultColor, _notResourceColor, _costObject, _button, _resourceImage, _costText);
}

DESCRIBE(CostLabel)
{
    BASE(Component);
    FIELDS(cost, currencyImage);
}

Lazy<Sprite> CurrencyIcon(const GameEngine::CurrencyPrototype& currency)
{
    const auto* visual = VisualIdExtensions::Get<CurrencyVisualIdWrapper>(currency.VisualId);
    return visual ? visual->Sprite : nullptr;
}

void CostCustomButton::AddHandler(std::function<void()> handler)
{
    _button->Clicked.Subscribe(std::move(handler));
}

void CostCustomButton::RemoveHandler()
{
    _button->Clicked.Clear();
}

void CostCustomButton::Set(int cost, Lazy<Sprite> sprite)
{
    if (sprite)
        _resourceImage->Sprite = sprite;
    _costText->Text = std::to_string(cost);
}

void CostCustomButton::SwitchColor(bool isHaveResource)
{
    _costText->Color = isHaveResource ? _defaultColor : _notResourceColor;
}

void CostCustomButton::SwitchActive(const GameEngine::CanUpgradeResult& canUpgradeResult)
{
    const auto& [fragments, coins] = canUpgradeResult.Currencies;
    const auto& [fragmentsCost, coinsCost] = canUpgradeResult.UpgradeCost;
    // Coins only affect the colour: with 12 of 10 fragments and 50 of 200 coins the button shows,
    // its price in _notResourceColor.
    const bool shown = canUpgradeResult.CanUpgrade || (fragments && fragments->Quantity() >= fragmentsCost);
    if (shown)
    {
        Set(canUpgradeResult);
        SwitchColor(coins && coins->Quantity() >= coinsCost);
    }
    SwitchActive(shown);
    // A price of 0 coins hides the price part, unless the result has no coins entry.
    SwitchActiveCostObject(!coins || coinsCost >= 1);
}

void CostCustomButton::Set(const GameEngine::CanUpgradeResult& canUpgradeResult)
{
    // Later results change only the number, since the icon is kept from the first call. Without a
    // coins entry the currency comes from the database config.
    if (!std::exchange(_isInit, true))
    {
        const auto& coins = canUpgradeResult.Currencies.Coins;
        const auto currency = coins ? coins->Prototype() : GameEngine::Database::DBConfig().CoinsCurrency;
        _resourceImage->Sprite = CurrencyIcon(Utility::Require(currency, "The coins currency"));
    }
    Set(canUpgradeResult.UpgradeCost.CoinsCost);
}
}
