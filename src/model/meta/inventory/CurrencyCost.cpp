/*
 * Lists the currency and the amount as a cost's stored fields.
 */
#include "model/meta/inventory/CurrencyCost.h"

#include "model/meta/inventory/CurrencyPrototype.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(CurrencyCost)
{
    FIELDS(Currency, Amount);
}
}
