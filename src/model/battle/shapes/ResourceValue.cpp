/*
 * Describes the two fields for JSON and writes them as text, with two decimals at most.
 */
#include "model/battle/shapes/ResourceValue.h"

#include "utility/json/Fields.h"
#include "utility/text/Format.h"

namespace GameEngine
{
DESCRIBE(ResourceValue)
{
    FIELDS(ResourceId, Amount);
}

std::string ResourceValue::ToString() const
{
    return Utility::Format("ResourceId {0} ({1:0.##})", ResourceId, Amount);
}
}
