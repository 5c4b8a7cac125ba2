/*
 * Selects one of several alternative prices and tells whether a user can pay it. Both go through
 * the same index test, so a bad index that makes SelectCost throw is simply unaffordable to
 * HaveEnoughCurrency.
 */
#include "model/meta/shop/ShopItemCost.h"

#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/profile/User.h"
#include "utility/GameEngineException.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
namespace
{
bool CanSelect(const ShopItemCost& cost, int index)
{
    // Without prices every index is accepted, as none is used. With two prices, 0 and 1 pass,
    // while -1 and 2 fail.
    return cost.CurrencyCosts.empty() || (index >= 0 && index < std::ssize(cost.CurrencyCosts));
}
}

DESCRIBE(ShopItemCost)
{
    FIELD(CurrencyCosts);
}

CurrencyCost ShopItemCost::SelectCost(int index) const
{
    if (!CanSelect(*this, index))
        throw GameEngineException("Index out of range");
    return CurrencyCosts.empty() ? CurrencyCost() : CurrencyCosts[index];
}

bool ShopExtensions::HaveEnoughCurrency(const User& user, const std::shared_ptr<ShopItemCost>& cost,
                                        int selectedCostIndex)
{
    if (!cost)
        return true;
    // CanSelect must come first, because it keeps SelectCost from throwing.
    return CanSelect(*cost, selectedCostIndex) && HaveEnoughCurrency(user, cost->SelectCost(selectedCostIndex));
}

bool ShopExtensions::HaveEnoughCurrency(const User& user, const CurrencyCost& currencyCost)
{
    // An empty cost has to be accepted before its Currency is read.
    return currencyCost.IsEmpty() ||
           user.Inventory.CanConsumeCurrency(currencyCost.Currency->Guid, currencyCost.Amount);
}
}
