/*
 * Describes the fields that upgradeable prototypes share and finds the currency of their
 * fragments.
 */
#include "model/meta/inventory/UpgradeableItemPrototype.h"

#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(UpgradeableItemPrototype)
{
    BASE(Prototype);
    FIELDS(FragmentsGuid, IsEmbeded);
}

std::shared_ptr<CurrencyPrototype> UpgradeableItemPrototype::GetFragmentsPrototype() const
{
    // A missing or empty guid gives null without asking the database.
    return IsFragmentsUsed() ? Database::Get<CurrencyPrototype>(FragmentsGuid) : nullptr;
}
}
