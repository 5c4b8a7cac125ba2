/*
 * Leans on the compiler's overflow builtins, which store the result cut to the width of T; Divide,
 * Remainder and Abs pass their overflowing cases through Subtract.
 */
#pragma once

#include "utility/Errors.h"

#include <concepts>

// Integer arithmetic that wraps on overflow and throws on a zero divisor, where the operators would be undefined.
namespace Utility::Wrapping
{
template <std::integral T>
constexpr T Add(T left, T right)
{
    T result;
    __builtin_add_overflow(left, right, &result);
    return result;
}

template <std::integral T>
constexpr T Subtract(T left, T right)
{
    T result;
    __builtin_sub_overflow(left, right, &result);
    return result;
}

template <std::integral T>
constexpr T Multiply(T left, T right)
{
    T result;
    __builtin_mul_overflow(left, right, &result);
    return result;
}

template <std::integral T>
constexpr T Divide(T left, T right)
{
    if (right == 0)
        throw DivideByZeroException("Attempted to divide by zero.");
    // The smallest value has no positive counterpart, so dividing by -1 becomes a wrapping
    // negation: for int, -2147483648 stays -2147483648.
    return std::is_signed_v<T> && right == T(-1) ? Subtract(T(0), left) : T(left / right);
}

template <std::integral T>
constexpr T Remainder(T left, T right)
{
    // Divide supplies the zero check; -7 and 3 give -7 - (-2 * 3) = -1.
    return Subtract(left, Multiply(Divide(left, right), right));
}

template <std::signed_integral T>
constexpr T Abs(T value)
{
    // The smallest value comes back unchanged, still negative.
    return value < 0 ? Subtract(T(0), value) : value;
}
}
