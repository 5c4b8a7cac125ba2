/*
 * Defines a change to a flag as plain data, with one 64-bit parameter that serves bools, numbers
 * and masks alike, and a holder that adds the flag's name.
 */
#pragma once

#include "model/battle/scripting/FlagMask.h"
#include "utility/Enum.h"
#include "utility/json/Described.h"

namespace GameEngine
{
// The bool, number and mask families start at 1, 16 and 32, so a member added at the end of one
// family leaves the numbers of the others alone.
enum class FlagOperationType : std::uint8_t
{
    None = 0,
    BoolSet = 1,
    BoolFlip,
    BoolConditionalFlip, // only when the parameter is true
    NumberSet = 16,
    NumberAdd,
    NumberMult,
    MaskSet = 32,
    MaskAnd,
    MaskOr,
    MaskXor
};
ENUM_NAMES(FlagOperationType, None, BoolSet, BoolFlip, BoolConditionalFlip, NumberSet, NumberAdd, NumberMult, MaskSet,
           MaskAnd, MaskOr, MaskXor)

// A change to a flag. It does nothing to a flag of another type.
struct FlagOperation
{
    DESCRIBED(FlagOperation);

    bool Dynamic = false;
    FlagOperationType Type = FlagOperationType::None;
    std::int64_t Parameter = 0;

    bool AsBool() const { return Parameter != 0; }
    // The casts keep the bit pattern: a parameter of -1 is the mask with all 64 bits set, and
    // SetAsMask turns it back into -1.
    FlagMask AsMask() const { return static_cast<FlagMask>(Parameter); }
    void SetAsBool(bool value) { Parameter = value; }
    void SetAsMask(FlagMask mask) { Parameter = static_cast<std::int64_t>(static_cast<std::uint64_t>(mask)); }
};

struct FlagOperationHolder
{
    DESCRIBED(FlagOperationHolder);

    std::string FlagName;
    GameEngine::FlagOperation FlagOperation;
};
}
