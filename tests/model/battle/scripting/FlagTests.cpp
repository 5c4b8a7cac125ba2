/*
 * Checks how flags, typed 64-bit values with a name, are changed, tested and viewed. Tables of
 * small cases call FlagExtensions on single flags, for instance with the value 5 against the
 * parameters 0 to 7. FlagsCollection looks flags up by name and creates a missing one with the
 * value 0 when a test or an operation first names it. That first use also settles the type, and a
 * later operation of another type leaves the flag as it is.
 */
#include "model/battle/scripting/FlagExtensions.h"

#include <gmock/gmock.h>

#include <limits>

namespace GameEngine
{
TEST(Flags, OperationsChangeAFlagOfTheirOwnTypeOnly)
{
    using enum FlagOperationType;
    struct Case
    {
        FlagType Type;
        std::int64_t Before;
        FlagOperationType Operation;
        std::int64_t Parameter;
        std::int64_t After;
    };
    // BoolSet stores the parameter as given, so 0 becomes 7, while a flip goes by zero or not and
    // gives 0 or 1. The conditional flip acts only on a parameter other than 0. Numbers wrap
    // around: the largest value plus 1 is the smallest, and doubled it is -2. The last row pairs a
    // bool operation with a number, which stays 3.
    const Case cases[] = {
        {FlagType::Bool, 0, BoolSet, 7, 7},
        {FlagType::Bool, 7, BoolFlip, 0, 0},
        {FlagType::Bool, 0, BoolConditionalFlip, 0, 0},
        {FlagType::Bool, 0, BoolConditionalFlip, 5, 1},
        {FlagType::Number, 3, NumberSet, 3, 3},
        {FlagType::Number, INT64_MAX, NumberAdd, 1, INT64_MIN},
        {FlagType::Number, INT64_MAX, NumberMult, 2, -2},
        {FlagType::Mask, 0b110, MaskSet, 0b011, 0b011},
        {FlagType::Mask, 0b110, MaskAnd, 0b011, 0b010},
        {FlagType::Mask, 0b110, MaskOr, 0b011, 0b111},
        {FlagType::Mask, 0b110, MaskXor, 0b011, 0b101},
        {FlagType::Number, 3, BoolFlip, 1, 3},
    };
    for (const auto& [type, before, operation, parameter, after] : cases)
    {
        SCOPED_TRACE(static_cast<int>(operation));
        Flag flag("flag", type, before);
        int changes = 0;
        flag.Changed.Subscribe([&](Flag&, std::int64_t, std::int64_t) { ++changes; });
        FlagExtensions::DoOperation(flag, {.Type = operation, .Parameter = parameter});
        EXPECT_EQ(flag.Value(), after);
        // Changed is raised once for a real change and not at all when the result equals the old
        // value, as in setting 3 to 3.
        EXPECT_EQ(changes, before != after);
    }
}

TEST(Flags, EachTestHoldsForTheRightParameters)
{
    using enum FlagComprasionType;
    struct Case
    {
        FlagType Type;
        FlagComprasionType Test;
        // The parameters from 0 to 7 for which it holds of the value 0b101.
        std::string Holding;
    };
    // The flag's value is the left operand, so NumberGreater holds for 0 to 4, which 5 exceeds.
    // MaskSubset asks whether the value lies within the parameter, true of 5 and 7, and MaskAll
    // whether the parameter lies within the value, true of 0, 1, 4 and 5. The MaskBits tests
    // compare the number of set bits, here 2, with the parameter as a plain number. A test that
    // doesn't suit the flag's type holds for no parameter.
    const Case cases[] = {
        {FlagType::Bool, BoolEquals, "1234567"},
        {FlagType::Bool, BoolNotEquals, "0"},
        {FlagType::Number, NumberEquals, "5"},
        {FlagType::Number, NumberNotEquals, "0123467"},
        {FlagType::Number, NumberGreater, "01234"},
        {FlagType::Number, NumberGreaterOrEquals, "012345"},
        {FlagType::Number, NumberLess, "67"},
        {FlagType::Number, NumberLessOrEquals, "567"},
        {FlagType::Mask, MaskNone, "02"},
        {FlagType::Mask, MaskAny, "134567"},
        {FlagType::Mask, MaskSubset, "57"},
        {FlagType::Mask, MaskAll, "0145"},
        {FlagType::Mask, MaskEquals, "5"},
        {FlagType::Mask, MaskNotEquals, "0123467"},
        {FlagType::Mask, MaskBitsEquals, "2"},
        {FlagType::Mask, MaskBitsNotEquals, "0134567"},
        {FlagType::Mask, MaskBitsGreater, "01"},
        {FlagType::Mask, MaskBitsGreaterOrEquals, "012"},
        {FlagType::Mask, MaskBitsLess, "34567"},
        {FlagType::Mask, MaskBitsLessOrEquals, "234567"},
        {FlagType::Number, MaskAny, ""},
        {FlagType::None, FlagComprasionType{9}, ""},
    };
    for (const auto& [type, test, expected] : cases)
    {
        std::string holding;
        for (int parameter = 0; parameter < 8; ++parameter)
            if (FlagExtensions::DoComprasion(Flag("flag", type, 0b101), {test, parameter}))
                holding += std::to_string(parameter);
        EXPECT_EQ(holding, expected) << static_cast<int>(test);
    }
    // Every one of the 64 bits counts, the sign bit too.
    EXPECT_TRUE(FlagExtensions::DoComprasion(Flag("flag", FlagType::Mask, -1), {MaskBitsEquals, 64}));
    // The literal must be 64 bits wide before it is shifted by 40; the 1 added by the or makes two
    // set bits far apart.
    EXPECT_TRUE(
        FlagExtensions::DoComprasion(Flag("flag", FlagType::Mask, std::int64_t{1} << 40 | 1), {MaskBitsEquals, 2}));
}

TEST(Flags, AFoldCreatesOnlyTheFlagsThatItHadToTest)
{
    using enum BoolComprasion;
    const FlagComprasion yes{FlagComprasionType::NumberEquals, 0}, no{FlagComprasionType::NumberEquals, 1};
    const std::vector<FlagComprasionHodler> tests{{"a", yes}, {"b", no}, {"c", yes}};
    // A new flag is 0, so yes holds and no doesn't. AllTrue ends at b, the first failure, after
    // two flags, and AnyTrue at a, after one. An unknown fold answers false but still runs through
    // all three.
    const std::tuple<BoolComprasion, bool, int> cases[] = {{AllTrue, false, 2},
                                                           {AnyTrue, true, 1},
                                                           {AnyFalse, true, 2},
                                                           {AllFalse, false, 1},
                                                           {BoolComprasion{9}, false, 3}};

    for (const auto& [fold, answer, tested] : cases)
    {
        FlagsCollection flags;
        EXPECT_EQ(FlagExtensions::DoComprasions(tests, fold, flags), answer);
        EXPECT_EQ(flags.GetFlags().size(), tested);
        // An empty list answers false under each of these folds, AllTrue and AllFalse included.
        EXPECT_FALSE(FlagExtensions::DoComprasions({}, fold, flags));
    }
}

// Any value but 0 reads as true, yet the bool view writes only 1 or 0.
TEST(Flags, TheirBoolViewStoresExactlyOneOrZero)
{
    Flag flag("lit", FlagType::Number, 7);
    std::vector<std::int64_t> values;
    flag.Changed.Subscribe([&](Flag&, std::int64_t, std::int64_t value) { values.push_back(value); });
    flag.SetAsBool(true);
    // The first call turned 7 into 1 and raised Changed, although both read as true; this one
    // changes nothing and stays silent.
    flag.SetAsBool(true);
    flag.SetAsBool(false);
    EXPECT_THAT(values, testing::ElementsAre(1, 0));
}

// Bit n of the mask view is the value's bit n, the sign bit included.
TEST(Flags, TheirMaskViewNamesEachBitOfTheValue)
{
    Flag flag("gates", FlagType::Mask, 9);
    EXPECT_EQ(flag.AsMask(), FlagMask::Bit_00 | FlagMask::Bit_03);
    EXPECT_TRUE(HasFlags(flag.AsMask(), FlagMask::Bit_03));
    // HasFlags wants all the bits it is given, and 9 has bit 3 but not bit 1.
    EXPECT_FALSE(HasFlags(flag.AsMask(), FlagMask::Bit_01 | FlagMask::Bit_03));

    flag.SetAsMask(FlagMask::Bit_63);
    EXPECT_EQ(flag.Value(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(static_cast<std::uint64_t>(FlagMask::Bit_10), 1024u);
}

TEST(Flags, TheFirstUseFixesTheType)
{
    FlagsCollection flags;
    flags.DoComprasion({"alarm", {FlagComprasionType::NumberEquals, 0}});
    flags.DoOperation({"alarm", {.Type = FlagOperationType::BoolSet, .Parameter = 1}});

    EXPECT_EQ(flags.TryGet("alarm")->Value(), 0);
    // Names are case-sensitive, and adding one that exists throws instead of replacing the flag.
    EXPECT_EQ(flags.TryGet("Alarm"), nullptr);
    EXPECT_ANY_THROW(flags.Add({"alarm", FlagType::Bool}));

    // An operation makes a missing flag of its own type, from 0.
    const FlagOperationHolder addFive{"score", {.Type = FlagOperationType::NumberAdd, .Parameter = 5}};
    std::vector<std::pair<std::int64_t, std::int64_t>> changes;
    flags.DoOperation(addFive);
    EXPECT_EQ(flags.TryGet("score")->Value(), 5);
    // The flag exists only after the first operation, so the handler sees just the second change,
    // from 5 to 10.
    flags.TryGet("score")->Changed.Subscribe(
        [&](Flag&, std::int64_t before, std::int64_t after) { changes.emplace_back(before, after); });
    flags.DoOperation(addFive);
    EXPECT_EQ(flags.TryGet("score")->Type, FlagType::Number);
    EXPECT_EQ(flags.TryGet("score")->Value(), 10);
    EXPECT_THAT(changes, testing::ElementsAre(std::pair<std::int64_t, std::int64_t>(5, 10)));
    flags.DoOperation({"lamp", {.Type = FlagOperationType::BoolFlip}});
    EXPECT_EQ(flags.TryGet("lamp")->Type, FlagType::Bool);
    EXPECT_EQ(flags.TryGet("lamp")->Value(), 1);
    EXPECT_TRUE(flags.DoComprasion({"fresh", {FlagComprasionType::NumberGreater, -1}}));
}

TEST(Flags, EachTypeListsTheOperationsAndTestsThatSuitIt)
{
    using testing::ElementsAre;
    namespace Extensions = FlagExtensions;
    {
        using enum FlagOperationType;
        // Both enums have a None, so each using declaration is kept in a block of its own.
        EXPECT_THAT(Extensions::GetCompatibleFlagOperationTypes(FlagType::None), ElementsAre(None));
        EXPECT_THAT(Extensions::GetCompatibleFlagOperationTypes(FlagType::Bool),
                    ElementsAre(BoolSet, BoolFlip, BoolConditionalFlip));
        EXPECT_THAT(Extensions::GetCompatibleFlagOperationTypes(FlagType::Number),
                    ElementsAre(NumberSet, NumberAdd, NumberMult));
        EXPECT_THAT(Extensions::GetCompatibleFlagOperationTypes(FlagType::NumberDouble),
                    ElementsAre(MaskSet, MaskAnd, MaskOr, MaskXor));
        EXPECT_THAT(Extensions::GetCompatibleFlagOperationTypes(FlagType(9)), testing::IsEmpty());
    }
    {
        using enum FlagComprasionType;
        EXPECT_THAT(Extensions::GetCompatibleFlagComprasionTypes(FlagType::None), ElementsAre(None));
        EXPECT_THAT(Extensions::GetCompatibleFlagComprasionTypes(FlagType::Bool),
                    ElementsAre(BoolEquals, BoolNotEquals));
        EXPECT_THAT(Extensions::GetCompatibleFlagComprasionTypes(FlagType::Number),
                    ElementsAre(NumberEquals, NumberNotEquals, NumberGreater, NumberGreaterOrEquals, NumberLess,
                                NumberLessOrEquals));
        const auto masks = Extensions::GetCompatibleFlagComprasionTypes(FlagType::Mask);
        std::vector<int> codes;
        for (const FlagComprasionType type : masks)
            codes.push_back(static_cast<int>(type));
        // Comparing the codes pins the numbers behind the twelve mask tests as well as their
        // order, so a change that shifts an enumerator fails here.
        EXPECT_THAT(codes, ElementsAre(32, 33, 34, 35, 36, 37, 48, 49, 50, 51, 52, 53));
        EXPECT_THAT(Extensions::GetCompatibleFlagComprasionTypes(FlagType(9)), testing::IsEmpty());
    }
}
}
