/*
 * Lists the fields by which both operation structs are described for JSON.
 */
#include "model/battle/scripting/FlagOperation.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(FlagOperation)
{
    FIELDS(Dynamic, Type, Parameter);
}

DESCRIBE(FlagOperationHolder)
{
    FIELDS(FlagName, FlagOperation);
}
}
