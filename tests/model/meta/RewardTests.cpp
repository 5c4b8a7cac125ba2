/*
 * Checks how rewards reach a profile and how the report shown to the player is put together. A
 * reward is read from JSON and handed to the profile, which changes the inventory, writes log
 * entries and feeds the report builder; the finished report can then be offered for doubling. The
 * later cases cover the test for a simple currency and the wheel, which first draws a span of
 * rewards and then pays one of them. Refusals are checked to leave the profile and the log
 * untouched.
 */
#include "tests/model/meta/MetaTest.h"

#include "model/meta/rewards/RandomRewardPlace.h"

#include <algorithm>
#include <climits>

namespace GameEngine
{
namespace
{
using RewardTest = MetaTest;
using enum RewardType;

// Mixes the awkward cases in one reward: an item the player gets twice, with and without something
// to exchange it for, a currency that comes twice, one that hits its limit, more boxes than fit,
// and two entries that give nothing.
constexpr std::string_view Bundle = R"({"Type":"Multiple","AdditionalRewardInfo":{"SubType":"MultipleRewardInfo",
    "MaxDoubleRewards":2,"Rewards":[
        {"Guid":"coins","Amount":50}, {"Type":"StaticItem","Guid":"laser"}, {"Guid":"laser-parts","Amount":1},
        {"Type":"StaticItem","Guid":"laser","Amount":6}, {"Type":"StaticItem","Guid":"torch"},
        {"Type":"StaticItem","Guid":"torch"}, {"Guid":"stamina","Amount":30}, {"Guid":"coins","Amount":25},
        {"Type":"Empty"}, null,
        {"Type":"Lootbox","Guid":"box"}, {"Type":"Lootbox","Guid":"box"}, {"Type":"Lootbox","Guid":"box"}]}})";

TEST_F(RewardTest, AReportListsThingsFirstAndThenEachCurrencyOnce)
{
    Give("coins", 100);
    user->AddReward(Reward(Bundle), &builder, &tt);

    // The two coin grants of 50 and 25 merge into one line from 100 to 175. The second laser is
    // exchanged for 6 laser-parts, 1 to 7, and that pair of lines stays apart from the plain grant
    // of 0 to 1. The second torch and the third box leave no line, and of 30 stamina only 20
    // arrive.
    const std::vector<RewardInfo> expected = {
        {StaticItem, "laser", 0, 1},
        {StaticItem, "laser", 1, 1, ExchangeType::BeforeExchange},
        {Currency, "laser-parts", 1, 7, ExchangeType::AfterExchange},
        {StaticItem, "torch", 0, 1},
        {Lootbox, "box", 0, 1},
        {Lootbox, "box", 0, 1},
        {Currency, "coins", 100, 175},
        {Currency, "laser-parts", 0, 1},
        {Currency, "stamina", 0, 20},
    };
    EXPECT_EQ(SerializeObject(builder.Build()->Rewards), SerializeObject(expected));
    EXPECT_EQ(tt.Take().size(), 9u);
    EXPECT_THAT(logged, IsEmpty());

    // The coins line in the builder ends at 175 and this one starts at 180. Merged lines should
    // join end to end, so the gap is reported.
    builder.Add({Currency, "coins", 180, 190});
    EXPECT_THAT(logged, ElementsAre("Reward amounts not match. Probably they stack in wrong order"));

    // A merge that is asked for against the rules still goes ahead, with a warning for each mismatch.
    logged.clear();
    // The merged line keeps the type, the guid and the old amount of the first and takes the new
    // amount of the second: 1 and 4. The third warning comes from the 2 that does not meet the 3.
    const RewardInfo merged = RewardInfo{Currency, "coins", 1, 2}.Stack({StaticItem, "laser", 3, 4});
    EXPECT_EQ(merged, (RewardInfo{Currency, "coins", 1, 4}));
    EXPECT_THAT(logged, ElementsAre("Reward guids does not match", "Reward types does not match",
                                    "Reward amounts not match. Probably they stack in wrong order"));
    EXPECT_THAT(loggedErrors, IsEmpty()) << "mismatches are warnings";

    // The first line of a currency is kept as it came; a merged one shows nothing extra and offers no doubling.
    builder.Clear();
    EXPECT_THAT(builder.Build()->Rewards, IsEmpty());
    const RewardInfo shown{Currency, "coins", 1, 2, ExchangeType::None, 5, 6, DoubleState::CanDouble};
    builder.Add(shown);
    EXPECT_EQ(builder.Build()->Rewards, std::vector{shown});
    builder.Add({Currency, "coins", 2, 3, ExchangeType::None, 7, 8, DoubleState::Doubled});
    EXPECT_EQ(builder.Build()->Rewards, (std::vector<RewardInfo>{{Currency, "coins", 1, 3}}));
}

TEST_F(RewardTest, RandomRewardsFollowTheirWeights)
{
    const auto reward = Reward(R"({"Type":"Random","Amount":400,"AdditionalRewardInfo":{"SubType":"RandomRewardInfo",
        "Rewards":[{"Probability":3,"Value":{"Guid":"coins","Amount":1}}, {"Value":{"Guid":"stamina","Amount":1}},
                   {"Probability":1,"Value":{"Guid":"crystals","Amount":1}}]}})");
    user->AddReward(reward, nullptr, nullptr);
    // The sum reaches 400 only if no draw went to the stamina entry, which has no Probability and
    // so never wins.
    EXPECT_EQ(Balance("coins") + Balance("crystals"), 400);
    // Three parts in four of 400 draws are 300. The standard deviation is about 9, so a margin of
    // 40 leaves room for another seed but would still catch weights that are ignored.
    EXPECT_NEAR(Balance("coins"), 300, 40);

    // Past ten thousand grants the reward would only fill memory, line by line, before it ended.
    reward->Amount = 10000;
    // Exactly 10000 grants still pass; the limit bites only above that number.
    user->AddReward(reward, nullptr, nullptr);
    reward->Amount = 2147483647;
    ExpectRefused("Can't add reward: it comes to more than 10000 grants",
                  [&] { user->AddReward(reward, &builder, &tt); });
    reward->Amount = 400;

    auto& choices = reward->RandomRewardInfo()->Rewards;
    // The reward now holds a shared pointer to itself. Clearing the choices below breaks that
    // ring, which would otherwise keep the reward alive for good, and also sets up the case
    // without a weight.
    choices = {{1, reward}};
    ExpectRefused("Can't add reward: it contains itself", [&] { user->AddReward(reward, &builder, &tt); });
    choices.clear();
    ExpectRefused("Can't add random reward: no entry has a positive weight",
                  [&] { user->AddReward(reward, &builder, &tt); });
}

TEST_F(RewardTest, DoublingIsOfferedForSomeDoublableLinesOnceAdsAreUnlocked)
{
    const auto reward = Reward(Bundle);
    user->AddReward(reward, &builder, nullptr);
    const auto locked = builder.Build();
    locked->HaveDouble = true;
    EXPECT_FALSE(user->AddDoubleReward(reward, locked, &tt));
    EXPECT_FALSE(locked->HaveDouble) << "a refusal while ads are locked takes back an earlier offer too";

    // Ads unlock with the second session. From here on, a refusal has to come from the reward or
    // the report.
    user->SessionCount = 2;
    EXPECT_FALSE(user->AddDoubleReward(nullptr, builder.Build(), &tt));
    EXPECT_FALSE(user->AddDoubleReward(Reward(R"({"Guid":"coins"})"), builder.Build(), &tt));
    EXPECT_FALSE(user->AddDoubleReward(Reward(R"({"Guid":"coins","AdditionalRewardInfo":
        {"SubType":"MultipleRewardInfo","MaxDoubleRewards":2}})"),
                                       builder.Build(), &tt))
        << "only a multiple or random reward is doubled";
    // The reward may be doubled, but an empty report has no line to offer.
    EXPECT_FALSE(user->AddDoubleReward(reward, std::make_shared<RewardReport>(), &tt));
    EXPECT_EQ(user->DoubleRewardrReport, nullptr);

    // The profile keeps this very report and not a copy, so the marks set on its lines are seen
    // through both pointers.
    const auto report = builder.Build();
    EXPECT_TRUE(user->AddDoubleReward(reward, report, &tt));
    EXPECT_EQ(user->DoubleRewardrReport, report);
    EXPECT_TRUE(report->HaveDouble);
    EXPECT_THAT(tt.Take(), ElementsAre(R"({"SubType":"DoubleRewardEntry","DoubleRewards":2})"));

    std::vector<std::string> offered;
    for (const RewardInfo& line : report->Rewards)
        if (line.DoubleState == DoubleState::CanDouble)
            offered.push_back(line.RewardGuid);
    const auto doublable = testing::AnyOf("coins", "laser-parts");
    // MaxDoubleRewards fixes the number of offers at two. Which of the coins and laser-parts lines
    // get them is left open, so the check accepts either guid in both places.
    EXPECT_THAT(offered, ElementsAre(doublable, doublable));

    // Coins that went into an exchange are not offered again, and a refusal takes back an earlier offer.
    const auto exchanged = std::make_shared<RewardReport>();
    exchanged->Rewards = {{Currency, "coins", 0, 10, ExchangeType::BeforeExchange}};
    exchanged->HaveDouble = true;
    EXPECT_FALSE(user->AddDoubleReward(reward, exchanged, &tt));
    EXPECT_FALSE(exchanged->HaveDouble);
    EXPECT_EQ(exchanged->Rewards[0].DoubleState, DoubleState::NotAvailable);
    // What the exchange gave may be doubled, though.
    exchanged->Rewards.push_back({Currency, "laser-parts", 0, 6, ExchangeType::AfterExchange});
    // One line that may be doubled is enough, even though the reward would allow two.
    EXPECT_TRUE(user->AddDoubleReward(reward, exchanged, &tt));
    EXPECT_EQ(exchanged->Rewards[0].DoubleState, DoubleState::NotAvailable);
    EXPECT_EQ(exchanged->Rewards[1].DoubleState, DoubleState::CanDouble);

    // A random reward offers as many lines as it says, and one that offers none is not doubled.
    const auto spin = Reward(R"({"Type":"Random","AdditionalRewardInfo":{"SubType":"RandomRewardInfo",
        "MaxDoubleRewards":1}})");
    // The successful call above has logged an entry of its own, which would spoil the exact check
    // below.
    tt.Take();
    const auto drawn = builder.Build();
    EXPECT_TRUE(user->AddDoubleReward(spin, drawn, &tt));
    EXPECT_EQ(std::ranges::count(drawn->Rewards, DoubleState::CanDouble, &RewardInfo::DoubleState), 1);
    EXPECT_THAT(tt.Take(), ElementsAre(R"({"SubType":"DoubleRewardEntry","DoubleRewards":1})"));
    spin->RandomRewardInfo()->MaxDoubleRewards = 0;
    EXPECT_FALSE(user->AddDoubleReward(spin, builder.Build(), &tt));
    EXPECT_FALSE(user->AddDoubleReward(Reward(R"({"Type":"Random"})"), builder.Build(), &tt));
}

TEST_F(RewardTest, OnlyACurrencyWithoutATimerIsSimple)
{
    // Pairs a reward config with the reason for which it is turned down; an empty reason means
    // that it is a simple currency. The JSON null becomes a null config, which has to be answered
    // and not followed.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Guid":"coins"})", ""},
        {"null", "config is null"},
        {R"({"Type":"Lootbox"})", "Lootbox isn't simple currency"},
        {R"({"Guid":"shells"})", "currency not found"},
        {R"({"Guid":"stamina"})", "StaminaCurrencyPrototype isn't simple currency"},
        {R"({"Guid":"views"})", "AdCurrencyPrototype isn't simple currency"},
        {R"({"Guid":"scout"})", "PlayerShipPrototype isn't simple currency"},
    };
    for (const auto& [json, expected] : cases)
    {
        // The caller's text may hold an earlier answer: a plain currency leaves no message at all.
        std::string message = "earlier";
        EXPECT_EQ(CheckSimpleCurrency(Reward(json), message), expected.empty());
        EXPECT_EQ(message, expected);
    }
}

TEST_F(RewardTest, TheWheelDrawsDistinctRewardsAndPaysOneOfThem)
{
    // A reference into the loaded database, so the changes made further down last until the
    // fixture resets it.
    RandomRewardPlaceConfig& wheel = *Database::DBConfig().RandomRewardPlaceConfig;
    std::set<int> winners;
    for (int spin = 0; spin < 50; ++spin)
    {
        const auto span = wheel.Trim(0);
        const std::set drawn(span->RewardsIndexes.begin(), span->RewardsIndexes.end());
        // The draw is put into a set, so a size of 3 proves that no reward was drawn twice.
        EXPECT_EQ(drawn.size(), 3u);
        EXPECT_TRUE(span->IsValid(wheel));

        int winner = -1;
        const int amount = span->Get(wheel, winner)->Amount;
        // The sample wheel pays 10 plus the index of the reward, so the amount alone shows that
        // the reported winner is the one that was paid.
        EXPECT_EQ(amount, 10 + winner);
        EXPECT_TRUE(drawn.contains(winner));
        winners.insert(winner);
    }
    // Index 0 has no weight: it may be drawn and shown, but over fifty spins it never wins.
    EXPECT_THAT(winners, ElementsAre(1, 2, 3));

    // A draw in which nothing has a weight pays the wheel's first reward.
    wheel.RewardConfigs[2].Probability = 0;
    int winner = -1;
    // The draw lists index 2 first, yet index 0 is paid. The fallback is the first reward of the
    // wheel and not the first of the draw.
    EXPECT_EQ((RandomRewardPlaceSpan{{2, 0}}.Get(wheel, winner)->Amount), 10);
    EXPECT_EQ(winner, 0);

    // The wheel has four rewards, so 4 and -1 point outside it. One bad index makes the whole span
    // invalid.
    EXPECT_FALSE((RandomRewardPlaceSpan{{0, 1, 4}}.IsValid(wheel)));
    EXPECT_FALSE((RandomRewardPlaceSpan{{-1, 1, 2}}.IsValid(wheel)));
    EXPECT_TRUE((RandomRewardPlaceSpan{{3, 2, 1, 0}}.IsValid(wheel))) << "more than a draw needs";
    wheel.RewardCount = 5;
    const auto everything = wheel.Trim(0);
    EXPECT_THAT(everything->RewardsIndexes, UnorderedElementsAre(0, 1, 2, 3)) << "a wheel short of rewards shows all";
    // All four rewards are drawn, but the wheel now asks for five. Such a span can be shown and
    // still does not count as valid.
    EXPECT_FALSE(everything->IsValid(wheel));
}

TEST_F(RewardTest, PaidSpinsGetDearerAndWaitForTheFreeOne)
{
    const RandomRewardPlaceConfig& wheel = *Database::DBConfig().RandomRewardPlaceConfig;
    // A negative count, which only a damaged profile holds, is taken as none bought.
    for (const auto& [bought, price] : {std::pair(2, 0), {1, 20}, {0, 10}, {-1, 10}, {INT_MIN, 10}})
    {
        user->RandomRewardPlaceSpan = wheel.Trim(bought);
        const RandomRewardCost cost = RandomRewardPlaceSpan::GetRandomRewardCost(*user);
        EXPECT_EQ(cost.PaidCost.Amount, price);
        EXPECT_EQ(cost.IsPaid, price > 0);
        EXPECT_EQ(cost.PaidBuyCount, std::max(bought, 0));
    }

    Give("claims", 1);
    const RandomRewardCost cost = RandomRewardPlaceSpan::GetRandomRewardCost(*user);
    // The loop leaves a span with no spin bought, so a paid spin is on offer beside the free one.
    // While the player holds a claim, the free spin goes first and IsPaid stays false.
    EXPECT_TRUE(cost.IsFreeAvailable && cost.IsPaidAvailable);
    EXPECT_FALSE(cost.IsPaid);
}
}
}
