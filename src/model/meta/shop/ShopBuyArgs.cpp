/*
 * Lists the fields that make up a purchase request in JSON.
 */
#include "model/meta/shop/ShopBuyArgs.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(ShopBuyArgs)
{
    FIELDS(GroupGuid, ItemGuid, SlotIndex, SelectedCostIndex);
}
}
