/*
 * Defines a small colour value whose operators all go through one channel-by-channel helper. An
 * operator with a single byte first spreads it over a whole colour, then uses the operator for two
 * colours. The hash packs the channels into one number, which the `std::hash` at the end reuses.
 */
#pragma once

#include "utility/json/Described.h"
#include "utility/Wrapping.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Utility
{
// A colour of four bytes, as the model stores it. Arithmetic goes channel by channel and wraps.
struct SColor
{
    DESCRIBED(SColor);
    using Byte = std::uint8_t;

    // The order matters: the braced values in this struct fill the channels by position.
    Byte r = 0;
    Byte g = 0;
    Byte b = 0;
    Byte a = 0;

    static constexpr SColor Clear() { return {0, 0, 0, 0}; }
    static constexpr SColor White() { return {255, 255, 255, 255}; }
    static constexpr SColor Black() { return {0, 0, 0, 255}; }

    constexpr bool operator==(const SColor&) const = default;
    constexpr SColor operator+(SColor other) const { return Each(Wrapping::Add<Byte>, other); }
    constexpr SColor operator-(SColor other) const { return Each(Wrapping::Subtract<Byte>, other); }
    constexpr SColor operator*(SColor other) const { return Each(Wrapping::Multiply<Byte>, other); }
    constexpr SColor operator/(SColor other) const { return Each(Wrapping::Divide<Byte>, other); }
    constexpr SColor operator%(SColor other) const { return Each(Wrapping::Remainder<Byte>, other); }
    // Alpha takes part as well: `Black() + 1` wraps it and gives {1, 1, 1, 0}.
    constexpr SColor operator+(Byte value) const { return *this + All(value); }
    constexpr SColor operator-(Byte value) const { return *this - All(value); }
    constexpr SColor operator*(Byte value) const { return *this * All(value); }
    constexpr SColor operator/(Byte value) const { return *this / All(value); }
    constexpr SColor operator%(Byte value) const { return *this % All(value); }

    // Blue and alpha do not count: r = 3 and g = 4 make 7, which is odd.
    constexpr bool IsEven() const { return (r + g) % 2 == 0; }
    constexpr bool IsOdd() const { return !IsEven(); }
    // Different colours never share a number. An alpha of 128 or more sets the sign bit, so
    // `White()` gives -1.
    constexpr int GetHashCode() const { return r | g << 8 | b << 16 | a << 24; }
    std::string ToString() const;

private:
    static constexpr SColor All(Byte value) { return {value, value, value, value}; }
    constexpr SColor Each(Byte (*operation)(Byte, Byte), SColor other) const
    {
        return {operation(r, other.r), operation(g, other.g), operation(b, other.b), operation(a, other.a)};
    }
};
}

template <>
struct std::hash<Utility::SColor>
{
    // Going through unsigned keeps a negative code from filling the upper half of a wider size_t.
    std::size_t operator()(Utility::SColor value) const { return static_cast<unsigned>(value.GetHashCode()); }
};
