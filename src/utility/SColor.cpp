/*
 * Lists the colour's channels as described fields and formats them as text.
 */
#include "utility/SColor.h"

#include "utility/json/Fields.h"
#include "utility/text/Format.h"

namespace Utility
{
DESCRIBE(SColor)
{
    FIELDS(r, g, b, a);
}

std::string SColor::ToString() const
{
    return Format("R={0} G={1} B={2} A= {3}", r, g, b, a);
}
}
