/*
 * Adds no fields of its own to those of StaticItem.
 */
#include "model/meta/shop/ShopGroupState.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(ShopGroupState)
{
    BASE(StaticItem);
}
}
