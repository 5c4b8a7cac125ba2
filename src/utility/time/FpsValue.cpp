/*
 * Describes the value by its raw frame time alone.
 */
#include "utility/time/FpsValue.h"

#include "utility/json/Fields.h"

namespace Utility
{
DESCRIBE(FpsValue)
{
    FIELDS(FrameTimeRaw);
}
}
