/*
 * Describes a currency's stored settings and creates a plain balance for it.
 */
#include "model/meta/inventory/CurrencyPrototype.h"

#include "model/meta/inventory/CurrencyItem.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(CurrencyPrototype)
{
    BASE(Prototype);
    FIELDS(VisualId, IsFragments, FragmentsFor, CanDouble, CurrencyType);
}

std::shared_ptr<CurrencyItem> CurrencyPrototype::CreateItemInternal()
{
    // shared_from_this throws unless a shared_ptr already owns the prototype.
    return std::make_shared<CurrencyItem>(shared_from_this());
}
}
