/*
 * Gives a 64-bit scoped enum the bitwise operators that C++ does not supply for an enum class. The
 * binary operators cast to std::uint64_t, combine and cast back, and the assigning forms go
 * through them, so a change to a binary operator carries over to its assigning form.
 */
#pragma once

#include <cstdint>

namespace GameEngine
{
// A flag's value, or an operation's or a test's parameter, as a set of 64 bits. Each member is the single bit of its
// number; a mask is any combination of them.
enum class FlagMask : std::uint64_t
{
    // The suffix makes the 1 at least 64 bits wide before the shift; a plain int would be too
    // narrow for the upper members.
    Bit_00 = 1ull << 0,
    Bit_01 = 1ull << 1,
    Bit_02 = 1ull << 2,
    Bit_03 = 1ull << 3,
    Bit_04 = 1ull << 4,
    Bit_05 = 1ull << 5,
    Bit_06 = 1ull << 6,
    Bit_07 = 1ull << 7,
    Bit_08 = 1ull << 8,
    Bit_09 = 1ull << 9,
    Bit_10 = 1ull << 10,
    Bit_11 = 1ull << 11,
    Bit_12 = 1ull << 12,
    Bit_13 = 1ull << 13,
    Bit_14 = 1ull << 14,
    Bit_15 = 1ull << 15,
    Bit_16 = 1ull << 16,
    Bit_17 = 1ull << 17,
    Bit_18 = 1ull << 18,
    Bit_19 = 1ull << 19,
    Bit_20 = 1ull << 20,
    Bit_21 = 1ull << 21,
    Bit_22 = 1ull << 22,
    Bit_23 = 1ull << 23,
    Bit_24 = 1ull << 24,
    Bit_25 = 1ull << 25,
    Bit_26 = 1ull << 26,
    Bit_27 = 1ull << 27,
    Bit_28 = 1ull << 28,
    Bit_29 = 1ull << 29,
    Bit_30 = 1ull << 30,
    Bit_31 = 1ull << 31,
    Bit_32 = 1ull << 32,
    Bit_33 = 1ull << 33,
    Bit_34 = 1ull << 34,
    Bit_35 = 1ull << 35,
    Bit_36 = 1ull << 36,
    Bit_37 = 1ull << 37,
    Bit_38 = 1ull << 38,
    Bit_39 = 1ull << 39,
    Bit_40 = 1ull << 40,
    Bit_41 = 1ull << 41,
    Bit_42 = 1ull << 42,
    Bit_43 = 1ull << 43,
    Bit_44 = 1ull << 44,
    Bit_45 = 1ull << 45,
    Bit_46 = 1ull << 46,
    Bit_47 = 1ull << 47,
    Bit_48 = 1ull << 48,
    Bit_49 = 1ull << 49,
    Bit_50 = 1ull << 50,
    Bit_51 = 1ull << 51,
    Bit_52 = 1ull << 52,
    Bit_53 = 1ull << 53,
    Bit_54 = 1ull << 54,
    Bit_55 = 1ull << 55,
    Bit_56 = 1ull << 56,
    Bit_57 = 1ull << 57,
    Bit_58 = 1ull << 58,
    Bit_59 = 1ull << 59,
    Bit_60 = 1ull << 60,
    Bit_61 = 1ull << 61,
    Bit_62 = 1ull << 62,
    // The top bit is the sign bit once a mask is stored in a signed 64-bit integer, so a
    // FlagOperation parameter that holds it is negative.
    Bit_63 = 1ull << 63,
};

// The result need not be a named member: Bit_00 | Bit_02 has the value 5, which is valid because
// the enum's underlying type is fixed.
constexpr FlagMask operator|(FlagMask a, FlagMask b)
{
    return static_cast<FlagMask>(static_cast<std::uint64_t>(a) | static_cast<std::uint64_t>(b));
}
constexpr FlagMask operator&(FlagMask a, FlagMask b)
{
    return static_cast<FlagMask>(static_cast<std::uint64_t>(a) & static_cast<std::uint64_t>(b));
}
constexpr FlagMask operator^(FlagMask a, FlagMask b)
{
    return static_cast<FlagMask>(static_cast<std::uint64_t>(a) ^ static_cast<std::uint64_t>(b));
}
// Flips all 64 bits, so ~Bit_00 holds Bit_01 to Bit_63. With &= this clears chosen bits and keeps
// the rest.
constexpr FlagMask operator~(FlagMask a)
{
    return static_cast<FlagMask>(~static_cast<std::uint64_t>(a));
}
constexpr FlagMask& operator|=(FlagMask& a, FlagMask b)
{
    return a = a | b;
}
constexpr FlagMask& operator&=(FlagMask& a, FlagMask b)
{
    return a = a & b;
}
constexpr FlagMask& operator^=(FlagMask& a, FlagMask b)
{
    return a = a ^ b;
}

// Every bit of `bits` is set in `mask`.
constexpr bool HasFlags(FlagMask mask, FlagMask bits)
{
    // Comparing with `bits`, not with zero, demands all of them: mask 5 and bits 6 share only 4,
    // so the answer is false. Empty `bits` give true for any mask.
    return (mask & bits) == bits;
}
}
