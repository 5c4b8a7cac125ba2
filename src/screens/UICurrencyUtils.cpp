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

CostData GetCostdata(const SupportPlaceStateInfo& info)
{
    const DBConfig& config = Database::DBConfig();
    const int cost = info.CurrentOpenCrystalsCost;
    return {.HaveCurrency = Login::RequireUser().Inventory.CanConsumeCurrency(config.CrystalsGuid(), cost),
            .Cost = cost,
            .Sprite = CurrencyIcon(*config.CrystalsCurrency)};
}
}
