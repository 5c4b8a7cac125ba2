/*
 * Lists the fields through which content sets one damage record.
 */
#include "data-assets/items/DamageConfigWrapper.h"

#include "utility/json/Fields.h"

namespace Game
{
DESCRIBE(DamageConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(InitialDamage, ShakingRange, ReactionDelay);
}
}
