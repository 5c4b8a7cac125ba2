/*
 * Describes an item that adds no fields to InventoryItem.
 */
#include "model/meta/inventory/StaticItem.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(StaticItem)
{
    BASE(InventoryItem);
}
}
