#pragma once

#include "utility/Enum.h"

namespace GameEngine
{
// How one number is compared with another. The values are those of the number comparisons of flags.
enum class FlagNumberComprasionType
{
    NumberEquals = 16,
    NumberNotEquals = 17,
    NumberGreater = 18,
    NumberGreaterOrEquals = 19,
    NumberLess = 20,
    NumberLessOrEquals = 21
};
ENUM_NAMES(FlagNumberComprasionType, NumberEquals, NumberNotEquals, NumberGreater, NumberGreaterOrEquals, NumberLess,
           NumberLessOrEquals)
}
