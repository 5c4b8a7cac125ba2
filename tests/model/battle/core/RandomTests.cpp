/*
 * Checks a seeded random source and the weighted picks built on it. Where the number of draws
 * matters, the same seed is loaded twice and the next Int must agree, since a draw too many or too
 * few would shift it. Distribution checks count outcomes over many draws from a set seed, so they
 * come out the same at each run. A source has to be seeded before it is drawn from.
 */
#include "model/battle/core/RandomExtensions.h"
#include "utility/random/ProbabilityValue.h"

#include <gmock/gmock.h>

namespace GameEngine
{
using testing::ElementsAre;
using Weighted = std::vector<Utility::ProbabilityValue<char>>;

TEST(DeterministicRandom, SourcesStartedTogetherDrawDifferentlyUnlessLoadedAlike)
{
    // With fixed seeds the inequality below cannot fail by chance on some runs. The provider is
    // global, so it is reset at the end.
    Utility::Seeds::Fix(1);
    const ScopedRandom first, second;
    EXPECT_NE(first->Int(), second->Int());

    first->Load(7);
    second->Load(7);
    EXPECT_EQ(first->Int(), second->Int());
    Utility::Seeds::SetProvider(nullptr);
}

TEST(DeterministicRandom, AReusedSourceMustBeSeededAgain)
{
    DeterministicRandom::CreateAndStart()->DestroyToPool();
    // Create gives a source without a seed, even if its body was seeded in an earlier use, so the
    // first draw must throw.
    DeterministicRandom* random = DeterministicRandom::Create();
    EXPECT_THROW(random->Float(), Utility::NullReferenceException);
    random->DestroyToPool();
}

TEST(DeterministicRandom, RangesKeepTheirBoundsAndLeaveOutTheExcludedValue)
{
    const ScopedRandom random;
    random->Load(3);
    const auto outcomes = [&](auto draw) {
        std::map<int, int> seen;
        for (int each = 0; each < 400; ++each)
            ++seen[draw()];
        return seen;
    };
    const auto values = [](const std::map<int, int>& seen) {
        std::vector<int> keys;
        for (const auto& [value, count] : seen)
            keys.push_back(value);
        return keys;
    };
    EXPECT_THAT(values(outcomes([&] { return random->IntRange(3); })), ElementsAre(0, 1, 2));
    EXPECT_THAT(values(outcomes([&] { return random->IntRange(-2, 1); })), ElementsAre(-2, -1, 0));
    // An empty range gives its bound, while a reversed one throws.
    EXPECT_THAT(values(outcomes([&] { return random->IntRange(4, 4); })), ElementsAre(4));
    EXPECT_THROW(random->IntRange(5, 4), Utility::ArgumentOutOfRangeException);
    EXPECT_THROW(random->IntRange(-1), Utility::ArgumentOutOfRangeException);

    // The values on each side of the excluded one are equally likely.
    const auto split = outcomes([&] { return random->IntRangeExcluding(5, 8, 6); });
    EXPECT_THAT(values(split), ElementsAre(5, 7));
    // Half of 400 is 200, with a standard deviation of 10, so 40 leaves room for four of them.
    EXPECT_NEAR(split.at(5), 200, 40);
    // The range holds 5 alone, so there is nothing else to give and the excluded value comes back.
    EXPECT_THAT(values(outcomes([&] { return random->IntRangeExcluding(5, 6, 5); })), ElementsAre(5));
    EXPECT_THAT(values(outcomes([&] { return random->IntRangeExcluding(5, 8, 9); })), ElementsAre(5, 6, 7));
    // An excluded value outside the range, the top one included, costs no second draw.
    for (int seed = 0; seed < 20; ++seed)
    {
        random->Load(seed);
        const int plain = random->IntRange(5, 8), next = random->Int();
        random->Load(seed);
        EXPECT_EQ(random->IntRangeExcluding(5, 8, 8), plain);
        EXPECT_EQ(random->Int(), next);
    }
    random->Load(3);

    // In tenths: [0, 4) and [2, 3).
    const auto wide = outcomes([&] { return static_cast<int>(random->FloatRange(4) * 10); });
    EXPECT_GE(wide.begin()->first, 0);
    EXPECT_LT(wide.rbegin()->first, 40);
    // Of the 40 possible tenths more than 30 must turn up, so draws stuck in one part of the range
    // would fail.
    EXPECT_GT(wide.size(), 30u);
    const auto narrow = outcomes([&] { return static_cast<int>(random->FloatRange(2, 3) * 10); });
    EXPECT_GE(narrow.begin()->first, 20);
    EXPECT_LT(narrow.rbegin()->first, 30);
}

TEST(RandomExtensions, PicksInProportionToWeight)
{
    const ScopedRandom random;
    random->Load(1);
    const Weighted list{{1, 'a'}, {0, 'b'}, {3, 'c'}};
    std::map<char, int> picks;
    for (int draw = 0; draw < 4000; ++draw)
        ++picks[RandomExtensions::ProbabilityRandom(list, *random)];

    // The size is checked first, since indexing the map would add a missing key. The weights sum
    // to 4, so 'a' gets a quarter of the 4000 draws and 'b', with 0, gets none.
    EXPECT_EQ(picks.size(), 2);
    EXPECT_NEAR(picks['a'], 1000, 100);
    EXPECT_NEAR(picks['c'], 3000, 100);
}

TEST(RandomExtensions, FailsOnlyWhenNoWeightIsPositive)
{
    const ScopedRandom random;
    random->Load(1);
    EXPECT_EQ(RandomExtensions::ProbabilityRandom(Weighted{}, *random, '?'), '?');
    int index = -1;
    EXPECT_FALSE(RandomExtensions::TryRandomIndex(Weighted{}, *random, index));
    // A failed uniform pick leaves 0 in the index and a failed weighted one -1, so callers must
    // test the return value and not the index.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(RandomExtensions::RandomIndex(Weighted{}, *random), -1);
    EXPECT_FALSE(RandomExtensions::TryProbabilityRandomIndex(Weighted{}, *random, index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(RandomExtensions::ProbabilityRandom(Weighted{{0, 'a'}, {0, 'b'}}, *random, '?'), '?');
    char picked = '?';
    EXPECT_FALSE(RandomExtensions::TryProbabilityRandom(Weighted{{0, 'a'}}, *random, picked));
    EXPECT_EQ(picked, '\0') << "a failed pick gives the default value";

    // An empty list costs no draw, except through a weight function, which draws over the empty sum.
    const ScopedRandom twin;
    random->Load(2);
    twin->Load(2);
    RandomExtensions::RandomIndex(Weighted{}, *random);
    RandomExtensions::ProbabilityRandomIndex(Weighted{}, *random);
    EXPECT_EQ(random->Int(), twin->Int());
    EXPECT_EQ(RandomExtensions::CustomProbabilityRandomIndex(Weighted{}, *random, &Weighted::value_type::Probability),
              -1);
    // Makes up for the one draw that the weight function variant took.
    twin->Int();
    EXPECT_EQ(random->Int(), twin->Int());

    // With the smallest weight there is, every other draw rounds up to the whole sum.
    const Weighted tiny{{std::numeric_limits<float>::denorm_min(), 'a'}, {0, 'b'}};
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_EQ(RandomExtensions::ProbabilityRandom(tiny, *random, '?'), 'a');

    // A negative weight enters the sum like any other. Over a sum of 0 or less the draw runs past the last item, and
    // the pick fails even though one weight is positive.
    for (int draw = 0; draw < 20; ++draw)
    {
        // The four sums are 1, -0.5, 0 and -1. In the first, the running sum is -1 after 'a',
        // below every draw, and 1 after 'b'.
        EXPECT_EQ(RandomExtensions::ProbabilityRandom(Weighted{{-1, 'a'}, {2, 'b'}}, *random, '?'), 'b');
        EXPECT_EQ(RandomExtensions::ProbabilityRandom(Weighted{{-1, 'a'}, {0.5f, 'b'}}, *random, '?'), '?');
        EXPECT_EQ(RandomExtensions::ProbabilityRandom(Weighted{{-1, 'a'}, {1, 'b'}}, *random, '?'), '?');
        EXPECT_EQ(RandomExtensions::ProbabilityRandom(Weighted{{-1, 'a'}, {0, 'b'}}, *random, '?'), '?');
    }
}
}
