/*
 * Applies scripted operations to flags and evaluates tests on them. The numeric range of a code
 * tells which flag type it fits, and that check comes before any change or comparison: a
 * mismatched operation is ignored and a mismatched test is false. The list versions go through the
 * FlagsCollection, which receives each holder with its flag's name.
 */
#include "model/battle/scripting/FlagExtensions.h"

#include "utility/Wrapping.h"

#include <bit>

namespace GameEngine::FlagExtensions
{
namespace
{
template <class Code>
bool IsBetween(Code code, Code first, Code last)
{
    return code >= first && code <= last;
}

// Keeps the codes that map to exactly this type. Asking for FlagType::None gives those that belong
// to no type.
template <class Code>
std::vector<Code> CodesFor(FlagType flagType)
{
    std::vector<Code> codes;
    for (const Utility::EnumMember& member : Utility::EnumMembers<Code>())
        if (const auto code = static_cast<Code>(member.Value); GetCompatibleFlagType(code) == flagType)
            codes.push_back(code);
    return codes;
}

std::int64_t Apply(const FlagOperation& operation, std::int64_t value)
{
    using enum FlagOperationType;
    const std::int64_t parameter = operation.Parameter;
    switch (operation.Type)
    {
    // The parameter is stored as it is, even for a bool: setting 7 keeps 7, which reads as true.
    case BoolSet:
    case NumberSet:
    case MaskSet: return parameter;
    // The result is 0 or 1, so flipping 5 gives 0, and flipping again gives 1 rather than 5.
    case BoolFlip: return !value;
    case BoolConditionalFlip: return parameter ? !value : value;
    // Plain signed arithmetic would be undefined on overflow, hence the helpers for sums and
    // products.
    case NumberAdd: return Utility::Wrapping::Add(value, parameter);
    case NumberMult: return Utility::Wrapping::Multiply(value, parameter);
    // With value 6 and parameter 3, the three mask operations give 2, 7 and 5.
    case MaskAnd: return value & parameter;
    case MaskOr: return value | parameter;
    case MaskXor: return value ^ parameter;
    case None: break;
    }
    return value;
}
}

// Relies on the operations of one type standing together in the enum, between the two names
// tested.
FlagType GetCompatibleFlagType(FlagOperationType flagOperationType)
{
    using enum FlagOperationType;
    if (IsBetween(flagOperationType, BoolSet, BoolConditionalFlip))
        return FlagType::Bool;
    if (IsBetween(flagOperationType, NumberSet, NumberMult))
        return FlagType::Number;
    return IsBetween(flagOperationType, MaskSet, MaskXor) ? FlagType::Mask : FlagType::None;
}

FlagType GetCompatibleFlagType(FlagComprasionType flagComprasionType)
{
    using enum FlagComprasionType;
    if (IsBetween(flagComprasionType, BoolEquals, BoolNotEquals))
        return FlagType::Bool;
    if (IsBetween(flagComprasionType, NumberEquals, NumberLessOrEquals))
        return FlagType::Number;
    // Mask tests fill two separate ranges. A number in the gap, such as 40, belongs to neither and
    // gives None.
    const bool isMask = IsBetween(flagComprasionType, MaskNone, MaskNotEquals) ||
                        IsBetween(flagComprasionType, MaskBitsEquals, MaskBitsLessOrEquals);
    return isMask ? FlagType::Mask : FlagType::None;
}

bool IsOperationCompatible(FlagType flagType, FlagOperationType flagOperationType)
{
    return flagType == GetCompatibleFlagType(flagOperationType);
}

bool IsComprasionCompatible(FlagType flagType, FlagComprasionType flagComprasionType)
{
    return flagType == GetCompatibleFlagType(flagComprasionType);
}

std::vector<FlagOperationType> GetCompatibleFlagOperationTypes(FlagType flagType)
{
    return CodesFor<FlagOperationType>(flagType);
}

std::vector<FlagComprasionType> GetCompatibleFlagComprasionTypes(FlagType flagType)
{
    return CodesFor<FlagComprasionType>(flagType);
}

void DoOperation(Flag& flag, const FlagOperation& operation)
{
    // An operation that leaves the value as it was raises no Changed event, because SetValue
    // compares old and new.
    if (IsOperationCompatible(flag.Type, operation.Type))
        flag.SetValue(Apply(operation, flag.Value()));
}

void DoOperations(const std::vector<FlagOperationHolder>& operationHolders, FlagsCollection& flagsCollection)
{
    // Order matters, since each operation sees the result of those before it: from 2, adding 3 and
    // then multiplying by 4 gives 20, the reverse 11.
    for (const FlagOperationHolder& holder : operationHolders)
        flagsCollection.DoOperation(holder);
}

bool DoComprasion(const Flag& flag, const FlagComprasion& comprasion)
{
    using enum FlagComprasionType;
    // The negated tests are no exception: NumberNotEquals on a bool flag is false, whatever the
    // values.
    if (!IsComprasionCompatible(flag.Type, comprasion.Type))
        return false;

    // The bit-counting codes are the highest in the enum, so one bound is enough. A mask of 13 has
    // three bits set, so MaskBitsGreater with parameter 2 compares 3 with 2 and is true.
    const bool countsBits = comprasion.Type >= MaskBitsEquals;
    const std::int64_t value = countsBits ? CountBits(flag.Value()) : flag.Value();
    const std::int64_t parameter = comprasion.Parameter;
    switch (comprasion.Type)
    {
    // Both sides are reduced to bools first, so a flag holding 5 equals a parameter of 1.
    case BoolEquals: return flag.AsBool() == comprasion.AsBool();
    case BoolNotEquals: return flag.AsBool() != comprasion.AsBool();
    case NumberEquals:
    case MaskEquals:
    case MaskBitsEquals: return value == parameter;
    case NumberNotEquals:
    case MaskNotEquals:
    case MaskBitsNotEquals: return value != parameter;
    case NumberGreater:
    case MaskBitsGreater: return value > parameter;
    case NumberGreaterOrEquals:
    case MaskBitsGreaterOrEquals: return value >= parameter;
    case NumberLess:
    case MaskBitsLess: return value < parameter;
    case NumberLessOrEquals:
    case MaskBitsLessOrEquals: return value <= parameter;
    // The flag's value goes first and the parameter second; Subset and All depend on that order.
    case MaskNone: return Compare(value, parameter, LabelComprasion::None);
    case MaskAny: return Compare(value, parameter, LabelComprasion::Any);
    case MaskSubset: return Compare(value, parameter, LabelComprasion::Subset);
    case MaskAll: return Compare(value, parameter, LabelComprasion::All);
    case None: break;
    }
    return false;
}

bool DoComprasions(const std::vector<FlagComprasionHodler>& comprasionHolders, BoolComprasion boolComprasion,
                   FlagsCollection& flagsCollection)
{
    // With AllTrue and a first test that fails, the remaining holders never reach the collection.
    return BoolComprasions::Check(comprasionHolders, boolComprasion,
                                  [&](const auto& holder) { return flagsCollection.DoComprasion(holder); });
}

int CountBits(std::int64_t value)
{
    // std::popcount accepts unsigned types only. The cast keeps the bits of a negative value, so
    // -1 counts as 64.
    return std::popcount(static_cast<std::uint64_t>(value));
}

bool Compare(std::int64_t value, std::int64_t parameter, LabelComprasion comprasion)
{
    return LongLabelExtensions::Compare(LongLabel(value), LongLabel(parameter), comprasion);
}
}
