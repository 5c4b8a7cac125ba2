/*
 * Declares the item for sale and the two value types that make up its price. A cost is a list of
 * currency and amount pairs, of which a buyer pays one, picked by an index kept outside the item.
 * Shop groups read the list to check their index, and the ads group uses the cost type by itself
 * as a template.
 */
#pragma once

#include "data-assets/database/DatabaseObjectWrapper.h"
#include "model/meta/shop/ShopItemPrototype.h"

namespace Game
{
class CurrencyPrototypeWrapperBase;
class RewardConfigWrapper;
class ShopItemVisualIdWrapperBase;

// Something for sale: a reward and its prices.
class ShopItemWrapper : public PlainDatabaseAsset<GameEngine::ShopItemPrototype>
{
public:
    DESCRIBED(ShopItemWrapper);

    struct CurrencyCostWrapper
    {
        DESCRIBED(CurrencyCostWrapper);

        Engine::AssetRef<CurrencyPrototypeWrapperBase> Currency;
        int Amount = 0;

        // Looks at the currency alone: an amount without a currency is still empty, and a currency
        // with amount 0 is not.
        bool IsEmpty() const { return !Currency; }
        GameEngine::CurrencyCost Unwrap() const;
        GameEngine::CurrencyCost GetConfig() const { return Unwrap(); }
    };

    // Alternative prices, written [[currency, amount], ...].
    struct ShopItemCostWrapper
    {
        DESCRIBED(ShopItemCostWrapper);

        // The order matters, as slots name a price by its position; putting a new one in front
        // shifts what they charge.
        std::vector<CurrencyCostWrapper> CurrencyCosts;

        // Empty for an index outside the list.
        CurrencyCostWrapper SelectedCost(int index) const;
        // Refills its one record.
        std::shared_ptr<GameEngine::ShopItemCost> GetConfig();
        std::shared_ptr<GameEngine::ShopItemCost> Unwrap() { return GetConfig(); }

    private:
        // Made on the first GetConfig. Copying the wrapper after that copies the pointer, so both
        // would refill the same record.
        std::shared_ptr<GameEngine::ShopItemCost> _config;
    };

    GameEngine::ShopItemType ShopItemType = GameEngine::ShopItemType::Normal;
    int SortOrder = 0;
    Engine::AssetRef<ShopItemVisualIdWrapperBase> VisualId;
    Engine::AssetRef<RewardConfigWrapper> RewardConfig;
    ShopItemCostWrapper Cost;

private:
    void Fill(Config& config) override;
};
}
