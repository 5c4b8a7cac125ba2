/*
 * Describes a flag test as plain data. The code fixes both the operator and the type of flag it
 * suits, and the one 64-bit parameter is read as a bool, a number or a mask to match.
 */
#pragma once

#include "model/battle/scripting/FlagMask.h"
#include "utility/Enum.h"
#include "utility/json/Described.h"

namespace GameEngine
{
// Codes are grouped by flag type: 1 to 2 for bools, 16 to 21 for numbers, 32 to 37 and 48 to 53
// for masks. GetCompatibleFlagType tests these ranges by their first and last names, so a new code
// belongs inside its group.
enum class FlagComprasionType : std::uint8_t
{
    None = 0,
    BoolEquals = 1,
    BoolNotEquals,
    NumberEquals = 16,
    NumberNotEquals,
    NumberGreater,
    NumberGreaterOrEquals,
    NumberLess,
    NumberLessOrEquals,
    MaskNone = 32,
    MaskAny,
    MaskSubset,
    MaskAll,
    MaskEquals,
    MaskNotEquals,
    // These compare the number of set bits.
    MaskBitsEquals = 48,
    MaskBitsNotEquals,
    MaskBitsGreater,
    MaskBitsGreaterOrEquals,
    MaskBitsLess,
    MaskBitsLessOrEquals
};
ENUM_NAMES(FlagComprasionType, None, BoolEquals, BoolNotEquals, NumberEquals, NumberNotEquals, NumberGreater,
           NumberGreaterOrEquals, NumberLess, NumberLessOrEquals, MaskNone, MaskAny, MaskSubset, MaskAll, MaskEquals,
           MaskNotEquals, MaskBitsEquals, MaskBitsNotEquals, MaskBitsGreater, MaskBitsGreaterOrEquals, MaskBitsLess,
           MaskBitsLessOrEquals)

// A test of a flag against a parameter. It is false for a flag of another type.
struct FlagComprasion
{
    DESCRIBED(FlagComprasion);

    FlagComprasionType Type = FlagComprasionType::None;
    std::int64_t Parameter = 0;

    // Any parameter other than 0 counts as true.
    bool AsBool() const { return Parameter != 0; }
    FlagMask AsMask() const { return static_cast<FlagMask>(Parameter); }
    void SetAsBool(bool value) { Parameter = value; }
    void SetAsMask(FlagMask mask) { Parameter = static_cast<std::int64_t>(static_cast<std::uint64_t>(mask)); }
};

// Refers to the flag by name, so a test can be configured before the flag exists.
struct FlagComprasionHodler
{
    DESCRIBED(FlagComprasionHodler);

    std::string FlagName;
    GameEngine::FlagComprasion FlagComprasion;
};
}
