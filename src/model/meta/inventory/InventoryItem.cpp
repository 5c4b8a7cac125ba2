/*
 * Describes an item's link to its prototype, written by the database converter, and takes the
 * item's key from there.
 */
#include "model/meta/inventory/InventoryItem.h"

#include "model/meta/database/DatabaseConverter.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(InventoryItem)
{
    BASE(ISubtypes);
    fields.Add("Prototype", &InventoryItem::_prototype, DatabaseConverter::Default());
}

const std::string& InventoryItem::Key() const
{
    return RequirePrototype<GameEngine::Prototype>().Guid;
}
}
