#pragma once

#include "model/meta/inventory/CurrencyCost.h"

#include <vector>

namespace GameEngine
{
class User;

// The alternative prices of one thing; the buyer names one by its index. With none, the thing is free.
struct ShopItemCost
{
    DESCRIBED(ShopItemCost);

    std::vector<CurrencyCost> CurrencyCosts;

    CurrencyCost Main() const { return SelectCost(0); }
    // An index outside a list that is not empty throws.
    CurrencyCost SelectCost(int index) const;
};

inline namespace ShopExtensions
{
// A null cost is free, and so is one without prices. An index outside a list of prices is never affordable.
bool HaveEnoughCurrency(const User& user, const std::shared_ptr<ShopItemCost>& cost, int selectedCostIndex);
bool HaveEnoughCurrency(const User& user, const CurrencyCost& currencyCost);
}
}
