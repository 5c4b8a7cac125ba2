#pragma once

#include "model/battle/core/Ids.h"
#include "model/meta/database/Prototype.h"
#include "model/meta/shop/ShopItemCost.h"
#include "utility/Enum.h"

namespace GameEngine
{
struct RewardConfig;

// Only Normal items, which are bought with the game's own currencies, are ever offered.
enum class ShopItemType
{
    Normal
};
ENUM_NAMES(ShopItemType, Normal)

// Something for sale: a reward and its prices.
class ShopItemPrototype : public Prototype
{
public:
    DESCRIBED(ShopItemPrototype);

    GameEngine::ShopItemType ShopItemType = GameEngine::ShopItemType::Normal;
    int SortOrder = 0;
    GameEngine::VisualId VisualId;
    std::shared_ptr<GameEngine::RewardConfig> RewardConfig;
    // Null is free.
    std::shared_ptr<ShopItemCost> Cost;

    GameEngine::VisualId GetDefaultVisualId() const { return VisualId; }
    CurrencyCost SelectCost(int index) const { return Cost ? Cost->SelectCost(index) : CurrencyCost(); }
};
}
