/*
 * Checks the helpers that read, remove, select and fold over lists, above all at the edges:
 * positions outside the list, an empty list, and a missing one, which is an optional without a
 * value. The last two are kept apart: an empty source clears the destination, a missing one leaves
 * it alone. A failed TryFind or TryFastFromEnd returns false and puts the default in its output.
 */
#include "utility/collections/ListAccess.h"
#include "utility/collections/ListQueries.h"
#include "utility/collections/OrderedMap.h"

#include <gmock/gmock.h>

#include <list>

namespace Utility
{
namespace
{
using Numbers = std::vector<int>;
using testing::ElementsAre;
using testing::Optional;
using testing::Pair;

const std::optional<Numbers> Missing;

bool IsEven(int number)
{
    return number % 2 == 0;
}

TEST(Lists, PositionsBeyondEitherEndGiveTheDefaultOrTheNearestItem)
{
    const Numbers list{10, 20, 30};
    const struct
    {
        // FromEnd counts from 1, so 1 is the last item and 3 the first. A 0 in FromStart or
        // FromEnd means that nothing was found, which works because no item is 0.
        int Position, FromStart, FromEnd, Clamped;
    } cases[] = {{INT32_MIN, 0, 0, 10}, {-1, 0, 0, 10}, {0, 10, 0, 10}, {1, 20, 30, 20}, {3, 0, 10, 30}, {4, 0, 0, 30}};
    for (const auto& [position, fromStart, fromEnd, clamped] : cases)
    {
        SCOPED_TRACE(position);
        int value = -1;
        EXPECT_EQ(EFastIndex(std::list{10, 20, 30}, position), fromStart);
        EXPECT_EQ(TryFastFromEnd(list, position, value), fromEnd != 0);
        EXPECT_EQ(value, fromEnd);
        EXPECT_EQ(GetClamped(list, position), clamped);
        EXPECT_EQ(GetClamped(Numbers(), position), 0);
        EXPECT_EQ(GetClamped(Missing, position), 0);
    }
    EXPECT_EQ(FastFirst(list) + FastLast(list), 40);
    EXPECT_EQ(FastFirst(Missing) + FastLast(Numbers()), 0);
    EXPECT_THROW(FastFromEnd(list, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(FastFromEnd(Missing, 1), NullReferenceException);
}

TEST(Lists, RemovingMovesTheLastItemIntoTheGap)
{
    Numbers list{1, 2, 3, 4};
    FastRemoveAt(list, 1);
    EXPECT_THAT(list, ElementsAre(1, 4, 3));
    EXPECT_THROW(FastRemoveAt(list, 3), ArgumentOutOfRangeException);

    int last = 0;
    EXPECT_TRUE(FastRemoveLast(list, last));
    EXPECT_EQ(last, 3);
    FastRemoveAt(list, 1);
    // With one item left, position 7 still removes it, while the empty list further down refuses
    // even 0.
    FastRemoveAt(list, 7);
    EXPECT_FALSE(FastRemoveLast(list, last));
    EXPECT_FALSE(FastRemoveLast(list));
    std::optional<Numbers> missing;
    EXPECT_FALSE(FastRemoveLast(missing));
    EXPECT_THROW(FastRemoveAt(list, 0), ArgumentOutOfRangeException);
}

TEST(Lists, AWalkVisitsWhatIsAppendedMeanwhile)
{
    Numbers list{1};
    const auto grow = [&](const int& number) {
        if (number < 8)
            list.push_back(2 * number);
        return number;
    };
    // The length is read again at each step: 1 adds 2, 2 adds 4, 4 adds 8, and 8 adds nothing,
    // which ends the walk.
    EXPECT_THAT(FastSelect(list, grow), Optional(ElementsAre(1, 2, 4, 8)));
}

TEST(Lists, AMissingSourceOrFunctionLeavesTheDestinationButAnEmptySourceClearsIt)
{
    const std::function<bool(int)> none;
    Numbers dest{7};
    FastFilter(Missing, dest, IsEven);
    FastFilter(Numbers{2}, dest, none);
    EXPECT_THAT(dest, ElementsAre(7));
    EXPECT_EQ(FastFilter(Missing, IsEven), std::nullopt);
    EXPECT_EQ(FastFilter(Numbers(), IsEven), Numbers());
    EXPECT_FALSE(FastContains(Numbers{2}, none));

    // The empty filter at the end lets both items through, unlike the empty predicate given to
    // FastFilter, which stops the work. The results 10 * 5 + 0 = 50 and 10 * 6 + 1 = 61 replace
    // the old 7.
    FastSelect(Numbers{5, 6}, dest, [](int number, int index) { return 10 * number + index; }, none);
    EXPECT_THAT(dest, ElementsAre(50, 61));
}

TEST(Lists, SequencesAreSearchedSelectedAndFoldedInOrder)
{
    const std::list numbers{1, 2, 3, 4};
    // The text has to start empty for each item, or the star of the refused 1 would show up in the
    // result for 2.
    const TrySelectDelegate<int, std::string> stars = [](int number, std::string& selected) {
        selected.append(number, '*');
        return IsEven(number);
    };
    EXPECT_THAT(EFastSelect(numbers, stars), Optional(ElementsAre("**", "****")));
    EXPECT_EQ(EFastFirst(numbers, IsEven), 2);
    // The item comes first and the total second, so the total runs 9, 91, 912, 9123, 91234.
    EXPECT_EQ(FastAggregate(numbers, [](int digit, int total) { return 10 * total + digit; }, 9), 91234);
    EXPECT_EQ(Sum(Numbers{INT32_MAX, 1}), INT32_MIN);

    int found = -1;
    EXPECT_FALSE(TryFind(Numbers{1, 3}, IsEven, found));
    EXPECT_EQ(found, 0);

    // The context forms pass the context beside each item, and the index to a predicate that takes one.
    const auto isMultiple = [](int number, int divisor) { return number % divisor == 0; };
    EXPECT_TRUE(FastContains(Numbers{1, 5, 9}, 3, isMultiple));
    EXPECT_FALSE(FastContains(Numbers{1, 5}, 3, isMultiple));
    EXPECT_TRUE(FastContains(Numbers{4, 7}, 7,
                             [](int number, int wanted, int index) { return number == wanted && index == 1; }));
    EXPECT_FALSE(FastContains(Missing, 3, isMultiple));
    found = -1;
    EXPECT_TRUE(TryFind(Numbers{4, 6, 9, 12}, 3, isMultiple, found));
    EXPECT_EQ(found, 6);
    EXPECT_FALSE(TryFind(Numbers{4}, 3, isMultiple, found));
    EXPECT_EQ(found, 0);

    int calls = 0;
    auto lazy = EFastSelectToEnumarable(numbers, [&](int number) { return ++calls, -number; });
    // Just the item asked for is computed, so a single call is counted.
    EXPECT_EQ(lazy[2], -3);
    EXPECT_EQ(calls, 1);

    // Each walk sees the source as it is then.
    std::optional<Numbers> later;
    const auto tagged = EFastSelectToEnumarable(later, [](int number, int index) { return 10 * number + index; });
    const auto walk = [&] {
        Numbers seen;
        for (const int number : tagged)
            seen.push_back(number);
        return seen;
    };
    EXPECT_THAT(walk(), ElementsAre());
    // The view refers to the optional itself, so it sees a list that is put in later.
    later = Numbers{1, 2};
    EXPECT_THAT(walk(), ElementsAre(10, 21));
    later->push_back(3);
    EXPECT_THAT(walk(), ElementsAre(10, 21, 32));
    EXPECT_THROW(tagged[3], ArgumentOutOfRangeException);
}

TEST(Lists, ADictionaryRefusesARepeatedKey)
{
    OrderedMap<bool, int> byParity;
    EXPECT_THROW(FastToDictionary(Numbers{1, 2, 3}, byParity, IsEven, std::identity()), ArgumentException);
    // The call before failed at 3, the second odd number. This one has to start afresh, or any
    // keys left behind would clash with its own.
    FastToDictionary(Numbers{4, 5}, byParity, IsEven, std::identity());
    EXPECT_THAT(byParity, ElementsAre(Pair(true, 4), Pair(false, 5)));
}
}
}
