/*
 * Describes the stored fields of an item for sale.
 */
#include "model/meta/shop/ShopItemPrototype.h"

#include "model/meta/rewards/RewardConfig.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(ShopItemPrototype)
{
    BASE(Prototype);
    FIELDS(ShopItemType, SortOrder, VisualId, RewardConfig, Cost);
}
}
