/*
 * Checks the containers where a change could easily break them: order and lookup after removals,
 * two sides that must hold the same pairs, views that read their source at each walk, and elements
 * that know their own place. The tests build a small container, change it and compare its whole
 * content, so an entry out of place shows as well as a missing one. The views keep no copy, so
 * their sources have to outlive them.
 */
#include "utility/collections/IndexedQueue.h"
#include "utility/collections/IOrderable.h"
#include "utility/collections/LiveSequence.h"
#include "utility/collections/Map.h"
#include "utility/collections/UnorderedSet.h"

#include <gmock/gmock.h>

namespace Utility
{
namespace
{
using testing::ElementsAre;
using testing::Pair;
using testing::ThrowsMessage;

TEST(OrderedMap, KeepsItsOrderWhileItGrowsAnIndexAndLosesItAgain)
{
    OrderedMap<int, int> map;
    for (int key = 40; key > 0; --key)
        map.Add(key, -key);
    // Takes out 39 down to 2 and looks up the next key each time, since the entries behind a
    // removed one must still be found. Values are negated keys, so after 39 has gone, key 38 must
    // give 1 - 39 = -38.
    for (int removed = 39; removed > 1; --removed)
    {
        ASSERT_TRUE(map.Remove(removed));
        ASSERT_THROW(map.At(removed), KeyNotFoundException);
        ASSERT_EQ(map.At(removed - 1), 1 - removed);
    }
    map[7] = 7;
    EXPECT_THROW(map.Add(1, 0), ArgumentException);
    EXPECT_THAT(map, ElementsAre(Pair(40, -40), Pair(1, -1), Pair(7, 7)));
}

TEST(Map, BothSidesAlwaysHoldTheSamePairs)
{
    using Names = Map<int, std::string>;
    Names map({{1, "x"}, {2, "y"}});
    // Here both 1 and y are taken, and the first side is the one reported. In the next call 3 is
    // free but x is taken; the refused pair must leave no 3 behind, which the failing Remove(3)
    // shows.
    EXPECT_THAT([&] { map.Add(1, "y"); },
                testing::Throws<ArgumentException>(testing::Field(&ArgumentException::ParamName, "t1")));
    EXPECT_THAT([&] { map.Add(3, "x"); },
                testing::Throws<ArgumentException>(testing::Field(&ArgumentException::ParamName, "t2")));
    EXPECT_FALSE(map.Remove(3));
    std::string name = "kept";
    EXPECT_FALSE(map.Forward.TryGet(3, name));
    EXPECT_EQ(name, "");

    EXPECT_TRUE(map.Remove(1));
    map.Add(3, "x");
    EXPECT_THAT(map.Forward.Keys(), ElementsAre(2, 3));
    EXPECT_THAT(map.Reverse.ToDictionary(), ElementsAre(Pair("y", 2), Pair("x", 3)));
    EXPECT_THROW(Names({{1, "x"}, {2, "x"}}), ArgumentException);
}

TEST(Map, ReadsTheDictionaryThatItWasMadeFromAsItsForwardSide)
{
    const auto names = std::make_shared<OrderedMap<int, std::string>>();
    names->Add(1, "x");
    Map<int, std::string> map(names);
    // The keys and values of a side are views of it, not copies.
    const auto keys = map.Forward.Keys();
    const auto values = map.Reverse.Values();
    // This goes past the map, so the forward side sees 2 while the reverse side never learns of y;
    // the pair added through the map itself reaches both.
    names->Add(2, "y");
    map.Add(3, "z");

    EXPECT_THAT(keys, ElementsAre(1, 2, 3));
    EXPECT_THAT(*names, ElementsAre(Pair(1, "x"), Pair(2, "y"), Pair(3, "z")));
    EXPECT_THAT(map.Reverse.Keys(), ElementsAre("x", "z"));
    EXPECT_THAT(values, ElementsAre(1, 3));

    // A pair that only the shared side knows is not removed by half.
    EXPECT_FALSE(map.Remove(2));
    EXPECT_THAT(*names, ElementsAre(Pair(1, "x"), Pair(2, "y"), Pair(3, "z")));
}

// The odd numbers of a list, read where the list lies.
struct OddOf
{
    const std::vector<int>* Numbers = nullptr;

    std::size_t Count() const { return Numbers ? Numbers->size() : 0; }
    int At(std::size_t index) const { return (*Numbers)[index]; }
    bool Wanted(std::size_t index) const { return At(index) % 2 != 0; }
};

// A live sequence counts, indexes and copies by walking, so each of them sees the list as it is when asked.
TEST(LiveSequence, CountsIndexesAndCopiesTheListAsItIsWhenAsked)
{
    std::vector<int> numbers{2, 3, 4, 5};
    const LiveSequence<OddOf> odd({&numbers});
    EXPECT_THAT(odd, testing::ElementsAre(3, 5));
    numbers.insert(numbers.begin(), 1);
    numbers.push_back(8);
    // The list is now 1, 2, 3, 4, 5, 8, so the odd ones are 1, 3, 5 and index 1 holds 3.
    EXPECT_EQ(odd.size(), 3u);
    EXPECT_EQ(odd[1], 3);
    EXPECT_EQ(odd.front(), 1);
    EXPECT_EQ(odd.back(), 5);
    EXPECT_THROW(odd[3], std::out_of_range);
    const std::vector<int> kept = odd;
    EXPECT_EQ(std::vector(odd.begin(), odd.end()), kept);
    numbers.clear();
    EXPECT_THAT(kept, testing::ElementsAre(1, 3, 5));
    EXPECT_TRUE(odd.empty());
    EXPECT_THROW(odd.back(), std::out_of_range);
}

// Its walks are views that read the queue as it stands when each walk begins.
TEST(IndexedQueue, GrowsWhileItIsWrappedRound)
{
    // A starting size of 0 must still leave the queue able to grow.
    IndexedQueue<char> least(0);
    least.Enqueue('x');
    least.Enqueue('y');
    EXPECT_EQ(least.Dequeue(), 'x');

    IndexedQueue<char> queue(2);
    const auto oldestFirst = queue.AsIndexedEnumerable();
    const auto newestFirst = queue.AsReversedEnumerable();
    EXPECT_TRUE(oldestFirst.empty());
    EXPECT_THAT([&] { queue.Dequeue(); }, ThrowsMessage<InvalidOperationException>("Queue is empty"));
    // One item in and out moves the start on, so a and b already wrap round the two places, and c
    // makes the queue grow in that state.
    queue.Enqueue('-');
    queue.Dequeue();
    for (const char letter : {'a', 'b', 'c'})
        queue.Enqueue(letter);

    using Item = IndexedQueue<char>::IndexedValue;
    EXPECT_THAT(queue.AsReversedIndexedEnumerable(), ElementsAre(Item{2, 'c'}, Item{1, 'b'}, Item{0, 'a'}));
    EXPECT_THAT(oldestFirst, ElementsAre(Item{0, 'a'}, Item{1, 'b'}, Item{2, 'c'}));
    EXPECT_EQ(queue.Dequeue(), 'a');
    EXPECT_EQ(queue[1], 'c');
    EXPECT_THAT(newestFirst, ElementsAre('c', 'b'));
    EXPECT_THAT(queue.AsEnumerable(), ElementsAre('b', 'c'));
}

TEST(UnorderedSet, TellsTheMovedElementItsNewPlace)
{
    UnorderedSetElement a, b, c, d;
    UnorderedSet<UnorderedSetElement> set;
    for (UnorderedSetElement* element : {&a, &b, &c, &d})
        set.Add(*element);
    set.Remove(d);
    set.Remove(d);
    // The last element, c, fills the gap at 1 and has to be told so, or its own removal later
    // would look in the wrong place. The second removal of d just before changes nothing.
    set.Remove(b);
    EXPECT_EQ(c.Index, 1);
    EXPECT_THAT(std::vector(set.begin(), set.end()), ElementsAre(&a, &c));

    set.Remove(a);
    set.Remove(c);
    set.Remove(c);
    EXPECT_EQ(set.Count(), 0);

    // A lone element goes whatever it is asked to remove.
    set.Add(b);
    set.Remove(d);
    EXPECT_EQ(set.Count(), 0);
}

// Forwarding keeps a temporary a temporary, so the concept can tell whether the call compiles for
// each kind of list.
template <class List>
concept Filterable = requires(List&& list) { GameEngine::FilterOrderable(std::forward<List>(list)); };

TEST(Orderable, TheNearestQualifyingRecordWinsAndTheEarlierOfTwo)
{
    // The filtered view reads its list where it lies, so it refuses a temporary one, which would be gone by the walk.
    using Records = std::vector<std::shared_ptr<GameEngine::IOrderable>>;
    static_assert(Filterable<Records&> && Filterable<const Records&>);
    static_assert(!Filterable<Records> && !Filterable<const Records>);

    using enum GameEngine::FlagNumberComprasionType;
    std::vector<std::shared_ptr<GameEngine::IOrderable>> records;
    for (const int order : {30, 20, 20, 10})
        records.emplace_back(std::make_shared<GameEngine::IOrderable>())->Order = order;

    constexpr int none = -1;
    // The orders are 30, 20, 20, 10 at positions 0 to 3. Above 15 the nearest is 20, first met at
    // 1; unequal to 20 are 30 and 10, equally far away, so the earlier one at 0 wins. The last
    // case uses a mode of 0, which finds nothing.
    const std::tuple<GameEngine::FlagNumberComprasionType, int, int> cases[] = {
        {NumberEquals, 15, none},
        {NumberEquals, 20, 1},
        {NumberNotEquals, 20, 0},
        {NumberGreater, 15, 1},
        {NumberGreater, 30, none},
        {NumberLess, 20, 3},
        {NumberGreaterOrEquals, 20, 1},
        {NumberLessOrEquals, 25, 1},
        {NumberLessOrEquals, 20, 1},
        {NumberGreaterOrEquals, 25, 0},
        {GameEngine::FlagNumberComprasionType(0), 20, none}};
    for (const auto& [mode, order, position] : cases)
    {
        // Starts with a real record, so that a failed search is seen to reset it: position -1
        // reads as null from EFastIndex.
        auto found = records[0];
        EXPECT_EQ(TryFindWithOrder(records, order, found, mode), position != none);
        EXPECT_EQ(found, EFastIndex(records, position)) << static_cast<int>(mode) << " " << order;
    }

    // The filtered form skips nulls, and each walk of its view reads the collection as it is then.
    records.insert(records.begin(), nullptr);
    const auto orderable = GameEngine::FilterOrderable(records);
    EXPECT_EQ(std::ranges::distance(orderable), 4);
    records.emplace_back(std::make_shared<GameEngine::IOrderable>())->Order = 5;
    EXPECT_EQ(std::ranges::distance(orderable), 5);
    GameEngine::IOrderable* lowest = nullptr;
    // Looks for an order above 0, so the new 5 is the nearest; the result is a plain pointer to a
    // record that the list still owns.
    EXPECT_TRUE(TryFindWithOrderWithFilter(records, 0, lowest, NumberGreater));
    EXPECT_EQ(lowest, records.back().get());
}
}
}
