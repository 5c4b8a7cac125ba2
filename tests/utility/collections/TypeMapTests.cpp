/*
 * Checks tables that pick a function by the run-time class of an object, and a factory that picks
 * one by the type to be made. Price runs a table on one object; the tests differ in how the table
 * is built: directly, with another table inside, or by a builder. Copies of a table share its
 * entries, so what is added to one shows in the other.
 */
#include "utility/collections/TypeFactory.h"
#include "utility/collections/TypeMap.h"

#include <gtest/gtest.h>

namespace Utility
{
namespace
{
struct Thing
{
    virtual ~Thing() = default;
};

struct Coin : Thing
{
    int Worth = 5;
};

struct RareCoin : Coin
{
};

struct Box : Thing
{
    explicit Box(const Thing* inside) : Inside(inside) {}

    const Thing* Inside;
};

using Prices = TypeMap<Thing, int, int>;

// Runs the table at a rate of 3 and gives nothing when no entry fits, in which case the -1 must
// have been overwritten with 0.
std::optional<int> Price(const Prices& prices, const Thing& thing)
{
    constexpr int rate = 3;
    int price = -1;
    if (prices.Execute(&thing, rate, price))
        return price;
    EXPECT_EQ(price, 0);
    return std::nullopt;
}

int PriceOfCoin(const Coin& coin, int rate)
{
    return coin.Worth * rate;
}

TEST(TypeMap, KeysOnTheExactClassAndRecursesInACopyToo)
{
    Prices prices = Prices().Map<Coin>(PriceOfCoin).Recurse<Box>(&Box::Inside);
    const Coin coin;
    const RareCoin rare;
    const Box box(&coin);
    // One box leads to the other and that one to the coin, so the price is 5 * 3 = 15. RareCoin
    // derives from Coin but has no entry of its own, so it gets no price.
    EXPECT_EQ(Price(prices, Box(&box)), 15);
    EXPECT_EQ(Price(prices, rare), std::nullopt);
    EXPECT_EQ(Price(prices, Box(&rare)), std::nullopt);
    EXPECT_EQ(Price(prices, Box(nullptr)), std::nullopt);
    EXPECT_THROW(prices.Map<Coin>(&Coin::Worth), ArgumentException);
}

TEST(TypeMap, ASubMapHasEntriesOfItsOwn)
{
    const auto fill = [](Prices& inside) { inside.Map<Coin>(&Coin::Worth); };
    const auto prices = Prices().Map<Coin>(PriceOfCoin).SubMap<Box, Thing>(&Box::Inside, fill);
    const Coin coin;
    const Box box(&coin);
    EXPECT_EQ(Price(prices, box), 5);
    // The inner table knows Coin but not Box, so a box within a box finds nothing.
    EXPECT_EQ(Price(prices, Box(&box)), std::nullopt);
}

TEST(TypeMap, ASubTableAndCopiesShareTheirEntries)
{
    Prices inside;
    Prices prices = Prices().SubMap<Box, Thing>(&Box::Inside, inside);
    const Prices copy = prices;
    const Coin coin;
    EXPECT_EQ(Price(copy, Box(&coin)), std::nullopt);

    inside.Map<Coin>(&Coin::Worth);
    prices.Map<RareCoin>([](const RareCoin&) { return 99; });
    EXPECT_EQ(Price(copy, Box(&coin)), 5);
    EXPECT_EQ(Price(copy, RareCoin()), 99);
}

TEST(TypeMap, BuildersFillATableInOneExpression)
{
    const Prices prices = TypeMapBuilder::Create<Thing, int, int>()
                              .Map<Coin>(PriceOfCoin)
                              .SubMap<Box, Thing>(&Box::Inside,
                                                  [](TypeMapBuilder::Builder<Thing, int, int>& inside) {
                                                      // Recurse stays in the inner table here, so a coin
                                                      // two boxes deep costs its worth of 5 and not 5 * 3.
                                                      inside.Map<Coin>(&Coin::Worth).Recurse<Box>(&Box::Inside);
                                                  })
                              .Build();
    const Coin coin;
    const Box box(&coin);
    EXPECT_EQ(Price(prices, coin), 15);
    EXPECT_EQ(Price(prices, Box(&box)), 5);
    EXPECT_EQ(Price(prices, RareCoin()), std::nullopt);

    const Prices fromTable = Prices::Create()
                                 .Recurse<Box>(&Box::Inside)
                                 .SubMap<Coin, Thing>([](const Coin& coin) -> const Thing* { return &coin; }, prices)
                                 .Build();
    EXPECT_EQ(Price(fromTable, Box(&coin)), 15);
}

TEST(TypeFactory, KeysOnWhatIsMade)
{
    TypeFactory factory;
    factory.Add<std::string, int>([](int count) { return std::string(count, '*'); });
    EXPECT_EQ(factory.Create<std::string>(2), "**");
    // A function for texts exists but takes an int, so a float fails differently from a type that
    // was never added.
    EXPECT_THROW(factory.Create<std::string>(2.f), NullReferenceException);
    EXPECT_THROW(factory.Create<int>(2), KeyNotFoundException);
}
}
}
