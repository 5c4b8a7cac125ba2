#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

// Integer arithmetic that stops at the limits of an int, for amounts that must never wrap.
namespace Utility::Saturating
{
// Cuts off the fraction. Not-a-number gives 0.
inline int ToInt(double value)
{
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

inline int Add(int left, int right)
{
    return ToInt(static_cast<double>(left) + right);
}

inline int Subtract(int left, int right)
{
    return ToInt(static_cast<double>(left) - right);
}

inline void Increment(int& value)
{
    value = Add(value, 1);
}
}
