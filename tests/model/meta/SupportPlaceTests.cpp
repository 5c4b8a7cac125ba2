/*
 * Takes a support place through its turn, from locked to opening, open, collecting keys and a
 * ready reward, and checks times, prices, refusals and lookups on the way. The tests work on one
 * user whose first episode holds a depot, and the fixture keeps handles on the depot's config and
 * progress, so a test can write to either and see the effect in the next info. The rules receive
 * the state as a snapshot, so the tests build a new info after a step instead of reusing an old
 * one. Time is moved on with Wait, which lets moments be checked to the second.
 */
#include "tests/model/meta/MetaTest.h"

#include "model/meta/conditions/ConditionPrototype.h"
#include "model/meta/conditions/ProgressConditions.h"
#include "model/meta/database/IKey.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"
#include "model/meta/rewards/RewardConfig.h"

namespace GameEngine
{
namespace
{
using enum SupportPlaceState;

// The depot hides its two keys in levels a and b, because c has no weight.
class SupportPlaceTest : public MetaTest
{
protected:
    // The episode goes in first, because the place is added through FindEpisode, which must have
    // something to find. The user then holds the very progress object that the fixture writes to.
    SupportPlaceTest()
    {
        Add(user->Episodes, std::make_shared<EpisodeProgress>(EpisodeProgress{"first"}));
        Add(user->FindEpisode("first")->SupportPlaces, progress);
    }

    // Built anew on each call, so it follows the progress and the clock; an info that is kept
    // shows the state as it was when taken.
    SupportPlaceStateInfo Depot() const { return GetStateInfo("depot", "first", *user); }

    void Unlock()
    {
        for (const char* level : {"a", "b", "c"})
            Complete(level);
    }

    // Opens the place without the wait and hides the keys. Depot() is called twice because the
    // second rule accepts only an Open info, and the first info was taken before the opening.
    void HideKeys()
    {
        SS_ForeceOpen(Depot());
        SS_DistributeKeys(Depot(), *user);
    }

    // Members are initialised in the order of their declaration, so the episode must stay above
    // config, which is a reference to a node of it.
    const std::shared_ptr<EpisodeConfig> episode = Database::Get<EpisodeConfig>("first");
    SupportPlaceNodeConfig& config = **episode->SupportPlaces().begin();
    const std::shared_ptr<SupportPlaceProgress> progress =
        std::make_shared<SupportPlaceProgress>(SupportPlaceProgress{"depot"});
};

// The depot has two rewards, so four turns make two cycles. In the second the first reward's price
// gains a half, 10 to 15, and the second's doubles, 20 to 40, because the increase also grows
// along the list.
TEST_F(SupportPlaceTest, RunsTwoFullCyclesThatGetLongerAndDearer)
{
    const auto hasDepot = Database::Get<ConditionPrototype>("has-depot");
    EXPECT_FALSE(hasDepot->IsMet(*user));
    Unlock();
    EXPECT_TRUE(hasDepot->IsMet(*user));

    struct Turn
    {
        int Seconds, Price, Reward;
    };
    for (const Turn turn : {Turn{100, 10, 1}, {100, 20, 2}, {150, 15, 1}, {150, 40, 2}})
    {
        // Needs the Unlocked state, which taking the previous turn's reward has restored.
        SS_StartOpening(Depot());
        EXPECT_EQ(Depot().CurrentOpenCrystalsCost, turn.Price);
        Wait(turn.Seconds / 2);
        // At half time half the price is left, rounded up: 15 leaves 7.5, and (15 + 1) / 2 is 8 in
        // whole numbers.
        EXPECT_EQ(Depot().CurrentOpenCrystalsCost, (turn.Price + 1) / 2);
        // Stops one second short, after 49 or 74 more, to show that the free opening comes with
        // the last second and not before.
        Wait(turn.Seconds / 2 - 1);
        EXPECT_EQ(Depot().RemainingTime, TimeSpan::FromSeconds(1));
        EXPECT_FALSE(CanOpenSPFree(Depot()));
        Wait(1);
        EXPECT_TRUE(CanOpenSPFree(Depot()));

        SS_DistributeKeys(Depot(), *user);
        // A level without a key, or one whose key is taken, gives false and no exception, since
        // the place itself is in the right state.
        EXPECT_FALSE(SS_CollectKey(Depot(), "c"));
        EXPECT_TRUE(SS_CollectKey(Depot(), "a"));
        EXPECT_FALSE(SS_CollectKey(Depot(), "a"));
        EXPECT_EQ(std::pair(Depot().CollectedKeys, Depot().TotalKeys), std::pair(1, 2));
        EXPECT_TRUE(SS_CollectKey(Depot(), "b"));
        EXPECT_EQ(SS_GetReward(Depot())->Amount, turn.Reward);
    }

    // Turn 100 opens the 51st cycle. Had each cycle added the 50 seconds and 5 crystals of the
    // second, it would take 2600 seconds and cost 260; 200 and 25 show that both increases stop
    // growing.
    progress->RewardIndex = 100;
    EXPECT_EQ(Depot().TotalTime, TimeSpan::FromSeconds(200));
    EXPECT_EQ(GetTotalOpenCost(Depot()), 25);
}

TEST_F(SupportPlaceTest, PricesAreSinglePrecisionAndClamped)
{
    // With two rewards, turn 2 is the first of the second cycle, and its price is 10 + 10 × the
    // multiplier.
    progress->RewardIndex = 2;
    config.CostIncrementMult = 0.1f;
    EXPECT_EQ(GetTotalOpenCost(Depot()), 11) << "in double precision this is a shade over 11, and rounds up to 12";
    config.CostIncrementMult = 0.01f;
    EXPECT_EQ(GetTotalOpenCost(Depot()), 11) << "10.1 crystals are rounded up";
    // The price is now far outside an int, and converting such a float is undefined in C++, so it
    // must be clamped first.
    config.CostIncrementMult = 1e30f;
    EXPECT_EQ(GetTotalOpenCost(Depot()), INT_MAX);

    // With a single reward every turn stands at the start of the list.
    config.CostIncrementMult = 0.5f;
    // With three rewards the fifth turn is the second reward of the second cycle, halfway along the list.
    config.RewardInfos.push_back(config.RewardInfos[1]);
    config.RewardInfos[2].FastOpenCrystalsCost = 40;
    progress->RewardIndex = 4;
    EXPECT_EQ(GetTotalOpenCost(Depot()), 33) << "20 + 0.5 × 20 × (1 + 0.5²), rounded up";
    // Turn 1 now opens the second cycle: 10 + 0.5 × 10 × 1 is 15. The position along a list of one
    // has to count as 0, since dividing by the length less one would give 0 / 0.
    config.RewardInfos.resize(1);
    progress->RewardIndex = 1;
    EXPECT_EQ(GetTotalOpenCost(Depot()), 15);
    // Zero to a negative power is endless: past the first cycle the price is too, but the first costs the base one.
    config.CostFixPow = -1;
    EXPECT_EQ(GetTotalOpenCost(Depot()), INT_MAX);
    progress->RewardIndex = 0;
    EXPECT_EQ(GetTotalOpenCost(Depot()), 10);
    config.CostFixPow = 2;

    // Hurrying costs the share of the price that is left, rounded up only when it is not whole: 25 × 56 / 100 is 14.
    Unlock();
    progress->RewardIndex = 0;
    config.RewardInfos[0].FastOpenCrystalsCost = 25;
    SS_StartOpening(Depot());
    // The waits add up and leave 56, 28, 27 and 12 of the 100 seconds. 25 × 27 / 100 is 6.75 and
    // costs 7; the others come out whole.
    for (const auto [seconds, crystals] : {std::pair(44, 14), {28, 7}, {1, 7}, {15, 3}})
    {
        Wait(seconds);
        EXPECT_EQ(Depot().CurrentOpenCrystalsCost, crystals) << Depot().RemainingTime.TotalSeconds();
    }
}

TEST_F(SupportPlaceTest, AnOpeningTimeIsRoundedToTheNearestMillisecond)
{
    // 0.0625 is exact in binary, so 62.5 milliseconds is a true half and shows that halves go up.
    for (const auto [seconds, milliseconds] : {std::pair(0.0625f, 63), {0.0026f, 3}, {0.0014f, 1}})
    {
        config.OpenTime = seconds;
        EXPECT_EQ(Depot().TotalTime, TimeSpan::FromMilliseconds(milliseconds)) << seconds;
    }
}

// About 22,000 years, which a duration holds; half as long again in the second cycle, which it does not.
TEST_F(SupportPlaceTest, AnOpeningTimeTooLongForADurationStopsAtTheLongest)
{
    Unlock();
    // This is 7e18 ticks of 100 nanoseconds, below the 9.22e18 that a signed 64-bit count holds;
    // the second cycle would need 1.05e19.
    config.OpenTime = 7e11f;
    SS_StartOpening(Depot());
    EXPECT_EQ(Depot().TotalTime, TimeSpan::FromSeconds(7e11f));
    progress->RewardIndex = 2;
    EXPECT_EQ(Depot().State, Opening);
    EXPECT_EQ(Depot().TotalTime, TimeSpan::FromMilliseconds(INT64_MAX / TimeSpan::TicksPerMillisecond));
    // A start that lies ahead makes the time left longer than the whole, so the sum must stop at
    // the longest duration instead of overflowing. The price stays at turn 2's full 15 and does
    // not rise above it.
    progress->OpenStartTime = now.AddSeconds(1);
    EXPECT_EQ(Depot().RemainingTime, TimeSpan::MaxValue()) << "on a clock a second behind the one that started it";
    EXPECT_EQ(Depot().CurrentOpenCrystalsCost, 15);
    SS_SkipOpen(Depot());
    EXPECT_EQ(Depot().State, Open) << "more than the years since the earliest date";
}

TEST_F(SupportPlaceTest, EachStateOffersItsOwnWaysOn)
{
    // One info answers all five questions, and each call takes a new one, so the same lambda
    // serves for every state.
    const auto offers = [&] {
        const SupportPlaceStateInfo info = Depot();
        return std::tuple(info.State, CanOpenSPCrystals(info), CanOpenSPFree(info), CanGetKey(info, "a"),
                          CanGetKey(info, "b"));
    };
    // Only a place that is opening has time left and a price for the rest of it.
    const auto wait = [&] { return std::pair(Depot().RemainingTime, Depot().CurrentOpenCrystalsCost); };
    Unlock();
    progress->IsKeysDistributed = true;
    EXPECT_EQ(offers(), std::tuple(Unlocked, false, false, false, false)) << "not opened, whatever else it says";
    progress->IsKeysDistributed = false;
    EXPECT_EQ(wait(), std::pair(TimeSpan::Zero(), 0));
    SS_StartOpening(Depot());
    EXPECT_EQ(offers(), std::tuple(Opening, true, false, false, false));
    EXPECT_EQ(wait(), std::pair(TimeSpan::FromSeconds(100), 10));
    SS_SkipOpen(Depot());
    // Both ways of opening are on offer here, the one for crystals at a price of 0.
    EXPECT_EQ(offers(), std::tuple(Open, true, true, false, false));
    EXPECT_EQ(wait(), std::pair(TimeSpan::Zero(), 0));
    SS_DistributeKeys(Depot(), *user);
    EXPECT_EQ(offers(), std::tuple(CollectingKeys, false, false, true, true));
    SS_CollectKey(Depot(), "a");
    EXPECT_EQ(offers(), std::tuple(CollectingKeys, false, false, false, true)) << "a's key is taken";
    SS_CollectKey(Depot(), "b");
    EXPECT_EQ(offers(), std::tuple(RewardReady, false, false, false, false));
    SS_GetReward(Depot());
    EXPECT_EQ(offers(), std::tuple(Unlocked, false, false, false, false));
    EXPECT_THAT(progress->LevelKeys, IsEmpty()) << "the next turn hides keys of its own";
}

TEST_F(SupportPlaceTest, EachRuleRefusesEveryStateButItsOwn)
{
    struct Rule
    {
        // The info is constant, so a rule leaves its mark on the progress and not on the info;
        // that is why one info serves for all the rules of a state.
        std::function<void(const SupportPlaceStateInfo&)> Run;
        std::set<SupportPlaceState> Allowed;
        std::string Message;
    };
    // Two rules need more than the info, so lambdas supply the user or level a. The name of the
    // state is added to the end of each message.
    const Rule rules[] = {
        {SS_StartOpening, {Unlocked}, "Can't statrt opening: Wrong state "},
        {SS_ForeceOpen, {Unlocked, Opening, Open}, "Can't force open: Wrong state "},
        {SS_SkipOpen, {Opening, Open}, "Can't force open: Wrong state "},
        {SS_ForceReward, {Unlocked, Opening, Open, CollectingKeys}, "Can't force reward: Wrong state "},
        {[&](auto& info) { SS_DistributeKeys(info, *user); }, {Open}, "Can't distribute keys: Wrong state "},
        {[](auto& info) { SS_CollectKey(info, "a"); }, {CollectingKeys}, "Can't collect key: wrong state "},
        {SS_GetReward, {RewardReady}, "Can't get reward: wrong state "},
    };
    // A failed ASSERT_EQ returns from this lambda alone, so the later states are still tried; it
    // also requires the lambda to return nothing.
    const auto tryAll = [&](const SupportPlaceStateInfo& info, SupportPlaceState state) {
        ASSERT_EQ(info.State, state);
        // A copy of the values, not of the pointer. Allowed rules really change the progress, and
        // putting it back lets the next rule, and the next step of the test, start from the state
        // under test.
        const SupportPlaceProgress before = *progress;
        for (const Rule& rule : rules)
        {
            if (rule.Allowed.contains(state))
                rule.Run(info);
            else
                ExpectRefused(rule.Message + Utility::EnumName(state), [&] { rule.Run(info); });
            *progress = before;
        }
    };

    // Looked up in an episode that does not hold it, the depot is Unknown, which no rule accepts.
    // The states below are reached by completing levels and running the rules themselves.
    tryAll(GetStateInfo("depot", "second", *user), Unknown);
    tryAll(Depot(), Locked);
    Unlock();
    tryAll(Depot(), Unlocked);
    SS_StartOpening(Depot());
    tryAll(Depot(), Opening);
    SS_SkipOpen(Depot());
    tryAll(Depot(), Open);
    SS_DistributeKeys(Depot(), *user);
    tryAll(Depot(), CollectingKeys);
    SS_ForceReward(Depot());
    tryAll(Depot(), RewardReady);
}

TEST_F(SupportPlaceTest, ADamagedTurnIsRefusedInPlainWords)
{
    for (const int turn : {-1, INT_MIN})
    {
        progress->RewardIndex = turn;
        // Building the info is what throws, so a negative turn does not get as far as a rule.
        ExpectRefused(Utility::Format("Support place depot is at reward {0}, which cannot be", turn), [&] { Depot(); });
    }
}

TEST_F(SupportPlaceTest, RunningOutOfLevelsForKeysFailsAndCanBeTriedAgain)
{
    Unlock();
    // One more than the two levels that can hold a key.
    config.KeysCount = 3;
    EXPECT_THAT([&] { HideKeys(); },
                testing::ThrowsMessage<GameEngineException>("Can't distribute keys: Random failed"));
    EXPECT_EQ(progress->LevelKeys.size(), 2u) << "the keys hidden before the failure stay hidden";
    EXPECT_FALSE(progress->IsKeysDistributed);
    EXPECT_EQ(Depot().State, Open);
    // The failed try left the place Open, which forcing open accepts, so HideKeys can run again.
    // With no keys wanted the place goes straight to RewardReady.
    config.KeysCount = 0;
    HideKeys();
    EXPECT_EQ(Depot().State, RewardReady);
}

TEST_F(SupportPlaceTest, LootBoxesPreferLevelsWithoutAKeyAndStayUntilTaken)
{
    Unlock();
    // While its main reward waits, level a gets no box, which leaves b and c and hence the limit
    // of two.
    user->FindLevel({"first", "a"})->MainRewardReceived = false;
    for (int turn = 0; turn < 3; ++turn)
    {
        HideKeys();
        EXPECT_EQ(std::ssize(progress->LevelsWithLB), std::min(turn + 1, 2)) << "one box a turn, while levels are left";
        SS_ForceReward(Depot());
        SS_GetReward(Depot());
    }
    // Level c comes first because it holds no key; b has one and is used only when c already has
    // its box.
    EXPECT_THAT(progress->LevelsWithLB, ElementsAre("c", "b"));

    EXPECT_EQ(SS_GetLB(Depot(), "c")->Amount, 11) << "only level a has a weight for the content";
    ExpectRefused("Can't get loot box from level c", [&] { SS_GetLB(Depot(), "c"); });
    // Takes away the level from which the content is drawn, so that the choice fails after the box
    // has been taken.
    episode->Nodes.Remove("a");
    // The box is taken before its content is chosen; the server throws the whole changed profile away.
    EXPECT_THAT([&] { SS_GetLB(Depot(), "b"); }, testing::ThrowsMessage<GameEngineException>("Level node a not found"));
    EXPECT_THAT(progress->LevelsWithLB, IsEmpty());
}

TEST_F(SupportPlaceTest, ALevelCostsMoreForEachThingThatItCanYield)
{
    const auto start = [&](const char* level) {
        const auto [cost, mainReward, key, box] = episode->GetLevelStartInfo("first", level, *user);
        return std::tuple(cost, mainReward, key, box);
    };
    EXPECT_EQ(start("a"), std::tuple(3, true, false, false));
    progress->LevelsWithLB.push_back("b");
    EXPECT_EQ(start("b"), std::tuple(3, true, false, false)) << "a locked place gives nothing";
    progress->LevelsWithLB.clear();

    Unlock();
    HideKeys();
    // HideKeys has put this turn's own box on c, the level without a key; one on b is added by
    // hand to get a level with both.
    progress->LevelsWithLB.push_back("b");
    // A key alone costs 5, a box alone 9 and both 13, which fits a base of 1 with 4 for the key
    // and 8 for the box.
    EXPECT_EQ(start("a"), std::tuple(5, false, true, false));
    EXPECT_EQ(start("b"), std::tuple(13, false, true, true));
    EXPECT_EQ(start("c"), std::tuple(9, false, false, true));

    // The copy is unlocked by the same levels, so the yard could offer its box on a; the depot's
    // key is found first and the box is left out.
    auto yard = std::make_shared<SupportPlaceNodeConfig>(config);
    yard->Guid = "yard";
    episode->Nodes["yard"] = yard;
    const auto yardProgress = std::make_shared<SupportPlaceProgress>(SupportPlaceProgress{"yard"});
    yardProgress->LevelsWithLB.push_back("a");
    Add(user->FindEpisode("first")->SupportPlaces, yardProgress);
    EXPECT_EQ(start("a"), std::tuple(5, false, true, false)) << "only the first place that offers something counts";

    user->FindLevel({"first", "a"})->MainRewardReceived = false;
    // The waiting reward turns its flag on but adds nothing to the 5.
    EXPECT_EQ(start("a"), std::tuple(5, true, true, false)) << "completed, but its main reward still waits";
}

// Whatever is missing, the answer is an empty info or an unmet condition, never a failure.
TEST_F(SupportPlaceTest, APlaceThatCannotBeFoundIsUnknown)
{
    Unlock();
    const auto hasDepot = Database::Get<SPUnlockedConditionPrototype>("has-depot");
    EXPECT_EQ(GetStateInfo(progress, "nowhere", *user).State, Unknown);
    EXPECT_EQ(GetStateInfo(progress, "coins", *user).State, Unknown);
    EXPECT_EQ(GetStateInfo(nullptr, *episode, *user).State, Unknown);
    EXPECT_EQ(GetStateInfo(progress, std::shared_ptr<SupportPlaceNodeConfig>(), *user).State, Unknown);
    EXPECT_EQ(
        GetStateInfo(std::shared_ptr<SupportPlaceProgress>(), episode->TryFind<SupportPlaceNodeConfig>("depot"), *user)
            .State,
        Unknown);

    // Each entry breaks one link between the condition and the place. The loop restores the two
    // guids, but not the cleared places, so that entry must stay last.
    const std::function<void()> breaks[] = {
        [&] { hasDepot->SetSupportPlaceGuid(std::nullopt); },
        [&] { hasDepot->SetSupportPlaceGuid("a"); },
        [&] { hasDepot->SetEpisodeGuid(std::nullopt); },
        [&] { hasDepot->SetEpisodeGuid("second"); },
        [&] { user->FindEpisode("first")->SupportPlaces.Clear(); },
    };
    for (const auto& broken : breaks)
    {
        // Shows that the previous break was undone; otherwise a round could pass on damage left by
        // an earlier one.
        ASSERT_TRUE(hasDepot->IsMet(*user));
        broken();
        EXPECT_FALSE(hasDepot->IsMet(*user));
        hasDepot->SetSupportPlaceGuid("depot");
        hasDepot->SetEpisodeGuid("first");
    }
}

TEST_F(SupportPlaceTest, AnEpisodeFindsOnlyThePlacesItHolds)
{
    const EpisodeProgress& first = *user->FindEpisode("first");
    EXPECT_EQ(first.TryFindSP("depot"), progress);
    EXPECT_EQ(first.TryFindSP("yard"), nullptr);
    EXPECT_EQ(first.TryFindSP(std::nullopt), nullptr);
    // Filled beforehand, so that a miss is seen to empty it and not merely to leave it alone.
    std::shared_ptr<SupportPlaceProgress> found = progress;
    EXPECT_FALSE(first.TryFindSP("yard", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(first.TryFindSP("depot", found));
    EXPECT_EQ(found, progress);
    std::shared_ptr<SupportPlaceNodeConfig> node;
    EXPECT_TRUE(episode->TryFind("depot", node));
    EXPECT_EQ(node->Guid, "depot");
    std::shared_ptr<LevelNodeConfig> level;
    EXPECT_FALSE(episode->TryFind("depot", level)) << "a node of another kind is not found";
    EXPECT_EQ(level, nullptr);
    EXPECT_EQ(user->FindSupportPlace("second", "depot"), nullptr);
}

TEST_F(SupportPlaceTest, AnInfoMovesOverToANewCopyOfTheProfile)
{
    // Taken while the place is still locked, so that Update on the copy and OnUserChanged on the
    // original both start from an outdated info.
    SupportPlaceStateInfo info = Depot();
    Unlock();
    SupportPlaceStateInfo updated = info;
    Wait(5);
    updated.Update(*user);
    EXPECT_EQ(updated.State, Unlocked);
    EXPECT_EQ(updated.CurrentTime, now);
    EXPECT_EQ(updated.SupportPlaceProgress, progress);
    // The copy has a progress object of its own, and the info must move over to that one, while
    // Update above stayed with the same user and the same object.
    const auto copy = DeserializeObject<User>(SerializeObject(user));
    info.OnUserChanged(*copy);
    EXPECT_EQ(info.State, Unlocked);
    EXPECT_EQ(info.SupportPlaceProgress, copy->FindSupportPlace("first", "depot"));

    // An empty user has no such place. The config is kept, but not even a profile that holds the
    // place brings the info back, so a new one has to be built.
    info.OnUserChanged(User());
    EXPECT_EQ(info.State, Unknown);
    EXPECT_NE(info.SupportPlaceNodeConfig, nullptr);
    info.OnUserChanged(*copy);
    EXPECT_EQ(info.State, Unknown) << "an unknown place stays unknown";
}
}
}
