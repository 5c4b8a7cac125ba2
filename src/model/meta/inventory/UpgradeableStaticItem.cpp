/*
 * Stores the level of an owned item and compares or displays it.
 */
#include "model/meta/inventory/UpgradeableStaticItem.h"

#include "utility/json/Fields.h"
#include "utility/Saturating.h"

namespace GameEngine
{
DESCRIBE(UpgradeableStaticItem)
{
    BASE(StaticItem);
    FIELD(Level);
}

bool UpgradeableStaticItem::IsMaxLevel() const
{
    // A stored level above the highest also counts as highest.
    return Level >= RequirePrototype<UpgradeableItemPrototype>().MaxLevel();
}

int UpgradeableStaticItem::DisplayLevelFrom(int baseLevel) const
{
    // Starting from 1.0 makes the sum a double, which cannot overflow as int would.
    return Utility::Saturating::ToInt(1.0 + Level + baseLevel);
}
}
