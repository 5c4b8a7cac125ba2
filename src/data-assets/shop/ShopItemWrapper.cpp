/*
 * Turns an item for sale into its prototype, together with its reward and its list of alternative
 * prices. The prices have a record of their own, which the cost wrapper keeps and the prototype
 * shares. Slots refer to a price by its place in that list, and SelectedCost looks it up.
 */
#include "data-assets/shop/ShopItemWrapper.h"

#include "data-assets/items/CurrencyWrappers.h"
#include "data-assets/rewards/RewardConfigWrapper.h"
#include "data-assets/visuals/ShopItemVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(ShopItemWrapper::CurrencyCostWrapper)
{
    FIELDS(Currency, Amount);
}

GameEngine::CurrencyCost ShopItemWrapper::CurrencyCostWrapper::Unwrap() const
{
    return {Utility::UnwrapSafe(Currency), Amount};
}

DESCRIBE(ShopItemWrapper::ShopItemCostWrapper)
{
    FIELD(CurrencyCosts);
}

ShopItemWrapper::CurrencyCostWrapper ShopItemWrapper::ShopItemCostWrapper::SelectedCost(int index) const
{
    // With two prices, index 1 gives the second, while 2 and -1 give a default cost, for which
    // IsEmpty is true and Amount is 0.
    return index >= 0 && index < std::ssize(CurrencyCosts) ? CurrencyCosts[index] : CurrencyCostWrapper();
}

std::shared_ptr<GameEngine::ShopItemCost> ShopItemWrapper::ShopItemCostWrapper::GetConfig()
{
    if (!_config)
        _config = std::make_shared<GameEngine::ShopItemCost>();
    // The record is refilled in place, so those who already hold the pointer see the new prices.
    Utility::Unwrap(CurrencyCosts, _config->CurrencyCosts);
    return _config;
}

DESCRIBE(ShopItemWrapper)
{
    BASE(DatabaseObjectWrapper);
    FIELDS(ShopItemType, SortOrder, VisualId, RewardConfig, Cost);
}

void ShopItemWrapper::Fill(Config& config)
{
    SetPrototypeData(config);
    config.ShopItemType = ShopItemType;
    config.VisualId = GetIdSafe(VisualId);
    config.RewardConfig = Utility::UnwrapSafe(RewardConfig);
    config.Cost = Cost.GetConfig();
    config.SortOrder = SortOrder;
}
}
