#include "utility/int2.h"

#include "utility/json/Fields.h"
#include "utility/text/Format.h"

#include <cmath>

namespace Utility
{
DESCRIBE(int2)
{
    FIELDS(x, y);
}

float int2::Length() const
{
    return std::sqrt(LengthSquared());
}

float int2::LengthSquared() const
{
    const int2 squares = *this * *this;
    return static_cast<float>(Wrapping::Add(squares.x, squares.y));
}

int int2::LengthManhattan() const
{
    return Wrapping::Add(Wrapping::Abs(x), Wrapping::Abs(y));
}

int int2::LengthChebyshev() const
{
    return std::max(Wrapping::Abs(x), Wrapping::Abs(y));
}

int2 int2::Wrap(int2 size) const
{
    int2 wraps;
    return Wrap(size, wraps);
}

int2 int2::Wrap(int2 size, int2& wraps) const
{
    const int2 remainder = *this % size;
    const int2 negative(remainder.x < 0, remainder.y < 0);
    wraps = *this / size - negative;
    return remainder + size * negative;
}

int int2::GetHashCode() const
{
    return static_cast<int>(static_cast<unsigned>(x) * 23 + static_cast<unsigned>(y) + 8993);
}

std::string int2::ToString() const
{
    return Format("X={0} Y={1}", x, y);
}
}
