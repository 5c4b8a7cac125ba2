/*
 * Checks the arithmetic of the small number types at their edges. int2 and SColor work on each
 * component separately and wrap on overflow, while Saturating stops at the limits of an int. A
 * zero divisor in any component throws. AverageCounter is followed sample by sample through a
 * window of three.
 */
#include "utility/AverageCounter.h"
#include "utility/int2.h"
#include "utility/Saturating.h"
#include "utility/SColor.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace Utility
{
namespace
{
TEST(int2, WrapsOnOverflowAndThrowsOnAZeroDivisor)
{
    EXPECT_EQ(int2(INT32_MAX, 0) + 1, int2(INT32_MIN, 1));
    // The true quotient, 2147483648, does not fit in an int, and the plain C++ division would be
    // undefined; the expected result wraps back to INT32_MIN.
    EXPECT_EQ(int2(INT32_MIN, 4) / -1, int2(INT32_MIN, -4));
    // Division rounds towards zero, so -7 / 2 is -3 and the remainder keeps the sign of the
    // dividend: -7 - 2 * -3 = -1.
    EXPECT_EQ(int2(7, -7) / 2, int2(3, -3));
    EXPECT_EQ(int2(7, -7) % 2, int2(1, -1));
    // Only the low five bits of the shift count matter: 33 acts as 1 and 49 as 17, which takes 1
    // << 20 down to 8.
    EXPECT_EQ(int2(1, -1) << 33, int2(2, -2));
    EXPECT_EQ(int2(-1 << 20, 1 << 20) >> 49, int2(-8, 8));
    EXPECT_EQ(-int2(INT32_MIN, 3), int2(INT32_MIN, -3));
    // RIGHT is (1, 0) and UP is (0, 1), so a single zero component, in either place, is enough to
    // throw.
    EXPECT_THROW(int2::ONE / int2::RIGHT, DivideByZeroException);
    EXPECT_THROW(int2::ONE.Wrap(int2::UP), DivideByZeroException);
}

TEST(Saturating, StopsAtTheLimitsOfAnInt)
{
    EXPECT_EQ(Saturating::Add(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(Saturating::Add(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(Saturating::Subtract(INT32_MIN, 1), INT32_MIN);
    // The exact result is 2147483647, which just fits; negating INT32_MIN first would overflow on
    // the way.
    EXPECT_EQ(Saturating::Subtract(-1, INT32_MIN), INT32_MAX);
    EXPECT_EQ(Saturating::ToInt(-2.7), -2);
    EXPECT_EQ(Saturating::ToInt(NAN), 0);
    EXPECT_EQ(Saturating::ToInt(1e300), INT32_MAX);
    int count = INT32_MAX - 1;
    Saturating::Increment(count);
    Saturating::Increment(count);
    EXPECT_EQ(count, INT32_MAX);
}

TEST(int2, WrapsRoundAGridCountingTheWholeSizes)
{
    // The rows hold position, place inside a 5 by 5 grid, and whole sizes stepped over, with
    // position = inside + 5 * steps: -1 = 4 - 5 and 7 = 2 + 5. An exact -5 lands on 0 with one
    // step back.
    const std::array<int2, 3> cases[] = {
        {{{-1, 7}, {4, 2}, {-1, 1}}}, {{{5, -5}, {0, 0}, {1, -1}}}, {{{0, 0}, {0, 0}, {0, 0}}}};
    for (const auto& [position, inside, steps] : cases)
    {
        int2 wraps;
        EXPECT_EQ(position.Wrap({5, 5}, wraps), inside);
        EXPECT_EQ(wraps, steps);
        EXPECT_EQ(position.Wrap({5, 5}), inside);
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
        // For (3, 4) this is (-2, -3), so its offset to ONE is the point again and the distances
        // must equal the lengths.
        const int2 from = int2::ONE - point;
        EXPECT_EQ(from.Distance(int2::ONE), 5);
        EXPECT_EQ(from.DistanceSquared(int2::ONE), 25);
        EXPECT_EQ(from.DistanceManhattan(int2::ONE), 7);
        EXPECT_EQ(from.DistanceChebyshev(int2::ONE), 4);
    }
    EXPECT_EQ((std::array{int2::ZERO, int2::ONE, int2::RIGHT, int2::LEFT, int2::UP, int2::DOWN}),
              (std::array{int2(0, 0), int2(1, 1), int2(1, 0), int2(-1, 0), int2(0, 1), int2(0, -1)}));
    EXPECT_EQ(int2(3, -2).ToString(), "X=3 Y=-2");
    EXPECT_FALSE(int2(3, -2).IsEven());
    // A negative sum has a parity too: -3 is odd.
    EXPECT_TRUE(int2(-3, 0).IsOdd());
    EXPECT_EQ(int2(1, 2).GetHashCode(), 1 * 23 + 2 + 8993);
    // The unsigned factor makes the expected value wrap, where a signed product would overflow.
    EXPECT_EQ(int2(INT32_MAX, 0).GetHashCode(), static_cast<int>(INT32_MAX * 23u + 8993));
}

TEST(SColor, EachChannelWrapsByItself)
{
    const SColor colour{200, 100, 50, 255};
    // Channels keep the remainder modulo 256 without carrying into a neighbour: 200 + 100 = 300
    // gives 44, and alpha 255 + 1 gives 0.
    EXPECT_EQ((colour + SColor{100, 100, 100, 1}).ToString(), "R=44 G=200 B=150 A= 0");
    // A plain number applies to alpha too: 255 - 60 = 195, while blue goes below zero, 50 - 60 =
    // -10, and becomes 246.
    EXPECT_EQ(colour - 60, (SColor{140, 40, 246, 195}));
    EXPECT_EQ(colour / 255, (SColor{0, 0, 0, 1}));
    EXPECT_EQ(colour * 2, (SColor{144, 200, 100, 254}));
    EXPECT_EQ((colour * SColor{2, 3, 4, 5}), (SColor{144, 44, 200, 251}));
    EXPECT_EQ((colour % SColor{7, 9, 11, 13}), (SColor{4, 1, 6, 8}));
    EXPECT_EQ(colour % 7, (SColor{4, 2, 1, 3}));
    EXPECT_THROW(colour % SColor::Black(), DivideByZeroException);
    EXPECT_THROW(colour / 0, DivideByZeroException);
}

TEST(SColor, KnowsItsConstantsAndTheParityOfRedAndGreen)
{
    EXPECT_EQ(SColor::Clear(), (SColor{0, 0, 0, 0}));
    EXPECT_EQ(SColor::White(), (SColor{255, 255, 255, 255}));
    EXPECT_EQ(SColor::Black().ToString(), "R=0 G=0 B=0 A= 255");
    EXPECT_NE((SColor{1, 2, 3, 4}), (SColor{1, 2, 3, 5}));
    // Red and green add up to 3, which is odd; counting blue as well would give 4.
    EXPECT_TRUE((SColor{1, 2, 1, 0}).IsOdd());
    EXPECT_TRUE((SColor{1, 3, 0, 0}).IsEven());
    // Colours key hashed containers; a channel moved to another place makes another key.
    const std::unordered_set<SColor> keys{SColor{1, 2, 3, 4}, SColor{4, 3, 2, 1}, SColor{1, 2, 3, 4}};
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_NE(std::hash<SColor>()(SColor{1, 2, 3, 4}), std::hash<SColor>()(SColor{4, 3, 2, 1}));
}

TEST(AverageCounter, FollowsItsWindow)
{
    AverageCounter counter(3);
    // The average divides by the samples present until the window is full: 3, 9 / 2, 18 / 3. Then
    // 12 pushes out the 3, leaving 27 / 3 = 9.
    for (const auto& [sample, average] : {std::pair{3.f, 3.f}, {6, 4.5f}, {9, 6}, {12, 9}})
    {
        counter.Add(sample);
        EXPECT_EQ(counter.Average(), average);
    }
    EXPECT_EQ(counter.GetFluctuation(), 3);

    counter.Fill(5);
    EXPECT_EQ(counter.GetFluctuation(), 0);
    counter.Add(11);
    // The window is now 5, 5, 11 with mean 7, and the expected 2 is the mean less the smallest
    // sample, as 9 - 6 = 3 was before.
    EXPECT_EQ(counter.GetFluctuation(), 2);
    EXPECT_EQ(counter.Sum(), 21);

    // A cleared window starts again from nothing.
    counter.Clear();
    EXPECT_EQ(counter.Average() + counter.Sum(), 0);
    counter.Add(6);
    // The average counts one sample and is 6, but the 2 expected here equals 6 / 3, the sum spread
    // over the whole window, less an empty slot's 0.
    EXPECT_EQ(counter.GetFluctuation(), 2);
    EXPECT_EQ(counter.Average(), 6);
}
}
}
