/*
 * Answers currency questions from the logged-in user's inventory and prepares costs for display.
 * Without a user, balances are zero, stamina is null and nothing is affordable.
 */
#include "screens/UICurrencyUtils.h"

#include "app/session/Login.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/SupportPlaceStateInfo.h"
#include "ui/controls/CostCustomButton.h"

namespace Game::UICurrencyUtils
{
using namespace GameEngine;

std::shared_ptr<CurrencyItem> GetCurrencyValue(const User& user, const std::optional<std::string>& currencyUID)
{
    return user.Inventory.GetValue<CurrencyItem>(currencyUID.value_or(""));
}

int Balance(const std::optional<std::string>& currencyUID)
{
    // A missing user and a currency that is not in the inventory both end as 0, so callers cannot
    // tell them apart.
    const auto item = Login::User ? GetCurrencyValue(*Login::User, currencyUID) : nullptr;
    return item ? item->Quantity() : 0;
}

std::shared_ptr<StaminaCurrencyItem> Stamina()
{
    return Login::User ? Login::User->Inventory.Stamina() : nullptr;
}

CostData CrystalsCost(int crystals)
{
    const DBConfig& config = Database::DBConfig();
    // The user is tested first, so without one the price and icon are still filled in.
    // Affordability is worked out now and does not follow later changes of the balance.
    return {Login::User && Login::User->Inventory.CanConsumeCurrency(config.CrystalsGuid(), crystals), crystals,
            CurrencyIcon(*config.CrystalsCurrency)};
}

CostData GetCostdata(const SupportPlaceStateInfo& info)
{
    return CrystalsCost(info.CurrentOpenCrystalsCost);
}
}
