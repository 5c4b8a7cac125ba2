/*
 * Describes the two parts of a price as fields.
 */
#include "model/meta/inventory/UpgradeCost.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(UpgradeCost)
{
    FIELDS(FragmentsCost, CoinsCost);
}
}
