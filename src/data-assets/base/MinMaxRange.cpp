#include "data-assets/base/MinMaxRange.h"

#include "utility/json/Fields.h"
#include "utility/text/Format.h"

namespace Utility::SceneKit
{
DESCRIBE(MinMaxRange)
{
    FIELDS(Min, Max);
}

void MinMaxRange::SetCenter(float center)
{
    const float shift = center - Center();
    Min += shift;
    Max += shift;
}

void MinMaxRange::SetSize(float size)
{
    const float growth = (size - Size()) * 0.5f;
    Min -= growth;
    Max += growth;
}

bool MinMaxRange::Overlaps(MinMaxRange range) const
{
    // Only an end of the other range that falls within this one counts: a range that reaches past this one on both
    // sides does not overlap it.
    return InsideInclusive(range.Min) || InsideExclusive(range.Max);
}

std::string MinMaxRange::ToString() const
{
    return Format("Min:{0} Max:{1}", Min, Max);
}
}
