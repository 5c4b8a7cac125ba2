/*
 * Lists the fields through which flag tests are described for JSON.
 */
#include "model/battle/scripting/FlagComprasion.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(FlagComprasion)
{
    FIELDS(Type, Parameter);
}

DESCRIBE(FlagComprasionHodler)
{
    FIELDS(FlagName, FlagComprasion);
}
}
