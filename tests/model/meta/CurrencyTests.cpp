/*
 * Exercises the balances a user can hold: plain currency, stamina that regenerates point by point,
 * and an ad allowance that comes back whole after a cycle; the last test covers prices with
 * alternatives. Changes go through the inventory, which logs them, or straight to an item. The two
 * info types are snapshots computed from a prototype, an amount and a start time, and they hold
 * the time arithmetic being checked. Tests advance the fixture's clock and compare what is read
 * with what is stored, so the order of waits and changes matters.
 */
#include "tests/model/meta/MetaTest.h"

#include "model/meta/inventory/AdCurrencyInfo.h"
#include "model/meta/inventory/AdCurrencyItem.h"
#include "model/meta/inventory/AdCurrencyPrototype.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/inventory/StaminaCurrencyPrototype.h"
#include "model/meta/inventory/StaminaInfo.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/shop/ShopItemCost.h"

namespace GameEngine
{
namespace
{
using CurrencyTest = MetaTest;

TEST_F(CurrencyTest, AddingAndSpendingAreLoggedAndTotalled)
{
    EXPECT_EQ(inventory.AddCurrencyItem("coins", 0, false, &tt), (RewardInfo{RewardType::Currency, "coins", 0, 0}));
    EXPECT_EQ(inventory.AddCurrencyItem("coins", 9, false, &tt), (RewardInfo{RewardType::Currency, "coins", 0, 9}));
    inventory.ConsumeCurrencyItem("coins", 9, false, &tt);
    inventory.ConsumeCurrencyItem("coins", 0, false, &tt);

    // A change of zero is valid in both directions and still leaves its row, so four calls give
    // four rows.
    EXPECT_THAT(tt.Take(), ElementsAre(R"({"SubType":"CurrencyEntry","cg":"coins","old":0,"new":0})",
                                       R"({"SubType":"CurrencyEntry","cg":"coins","old":0,"new":9})",
                                       R"({"SubType":"CurrencyEntry","cg":"coins","old":9,"new":0})",
                                       R"({"SubType":"CurrencyEntry","cg":"coins","old":0,"new":0})"));
    EXPECT_EQ(inventory.Coins()->TotalAcquired, 9);
    EXPECT_EQ(inventory.Coins()->TotalConsumed, 9);
}

TEST_F(CurrencyTest, Refusals)
{
    // These five coins are the current balance quoted by the last refusal in the table below.
    Give("coins", 5);
    inventory.AddStaticItem("laser", nullptr);

    ExpectRefused("Can't add currency (crystals). Quantity -1 is negative", [&] { Give("crystals", -1); });
    ExpectRefused("Can't add currency (laser). It already added as WeaponItem", [&] { Give("laser", 1); });
    ExpectRefused("Can't add item (scout). Prototype not found in database", [&] { Give("scout", 1); });
    // The item itself refuses a negative amount, without the inventory's check in front of it.
    ExpectRefused("amount must be >= 0", [&] { inventory.Coins()->Dec(-1, false); });
    ExpectRefused("Can't consume currency item (coins). Quantity -1 is negative",
                  [&] { inventory.CanConsumeCurrency("coins", -1); });

    // The snapshots refuse a negative change in their own words.
    StaminaInfo stamina(*Database::Get<StaminaCurrencyPrototype>("stamina"), 5, now);
    AdCurrencyInfo views(*Database::Get<AdCurrencyPrototype>("views"), 1, now);
    ExpectRefused("Stamina inc amount must be >= 0", [&] { stamina.Inc(-1, true); });
    ExpectRefused("Stamina dec amount must be >= 0", [&] { stamina.Dec(-1, true); });
    ExpectRefused("Inc amount must be >= 0", [&] { views.Inc(-1, true); });
    ExpectRefused("Dec amount must be >= 0", [&] { views.Dec(-1, true); });
    EXPECT_EQ(views.Value(), 1) << "a refused change leaves the allowance as it was";

    // A currency that is absent refuses even a spend of zero, whereas coins held at a balance of
    // zero accept one.
    const std::tuple<std::string, int, std::string> spends[] = {
        {"coins", -2, "Quantity -2 is negative"},
        {"crystals", 0, "Not found in inventory"},
        {"coins", 6, "Not enough (current: 5, required 6)"},
    };
    for (const auto& [guid, amount, reason] : spends)
        ExpectRefused("Can't consume currency item (" + guid + "). " + reason,
                      [&] { inventory.ConsumeCurrencyItem(guid, amount, true, &tt); });
}

TEST_F(CurrencyTest, BalancesAndTotalsStopAtTheLimit)
{
    for (const std::string guid : {"coins", "stamina"})
    {
        // The second gift in a round would overflow the balance. The second round does the same to
        // the consumed total, which would reach twice INT_MAX if it were not held at the limit.
        for (int round = 0; round < 2; ++round)
        {
            Give(guid, INT_MAX);
            Give(guid, INT_MAX);
            EXPECT_EQ(Balance(guid), INT_MAX);
            inventory.ConsumeCurrencyItem(guid, INT_MAX, false, nullptr);
        }
        EXPECT_EQ(inventory.GetValue<CurrencyItem>(guid)->TotalAcquired, INT_MAX);
        EXPECT_EQ(inventory.GetValue<CurrencyItem>(guid)->TotalConsumed, INT_MAX);
    }
}

TEST_F(CurrencyTest, StaminaRegeneratesAndKeepsItsPartialInterval)
{
    Give("stamina", 5);
    const auto stamina = inventory.Stamina();
    Wait(1000);
    // A point takes 300 seconds, so 1000 seconds bring three and leave 100 over. The 12 points
    // still missing take 12 * 300 - 100 = 3500 seconds.
    EXPECT_EQ(stamina->Quantity(), 8);
    EXPECT_EQ(stamina->GetInfo().FullRefillIn(), TimeSpan::FromSeconds(3500));

    // The spend stores the regenerated points but keeps the 100 seconds already waited, so 200
    // remain until the next one.
    stamina->Dec(2, false);
    EXPECT_EQ(stamina->Timer(), TimeSpan::FromSeconds(200));
    EXPECT_EQ(stamina->TotalAcquired, 5) << "regeneration counts in neither total";
    EXPECT_EQ(stamina->TotalConsumed, 2);

    Wait(1e6);
    EXPECT_EQ(stamina->Quantity(), 20);
    EXPECT_EQ(stamina->Timer(), TimeSpan::Zero());
    // Going from 20 to 15 starts a fresh interval, however long the balance had been full.
    stamina->Dec(5, false);
    EXPECT_EQ(stamina->Timer(), TimeSpan::FromSeconds(300)) << "time spent at the maximum is not banked";

    // A snapshot goes on counting down with the clock: 300 - 10 = 290. It still answers at ten
    // seconds of age and refuses at eleven.
    const StaminaInfo info = stamina->GetInfo();
    Wait(10);
    EXPECT_EQ(info.NextPointIn(), TimeSpan::FromSeconds(290));
    Wait(1);
    ExpectRefused("Stamina info too outdated. Request new stamina info each time", [&] { info.FullRefillIn(); });

    // A clock set back puts the start ahead: nothing regenerates, and the waits count from that start.
    const StaminaInfo ahead(*stamina->Prototype(), 5, now.AddSeconds(1000));
    EXPECT_EQ(ahead.Value(), 5);
    EXPECT_EQ(ahead.NextPointIn(), TimeSpan::FromSeconds(1300));
    // Fifteen points are missing. The first is due after 1000 + 300 seconds and the other 14 take
    // 300 each, 5500 in all.
    EXPECT_EQ(ahead.FullRefillIn(), TimeSpan::FromSeconds(1300 + 14 * 300));
}

TEST_F(CurrencyTest, StaminaCrossesItsBoundsOnlyWhenAllowed)
{
    struct Case
    {
        // The sign of Change picks the operation: a positive one goes through Inc, a negative one
        // through Dec.
        int Before, Change;
        bool Allowed;
        int After;
    };
    // Without permission a rise stops at the maximum of 20 and a spend at 0. A balance already
    // above the maximum is not cut down to it: 25 raised by 5 stays 25, and 25 less 3 is 22.
    for (const Case& test : {Case{25, 5, false, 25},
                             {18, 5, false, 20},
                             {18, 5, true, 23},
                             {2, -5, false, 0},
                             {2, -5, true, -3},
                             {25, -3, false, 22}})
    {
        StaminaInfo info(*Database::DBConfig().StaminaCurrency, test.Before, now);
        // Dec takes the size of the spend and refuses a negative one, hence the changed sign.
        test.Change > 0 ? info.Inc(test.Change, test.Allowed) : info.Dec(-test.Change, test.Allowed);
        EXPECT_EQ(info.Value(), test.After) << test.Before << " by " << test.Change;
    }
}

TEST_F(CurrencyTest, TimedBalancesHonourTheirFlagsAndBounds)
{
    // Through the items: an allowance never rises above its count, either may go below zero when allowed.
    Give("views", 1);
    // Passing true lifts the cap for stamina but not here: 1 + 5 still ends at 3.
    inventory.GetValue<CurrencyItem>("views")->Inc(5, true);
    EXPECT_EQ(Balance("views"), 3);
    AdCurrencyInfo views(*Database::Get<AdCurrencyPrototype>("views"), 1, now);
    views.Inc(5, true);
    EXPECT_EQ(views.Value(), 3);
    for (const std::string guid : {"views", "stamina"})
    {
        // Removing the entry lets the next gift start from nothing, so that 2 - 5 gives -3 for
        // both kinds.
        inventory.RemoveEntry(guid);
        Give(guid, 2);
        inventory.GetValue<CurrencyItem>(guid)->Dec(5, true);
        EXPECT_EQ(Balance(guid), -3) << guid;
    }

    // Above the maximum the start stays where it was until the balance falls below it.
    inventory.RemoveEntry("stamina");
    Give("stamina", 25);
    const auto stamina = inventory.Stamina();
    const DateTime start = now;
    EXPECT_EQ(stamina->Timer(), TimeSpan::Zero()) << "a full balance waits for nothing";
    EXPECT_EQ(stamina->GetInfo().FullRefillIn(), TimeSpan::Zero());
    Wait(1000);
    // 25 - 3 = 22 is still above the maximum of 20, so the start stays put although 1000 seconds
    // have passed. The next spend leaves 19, and regeneration starts at that moment.
    stamina->Dec(3, false);
    EXPECT_EQ(stamina->GetInfo().StartRegenTime(), start);
    stamina->Dec(3, false);
    EXPECT_EQ(stamina->GetInfo().StartRegenTime(), now);

    // A change of nothing stores nothing, not even what time has added.
    inventory.RemoveEntry("stamina");
    Give("stamina", 5);
    Wait(1000);
    inventory.Stamina()->Inc(0, false);
    inventory.Stamina()->Dec(0, false);
    // The text shows the stored amount. Three more points are due after 1000 seconds, but a change
    // of zero must not write them down.
    EXPECT_THAT(SerializeObject(inventory.Stamina()), HasSubstr(R"("Quantity":5,)"));

    // A snapshot read after its point was due waits for nothing, rather than for a negative time.
    const StaminaInfo due(*Database::Get<StaminaCurrencyPrototype>("stamina"), 5, now.AddSeconds(-299));
    const AdCurrencyInfo cycled(*Database::Get<AdCurrencyPrototype>("views"), 0, now.AddSeconds(-3599));
    // Five seconds carry both snapshots past their due times, to 304 of 300 and 3604 of 3600
    // seconds, without making them too old to answer.
    Wait(5);
    EXPECT_EQ(due.NextPointIn(), TimeSpan::Zero());
    EXPECT_EQ(cycled.NextCycleIn(), TimeSpan::Zero());
}

// Content may make a wait longer than a duration holds, about 29,000 years: such a wait is the longest one.
TEST_F(CurrencyTest, AWaitTooLongForADurationStopsAtTheLongest)
{
    const TimeSpan longest(INT64_MAX);
    // The prototypes are copied, so these extreme values do not reach the database.
    StaminaCurrencyPrototype stamina = *Database::Get<StaminaCurrencyPrototype>("stamina");
    // 2147483647 points of 600 seconds come to about 1.29e12 seconds, while a duration ends near
    // 9.2e11. Multiplying without a limit would overflow.
    stamina.MaxValue = INT_MAX;
    stamina.RegenInterval = 600;
    EXPECT_EQ(StaminaInfo(stamina, 0, now).FullRefillIn(), longest) << "two billion points of ten minutes each";
    EXPECT_EQ(StaminaInfo(stamina, 0, now).NextPointIn(), TimeSpan::FromSeconds(600));
    EXPECT_EQ(StaminaInfo(stamina, 0, now.AddSeconds(1)).FullRefillIn(), longest) << "from a start a second ahead";
    // Here a single interval is already longer than a duration can hold.
    stamina.RegenInterval = 1e12f;
    EXPECT_EQ(StaminaInfo(stamina, 0, now).NextPointIn(), longest);

    AdCurrencyPrototype views = *Database::Get<AdCurrencyPrototype>("views");
    views.CycleLength = 1e12f;
    EXPECT_EQ(AdCurrencyInfo(views, 0, now).NextCycleIn(), longest);
    // The second until the start is added to a wait already at its limit, and the sum must stay
    // there instead of wrapping round.
    EXPECT_EQ(AdCurrencyInfo(views, 0, now.AddSeconds(1)).NextCycleIn(), longest);
}

TEST_F(CurrencyTest, AnAllowanceReturnsWholeOneCycleAfterItsFirstUse)
{
    Give("views", 50);
    const auto views = inventory.GetValue<AdCurrencyItem>("views");
    EXPECT_EQ(views->Quantity(), 3);

    // The allowance is full, so no cycle is running and these 5000 seconds count for nothing.
    Wait(5000);
    views->Dec(1, false);
    Wait(600);
    // The second spend does not restart the cycle: 3600 - 600 = 3000 seconds remain from the first
    // one.
    views->Dec(2, false);
    EXPECT_EQ(views->Timer(), TimeSpan::FromSeconds(3000));

    const AdCurrencyInfo info = views->GetInfo();
    // One second before the cycle ends nothing has come back; at its end the full count of 3
    // returns at once.
    Wait(2999);
    EXPECT_EQ(views->Quantity(), 0);
    Wait(1);
    EXPECT_EQ(views->Quantity(), 3);
    // A snapshot made with more than the count is cut down to it, here from 7 to 3.
    EXPECT_EQ(AdCurrencyInfo(*views->Prototype(), 7, now).Value(), 3);
    ExpectRefused("Info too outdated. Request new info each time", [&] { info.NextCycleIn(); });
}

TEST_F(CurrencyTest, AnAllowanceCutByNewContentSpendsFromItsNewCount)
{
    Give("views", 3);
    // This changes the installed prototype while the item still stores 3. The spend then goes from
    // 2 to 1, and the one lost to the cut counts as neither acquired nor consumed.
    Database::Get<AdCurrencyPrototype>("views")->CountPerCycle = 2;
    const auto views = inventory.GetValue<AdCurrencyItem>("views");
    Wait(5000);
    views->Dec(1, false);

    EXPECT_THAT(SerializeObject(views), HasSubstr(R"("Quantity":1,"TotalAcquired":3,"TotalConsumed":1,)"))
        << "the one spent from the two that the player could see";
    EXPECT_EQ(views->Timer(), TimeSpan::FromSeconds(3600)) << "the spend from a full allowance starts the cycle";
}

TEST_F(CurrencyTest, EachKindOfBalanceAnswersForItself)
{
    Give("coins", 5);
    Give("stamina", 5);
    Give("views", 1);
    const auto coins = inventory.Coins();
    const auto stamina = inventory.GetValue<CurrencyItem>("stamina");
    const auto views = inventory.GetValue<CurrencyItem>("views");
    inventory.AddStaticItem("laser", nullptr);
    EXPECT_THAT(Utility::ToVector(inventory.CurrencyItems()), ElementsAre(coins, stamina, views));
    EXPECT_THAT(Utility::ToVector(inventory.StaticItems()), ElementsAre(*inventory.Weapons().begin()));
    // Text and totals together show whether a call changed what the item stores.
    const auto stored = [](const std::shared_ptr<CurrencyItem>& item) {
        return std::tuple(SerializeObject(item), item->TotalAcquired, item->TotalConsumed);
    };

    EXPECT_EQ(coins->MaxValue(), INT_MAX);
    EXPECT_EQ(stamina->MaxValue(), 20);
    EXPECT_EQ(views->MaxValue(), 3);
    EXPECT_EQ(coins->Timer(), TimeSpan::Zero());
    EXPECT_FALSE(coins->Prototype()->HaveTimer());
    EXPECT_TRUE(stamina->Prototype()->HaveTimer());
    EXPECT_TRUE(views->Prototype()->HaveTimer());

    // A change of nothing stores nothing, not even what time has added; an update stores that, in neither total.
    Wait(3600);
    for (const auto& item : {coins, stamina, views})
    {
        const auto before = stored(item);
        item->Inc(0, false);
        item->Dec(0, false);
        EXPECT_EQ(stored(item), before) << item->Key();
        // Update writes down what time has brought: 3600 / 300 = 12 points take stamina from 5 to
        // 17, and the ended cycle takes views from 1 to 3. Coins have no timer and stay at 5.
        item->Update();
        const auto updated = stored(item);
        item->Update();
        EXPECT_EQ(stored(item), updated) << item->Key() << " is up to date after one update";
    }
    EXPECT_THAT(SerializeObject(coins), HasSubstr(R"("Quantity":5,)"));
    EXPECT_THAT(SerializeObject(stamina), HasSubstr(R"("Quantity":17,)"));
    EXPECT_THAT(SerializeObject(views), HasSubstr(R"("Quantity":3,)"));
    EXPECT_EQ(stamina->TotalAcquired, 5);
    EXPECT_EQ(views->TotalAcquired, 1);

    // An item made straight from its prototype is empty, not full, and its cycle starts at the
    // current time.
    const auto fresh = Database::Get<AdCurrencyPrototype>("views")->CreateItem();
    EXPECT_EQ(fresh->Quantity(), 0);
    EXPECT_EQ(fresh->GetInfo().CycleStartTime(), now);
    AdCurrencyInfo info(*fresh->Prototype(), 1, now);
    EXPECT_THROW(info.Dec(-1, true), GameEngineException);
    EXPECT_EQ(info.Value(), 1);
}

TEST_F(CurrencyTest, APriceIsChosenAmongItsAlternativesByIndex)
{
    Give("coins", 10);
    const auto coins = Database::DBConfig().CoinsCurrency;
    const auto crystals = Database::DBConfig().CrystalsCurrency;
    const ShopItemCost free;
    const auto twoWays = std::make_shared<ShopItemCost>(ShopItemCost{{{coins, 10}, {crystals, 1}}});

    // A cost without alternatives is free, so the index plays no part, not even one out of range.
    for (const int index : {-1, 0, 7})
    {
        EXPECT_TRUE(free.SelectCost(index).IsEmpty()) << index;
        EXPECT_TRUE(HaveEnoughCurrency(*user, std::make_shared<ShopItemCost>(free), index)) << index;
    }
    EXPECT_TRUE(HaveEnoughCurrency(*user, nullptr, 3));
    EXPECT_TRUE(free.Main().IsEmpty());
    EXPECT_EQ(twoWays->Main().Currency, coins);

    // The user holds 10 coins and no crystals, so the first way is affordable and the second is
    // not. An index outside the list answers no here, while SelectCost throws for the same index.
    const std::tuple<int, bool> choices[] = {{0, true}, {1, false}, {2, false}, {-1, false}};
    for (const auto& [index, affordable] : choices)
        EXPECT_EQ(HaveEnoughCurrency(*user, twoWays, index), affordable) << index;
    for (const int index : {2, -1})
        EXPECT_THAT([&] { twoWays->SelectCost(index); },
                    testing::ThrowsMessage<GameEngineException>("Index out of range"));
}
}
}
