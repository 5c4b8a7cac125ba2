#pragma once

#include "utility/json/Described.h"
#include "utility/Wrapping.h"

#include <string>
#include <utility>

namespace Utility
{
// A position or a size on a grid; y points up. Arithmetic wraps, and dividing by zero throws.
struct int2
{
    DESCRIBED(int2);

    int x = 0;
    int y = 0;

    static const int2 ZERO, ONE, RIGHT, LEFT, UP, DOWN;

    constexpr int2() = default;
    constexpr int2(int x, int y) : x(x), y(y) {}
    constexpr int2(std::pair<int, int> pair) : x(pair.first), y(pair.second) {}

    constexpr bool operator==(const int2&) const = default;
    constexpr int2 operator+(int2 other) const { return Each(Wrapping::Add<int>, other); }
    constexpr int2 operator-(int2 other) const { return Each(Wrapping::Subtract<int>, other); }
    constexpr int2 operator*(int2 other) const { return Each(Wrapping::Multiply<int>, other); }
    constexpr int2 operator/(int2 other) const { return Each(Wrapping::Divide<int>, other); }
    constexpr int2 operator%(int2 other) const { return Each(Wrapping::Remainder<int>, other); }
    constexpr int2 operator+(int value) const { return *this + int2(value, value); }
    constexpr int2 operator-(int value) const { return *this - int2(value, value); }
    constexpr int2 operator*(int value) const { return *this * int2(value, value); }
    constexpr int2 operator/(int value) const { return *this / int2(value, value); }
    constexpr int2 operator%(int value) const { return *this % int2(value, value); }
    constexpr int2 operator>>(int count) const { return {x >> (count & 31), y >> (count & 31)}; }
    constexpr int2 operator<<(int count) const { return {x << (count & 31), y << (count & 31)}; }
    constexpr int2 operator-() const { return int2() - *this; }
    constexpr int2& operator+=(int2 other) { return *this = *this + other; }
    constexpr int2& operator-=(int2 other) { return *this = *this - other; }

    constexpr bool IsEven() const { return ((x ^ y) & 1) == 0; }
    constexpr bool IsOdd() const { return !IsEven(); }

    float Length() const;
    float LengthSquared() const;
    int LengthManhattan() const;
    int LengthChebyshev() const;
    float Distance(int2 to) const { return (to - *this).Length(); }
    float DistanceSquared(int2 to) const { return (to - *this).LengthSquared(); }
    int DistanceManhattan(int2 to) const { return (to - *this).LengthManhattan(); }
    int DistanceChebyshev(int2 to) const { return (to - *this).LengthChebyshev(); }

    // The same place on a grid of that size whose edges join; `wraps` counts the whole sizes stepped over.
    int2 Wrap(int2 size) const;
    int2 Wrap(int2 size, int2& wraps) const;

    int GetHashCode() const;
    std::string ToString() const;

private:
    constexpr int2 Each(int (*operation)(int, int), int2 other) const
    {
        return {operation(x, other.x), operation(y, other.y)};
    }
};

inline constexpr int2 int2::ZERO{0, 0};
inline constexpr int2 int2::ONE{1, 1};
inline constexpr int2 int2::RIGHT{1, 0};
inline constexpr int2 int2::LEFT{-1, 0};
inline constexpr int2 int2::UP{0, 1};
inline constexpr int2 int2::DOWN{0, -1};
}

template <>
struct std::hash<Utility::int2>
{
    std::size_t operator()(Utility::int2 value) const { return static_cast<unsigned>(value.GetHashCode()); }
};
