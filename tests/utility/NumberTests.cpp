#include "utility/AverageCounter.h"
#include "utility/int2.h"
#include "utility/SColor.h"

#include <gtest/gtest.h>

namespace Utility
{
namespace
{
TEST(int2, WrapsOnOverflowAndThrowsOnAZeroDivisor)
{
    EXPECT_EQ(int2(INT32_MAX, 0) + 1, int2(INT32_MIN, 1));
    EXPECT_EQ(int2(INT32_MIN, 4) / -1, int2(INT32_MIN, -4));
    EXPECT_EQ(int2(7, -7) / 2, int2(3, -3));
    EXPECT_EQ(int2(7, -7) % 2, int2(1, -1));
    EXPECT_EQ(int2(1, -1) << 33, int2(2, -2));
    EXPECT_THROW(int2::ONE / int2::RIGHT, DivideByZeroException);
    EXPECT_THROW(int2::ONE.Wrap(int2::UP), DivideByZeroException);
}

TEST(int2, WrapsRoundAGridCountingTheWholeSizes)
{
    const std::array<int2, 3> cases[] = {{{{-1, 7}, {4, 2}, {-1, 1}}}, {{{5, -5}, {0, 0}, {1, -1}}}};
    for (const auto& [position, inside, steps] : cases)
    {
        int2 wraps;
        EXPECT_EQ(position.Wrap({5, 5}, wraps), inside);
        EXPECT_EQ(wraps, steps);
    }
}

TEST(int2, MeasuresHashesAndPrintsItself)
{
    for (const int2 point : {int2(3, 4), int2(-3, 4)})
    {
        EXPECT_EQ(point.Length(), 5);
        EXPECT_EQ(point.LengthSquared(), 25);
        EXPECT_EQ(point.LengthManhattan(), 7);
        EXPECT_EQ(point.LengthChebyshev(), 4);
        EXPECT_EQ(int2(1, 1).DistanceManhattan(point + 1), 7);
    }
    EXPECT_EQ(int2(3, -2).ToString(), "X=3 Y=-2");
    EXPECT_FALSE(int2(3, -2).IsEven());
    EXPECT_EQ(int2(1, 2).GetHashCode(), 1 * 23 + 2 + 8993);
    EXPECT_EQ(int2(INT32_MAX, 0).GetHashCode(), static_cast<int>(INT32_MAX * 23u + 8993));
}

TEST(SColor, EachChannelWrapsByItself)
{
    const SColor colour{200, 100, 50, 255};
    EXPECT_EQ((colour + SColor{100, 100, 100, 1}).ToString(), "R=44 G=200 B=150 A= 0");
    EXPECT_EQ(colour - 60, (SColor{140, 40, 246, 195}));
    EXPECT_EQ(colour / 255, (SColor{0, 0, 0, 1}));
    EXPECT_THROW(colour % SColor::Black(), DivideByZeroException);
}

TEST(AverageCounter, FollowsItsWindow)
{
    AverageCounter counter(3);
    for (const auto& [sample, average] : {std::pair{3.f, 3.f}, {6, 4.5f}, {9, 6}, {12, 9}})
    {
        counter.Add(sample);
        EXPECT_EQ(counter.Average(), average);
    }
    EXPECT_EQ(counter.GetFluctuation(), 3);

    counter.Fill(5);
    EXPECT_EQ(counter.GetFluctuation(), 0);
    counter.Add(11);
    EXPECT_EQ(counter.GetFluctuation(), 2);
}
}
}
