/*
 * Tests random draws, the bag that deals out each index once per cycle, and the choice of values
 * by weight. Tests on the Chance fixture run from a fixed seed, so their outcomes repeat from run
 * to run. They mostly draw many times and compare the set of distinct results with what the range
 * allows. The weight tests need no generator, as they pass the random number in themselves.
 */
#include "utility/random/ProbabilityHolder.h"
#include "utility/random/ProbabilityValue.h"
#include "utility/random/Random.h"
#include "utility/random/URNG.h"

#include <gmock/gmock.h>

namespace Utility
{
namespace
{
using testing::ElementsAre;

class Chance : public testing::Test
{
protected:
    Chance() { Seeds::Fix(1); }
    // Removes the fixed seed, so that tests outside the fixture do not inherit it.
    ~Chance() override { Seeds::SetProvider(nullptr); }

    // Collects the distinct results of 200 draws. The set is sorted, so expected values are listed
    // in ascending order.
    static std::set<int> Outcomes(const std::function<int()>& draw)
    {
        std::set<int> outcomes;
        for (int count = 0; count < 200; ++count)
            outcomes.insert(draw());
        return outcomes;
    }
};

TEST_F(Chance, TheSharedGeneratorFollowsTheSeeds)
{
    const int first = RandomInt();
    Seeds::Fix(2);
    EXPECT_NE(RandomInt(), first);
    Seeds::Fix(1);
    EXPECT_EQ(RandomInt(), first);
}

TEST_F(Chance, RangesLeaveOutTheirEndAndTheExcludedValue)
{
    EXPECT_THAT(Outcomes([] { return RandomRange(-1, 2); }), ElementsAre(-1, 0, 1));
    EXPECT_THAT(Outcomes([] { return RandomRange(0); }), ElementsAre(0));
    // The distance between these ends does not fit in an int, so a plain subtraction would
    // overflow. Both signs must still turn up.
    EXPECT_THAT(Outcomes([] { return RandomRange(INT32_MIN, INT32_MAX) < 0; }), ElementsAre(0, 1));
    EXPECT_THAT(Outcomes([] { return RandomRangeExcluding(5, 9, 6); }), ElementsAre(5, 7, 8));
    EXPECT_THAT(Outcomes([] { return RandomRangeExcluding(5, 7, 20); }), ElementsAre(5, 6));
    // Excluding the only value leaves nothing to choose from, and that value is returned all the
    // same.
    EXPECT_THAT(Outcomes([] { return RandomRangeExcluding(5, 6, 5); }), ElementsAre(5));
    EXPECT_THROW(RandomRange(2, 1), ArgumentOutOfRangeException);
}

TEST_F(Chance, FloatsAndChoicesStayInsideTheirRange)
{
    EXPECT_THAT(Outcomes([] { return RandomBool(0); }), ElementsAre(0));
    EXPECT_THAT(Outcomes([] { return RandomBool(1); }), ElementsAre(1));
    EXPECT_THAT(Outcomes([] { return RandomBool(0.5); }), ElementsAre(0, 1));
    // In tenths: [2, 3) and [0, 4).
    EXPECT_THAT(Outcomes([] { return static_cast<int>(RandomRange(2.f, 3.f) * 10); }),
                testing::Each(testing::AllOf(testing::Ge(20), testing::Lt(30))));
    EXPECT_THAT(Outcomes([] { return static_cast<int>(RandomRange(4.f) * 10); }), testing::Each(testing::Lt(40)));
    // Guards against draws that stay in range but bunch together: more than 30 of the 40 possible
    // tenths must appear.
    EXPECT_GT(Outcomes([] { return static_cast<int>(RandomRange(4.f) * 10); }).size(), 30u);
    EXPECT_THAT(Outcomes([] { return Random(std::vector{4, 5, 6}); }), ElementsAre(4, 5, 6));
    EXPECT_EQ(Random(std::vector<int>()), 0);
}

TEST_F(Chance, ABagNeverStartsACycleWithItsLastValue)
{
    URNG bag(2);
    // Two values leave no room for chance. The first draw may not take the value in last place, 1,
    // so it gives 0 and then 1; the next cycle gives 1 and 0. Braces evaluate the calls from left
    // to right.
    EXPECT_THAT((std::vector{bag.Get(), bag.Get(), bag.Get(), bag.Get()}), ElementsAre(0, 1, 1, 0));
    EXPECT_THAT(Outcomes([] { return URNG(4).Get(); }), ElementsAre(0, 1, 2));

    // Starting a new cycle at the same size keeps the order that the draws so far have left.
    URNG restarted(2);
    restarted.Get();
    restarted.ReInit(2);
    // A fresh bag would give 0 and 1, as above; the 0 drawn before the restart has turned the
    // order round.
    EXPECT_THAT((std::vector{restarted.Get(), restarted.Get()}), ElementsAre(1, 0));

    URNG single(1);
    EXPECT_THAT((std::vector{single.Get(), single.Get(), single.Get()}), ElementsAre(0, 0, 0));
    URNG empty(0);
    EXPECT_THROW(empty.Get(), InvalidOperationException);
    EXPECT_THROW(URNG(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(empty.ReInit(-2), ArgumentOutOfRangeException);
}

TEST_F(Chance, OneBagWalksListsOfAnySizeOnceEach)
{
    URNG bag;
    for (const std::vector<int>& list : {std::vector{1, 2, 3, 4, 5}, {}, {6}, {7, 8, 9}, {7, 8, 9}})
    {
        std::vector<int> walked;
        for (const int item : URNGEnumerator(list, bag))
            walked.push_back(item);
        EXPECT_THAT(walked, testing::UnorderedElementsAreArray(list));
    }

    // The step that ends a walk draws too: after 0 and 1 it took the 1 that opens the next cycle.
    URNG pair(2);
    const std::vector two{'a', 'b'};
    for (URNGEnumerator walk(two, pair); walk.MoveNext();)
        ;
    EXPECT_EQ(pair.Get(), 0);
}

TEST(ProbabilityHolder, NeverPicksAValueWithoutWeight)
{
    ProbabilityHolder<char> holder;
    const auto pick = [&](float random) {
        char value;
        return holder.TryGet(random, value) ? value : '-';
    };
    holder.Set('a', 1);
    holder.Set('b', 0);
    holder.Set('c', 3);
    // The weights add up to 4, so a covers the numbers below 0.25 and c the rest. The boundary
    // itself goes to c, a number below 0 counts as the start, and 1 lies past the end.
    EXPECT_EQ((std::string{pick(-1), pick(0.2f), pick(0.25f), pick(1)}), "aac-");
    // A negative weight counts as zero, which leaves c the whole range.
    holder.Set('a', -5);
    EXPECT_EQ((std::string{pick(-1), pick(0), pick(0.99f)}), "ccc");
    EXPECT_EQ(holder['a'] + holder['z'], 0);
    holder.Init();
    EXPECT_EQ((std::string{pick(0), holder['c'] == 0 ? '0' : '?'}), "-0");
    holder['b'] = 2;
    holder['d'] = -1;
    EXPECT_EQ(holder['b'], 2);
    EXPECT_EQ(holder['d'], 0);
    EXPECT_EQ((std::string{pick(0), pick(1)}), "b-");

    EXPECT_EQ((ProbabilityValue<int>{.Probability = 0.5f, .Value = 7}.ToString()), "7 (0.5)");
}
}
}
