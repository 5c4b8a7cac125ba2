#pragma once

#include "utility/Enum.h"

#include <vector>

namespace Utility
{
// Every value of an enumeration, in the order of its ENUM_NAMES.
template <NamedEnum E>
std::vector<E> GetValues()
{
    std::vector<E> values;
    for (const EnumMember& member : EnumMembers<E>())
        values.push_back(static_cast<E>(member.Value));
    return values;
}
}
