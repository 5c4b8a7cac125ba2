/*
 * Checks how a player's profile is read, written and queried. The first cases push JSON through
 * the serializer and compare the result with the sample database: a current profile must come back
 * letter for letter, an old one is migrated, and bad data is either dropped with a logged error or
 * refused with an exception. The later cases work on the fixture's own profile and ask it for the
 * furthest level, the game streak and the state of the nodes on an episode's map.
 */
#include "tests/model/meta/MetaTest.h"

#include "model/battle/core/GameResultType.h"
#include "model/meta/database/IKey.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/progress/NodeConfigs.h"
#include "model/meta/shop/DailyDealsShopGroupPrototype.h"

#include <climits>

namespace GameEngine
{
namespace
{
using ProfileTest = MetaTest;

// Profiles like this one lie in players' databases: a change that makes this test fail needs a migration.
constexpr std::string_view WellPlayed = R"({"Version":1,"Inventory":{"_items":[
{"SubType":"CurrencyItem","Prototype":"coins","Quantity":70,"TotalAcquired":100,"TotalConsumed":30},
{"SubType":"StaminaCurrencyItem","Prototype":"stamina","Quantity":5,"TotalAcquired":20,"TotalConsumed":15,
 "_startRegenTime":"2031-05-04T11:00:00.25Z"},
{"SubType":"AdCurrencyItem","Prototype":"views","Quantity":0,"TotalAcquired":3,"TotalConsumed":3,
 "_cycleStartTime":"2031-05-01T00:00:00Z"},
{"SubType":"ShipItem","Prototype":"scout","Level":1},
{"SubType":"WeaponItem","Prototype":"laser","Level":0},
{"SubType":"DailyDealsShopGroupState","Prototype":"deals","IsUnlocked":true,"CurrentDealIndex":1,
 "StartTime":"2031-05-04T01:02:03Z","BoughtItems":[1]},
{"SubType":"AdsShopGroupState","Prototype":"salvage","IsUnlocked":true,"StartTime":"0001-01-01T00:00:00",
 "SelectedItems":["Generated_laser-parts"],"BoughtItems":[]}],
"_lootBoxes":[null,{"SubType":"LootBoxItem","Prototype":"box","OpenStarted":true,"OpenStartTime":"2031-05-04T11:30:00Z",
 "AccumulatedOpenDuration":0.0,"RewardInfo":{"SubType":"LootBoxRewardInfo","LootBoxRewardGuid":"loot"}}],
"_lootBoxesBoughtSlots":1},
"ShipFits":[{"ShipGuid":"scout","WeaponGuids":[{"SlotIndex":1,"WeaponGuid":"laser"},{"SlotIndex":2,"WeaponGuid":null},
 {"SlotIndex":3,"WeaponGuid":""}]}],
"Episodes":[{"GUID":"first","Completed":false,"SupportPlaces":[{"SupportPlaceNodeGuid":"depot",
 "OpenStartTime":"0001-01-01T00:00:00","IsOpening":true,"IsKeysDistributed":true,
 "LevelKeys":[{"LevelNodeGuid":"b","KeyCollected":false}],"RewardIndex":3,"LevelsWithLB":["c"]}]}],
"Levels":[{"GUID":{"eg":"first","lg":"a"},"Completed":true,"MainRewardReceived":true,"TryCountTotal":4,
 "WinCountTotal":1,"DefeatCountTotal":2,"StreakCount":-2}],
"SessionCount":6,"SessionStartTime":"2031-05-04T11:59:00Z","CreationTime":"2031-04-01T08:00:00.1234567Z",
"LevelSession":{"LevelGuid":"b","EpisodeGuid":"first","StartTime":"2031-05-04T11:59:30Z","CanGetSpKey":true,
 "CanGetSpLb":false},
"DoubleRewardrReport":{"Rewards":[{"RewardType":"Currency","RewardGuid":"coins","OldAmount":50,"NewAmount":70,
 "ExchangeType":"None","DisplayRewardCoins":0,"DisplayRewardFragments":0,"DoubleState":"CanDouble"}],"HaveDouble":true},
"RandomRewardPlaceSpan":{"RewardsIndexes":[2,0,1],"PaidBuyCount":1}})";

TEST_F(ProfileTest, AWellPlayedProfileKeepsItsExactTextInsideAnAnswer)
{
    std::string stored(WellPlayed);
    // The text above is broken into lines for the reader, while the serializer writes none of that
    // space. None of the values contains a space, so stripping them loses only layout.
    std::erase_if(stored, [](char character) { return character == '\n' || character == ' '; });
    const std::string answer = R"({"User":)" + stored + R"(,"RewardReport":null,"AdditionalData":)" +
                               R"({"SubType":"CompleteLevelData","CollectedMainReward":false,"CollectedSPKey":true,)" +
                               R"("CollectedSPLB":false,"LevelRewardType":"Sub"}})";

    const auto data = DeserializeObject<GenericGameplayData>(answer);
    // Stamina grows by one each 300 seconds. From 11:00:00.25 to 12:00 there are 3599.75 seconds,
    // so 11 full steps are added to the stored 5. The comparison below still expects the stored 5
    // and the old start time, so asking for the quantity must not write the growth back.
    EXPECT_EQ(data->User->Inventory.Stamina()->Quantity(), 16);
    EXPECT_TRUE(data->GetAdditionalData<CompleteLevelData>()->CollectedSPKey);
    EXPECT_EQ(SerializeObject(data), answer);
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(ProfileTest, TheOldestVersionMigrates)
{
    // The old form keeps stamina beside the inventory instead of in it, and names a level by a
    // bare guid without its episode.
    const auto old = DeserializeObject<User>(R"({"Stamina":{"_value":5,"_startRegenTime":"2031-05-04T11:53:20Z"},
        "Inventory":{"_items":[{"SubType":"CurrencyItem","Prototype":"coins"}]},
        "Levels":[{"GUID":"a","Completed":true},{"GUID":null}],"Episodes":null})");

    const auto stamina = old->Inventory.Stamina();
    // The migrated stamina is appended behind the items that the profile already had.
    EXPECT_EQ(Utility::ToVector(old->Inventory.InventoryItems()).back(), stamina);
    // 400 seconds have passed since 11:53:20. One step of 300 makes 5 into 6, and the 100 seconds
    // left over leave 200 to wait.
    EXPECT_EQ(stamina->Quantity(), 6);
    EXPECT_EQ(stamina->Timer(), TimeSpan::FromSeconds(200));
    // A bare level guid is taken to belong to the episode "first".
    EXPECT_TRUE(old->IsLevelCompleted({"first", "a"}));
    // A null guid turns into the empty key, and the level's progress is kept under it.
    EXPECT_NE(old->FindLevel({}), nullptr);
    EXPECT_THAT(logged, IsEmpty());

    // Stamina that is a number instead of an object can't be migrated. That costs one logged
    // error, but the fields after it are still read.
    EXPECT_EQ(DeserializeObject<User>(R"({"Stamina":7,"SessionCount":2})")->SessionCount, 2);
    EXPECT_EQ(loggedErrors.size(), 1u);
    // Here the object has the right shape, but its start time is a number. The error count below
    // is 2 because loggedErrors still holds the one from the read before.
    const auto bare =
        DeserializeObject<User>(R"({"Stamina":{"_value":5,"_startRegenTime":0},"Inventory":{},"SessionCount":3})");
    EXPECT_EQ(bare->SessionCount, 3);
    EXPECT_EQ(bare->Inventory.Stamina(), nullptr);
    EXPECT_EQ(loggedErrors.size(), 2u) << "losing the old stamina is logged, and the rest is read";
}

TEST_F(ProfileTest, NewerOrAmbiguousProfilesAreRefused)
{
    // Each text breaks one rule: a version above 1, two episodes with one guid, a null level, two
    // support places with one guid, and two items of one prototype. Picking one of two duplicates
    // could lose progress silently, so the whole read fails.
    for (const char* bad : {R"({"Version":2})", R"({"Episodes":[{"GUID":"x"},{"GUID":"x"}]})", R"({"Levels":[null]})",
                            R"({"Episodes":[{"GUID":"x","SupportPlaces":[{"SupportPlaceNodeGuid":"d"},
                                                                        {"SupportPlaceNodeGuid":"d"}]}]})",
                            R"({"Inventory":{"_items":[{"SubType":"CurrencyItem","Prototype":"coins"},
                                                       {"SubType":"CurrencyItem","Prototype":"coins"}]}})"})
        EXPECT_THROW(DeserializeObject<User>(bad), Utility::Exception) << bad;
}

TEST_F(ProfileTest, ReadingIntoAProfileReplacesItsMapsWhole)
{
    Complete("a");
    Add(user->Episodes, std::make_shared<EpisodeProgress>(EpisodeProgress{"first"}));
    // The profile already holds "first" and a completed level. Reading must not merge into them:
    // the new list replaces the episodes, and null empties the levels.
    SerializationUtils::PopulateObject(R"({"Episodes":[{"GUID":"second"}],"Levels":null})", *user);
    EXPECT_EQ(user->Episodes.size(), 1u);
    EXPECT_NE(user->FindEpisode("second"), nullptr);
    EXPECT_THAT(user->Levels, IsEmpty());
}

TEST_F(ProfileTest, WhatTheDatabaseNoLongerKnowsIsDroppedAndLogged)
{
    // The items fail in different ways: a null, a guid the database lacks, and guids that exist
    // but belong to another kind of thing than the SubType says. Only the crystals fit.
    const auto read = DeserializeObject<Inventory>(R"({"_items":[null,
        {"SubType":"ShipItem","Prototype":"retired"}, {"SubType":"ShipItem","Prototype":"laser"},
        {"SubType":"StaminaCurrencyItem","Prototype":"coins"}, {"SubType":"StaticItem","Prototype":"first"},
        {"SubType":"CurrencyItem","Prototype":"crystals"}],
        "_lootBoxes":[{"SubType":"LootBoxItem","Prototype":"crate"},{"SubType":"LootBoxItem","Prototype":"box"}]})");

    EXPECT_THAT(Utility::ToVector(read->InventoryItems()), ElementsAre(read->Crystalls()));
    // The unknown crate leaves its slot empty, and the box behind it stays in the second slot
    // instead of moving up.
    EXPECT_EQ(Utility::ToVector(LBGetStates(*read))[0].State, LBSlotState::Empty);
    EXPECT_EQ(Utility::ToVector(LBGetStates(*read))[1].State, LBSlotState::Closed);
    for (const char* guid : {"retired", "laser", "coins", "first", "crate"})
        EXPECT_THAT(logged, testing::Contains(HasSubstr(guid)));
    EXPECT_EQ(loggedErrors.size(), 6u) << "each dropped item is an error: null, four items and a box";

    // A deal that the daily deals do not have is taken as the nearest: the shelf shows that one and sells it too.
    for (const auto& [stored, taken] : {std::pair(-1, 0), {INT_MIN, 0}, {1, 1}, {INT_MAX, 1}})
    {
        const auto dealt = DeserializeObject<Inventory>(
            R"({"_items":[{"SubType":"DailyDealsShopGroupState","Prototype":"deals","CurrentDealIndex":)" +
            std::to_string(stored) + "}]}");
        EXPECT_EQ(dealt->GetValue<DailyDealsShopGroupState>("deals")->CurrentDealIndex, taken) << stored;
    }

    // A duplicate is not dropped like the items above but fails the read. The call is wrapped in a
    // lambda because ThrowsMessage has to run it itself.
    const auto twice = [] {
        DeserializeObject<Inventory>(R"({"_items":[{"SubType":"ShipItem","Prototype":"scout","Level":2},
            {"SubType":"ShipItem","Prototype":"scout"}]})");
    };
    EXPECT_THAT(twice, testing::ThrowsMessage<std::exception>(HasSubstr("Can't add item (scout)")));
}

TEST_F(ProfileTest, TheLastCompletedLevelIsTheFurthestThatStillExists)
{
    // Neither of these resolves: the first names a level that the episode lacks, the second an
    // episode that the database lacks. Completed entries alone therefore give no result.
    Complete("removed");
    Complete("a", "removed");
    EXPECT_FALSE(user->TryFindLastCompletedLevel());

    Complete("c");
    Complete("a");
    // c was completed before a and still wins, so the place on the map counts and not the time of
    // completion.
    EXPECT_EQ(user->TryFindLastCompletedLevel()->Guid.ToString(), "E:first:L:c");

    Complete("z", "second");
    Complete("b");
    // The episode's order is weighed first, so z in the second episode beats the levels of the
    // first, and completing b afterwards changes nothing.
    EXPECT_EQ(user->TryFindLastCompletedLevel()->Level->Guid, "z");
    // The search looks at the flag and not at the mere presence of the entry, so clearing it hands
    // the result back to c.
    user->FindLevel({"second", "z"})->Completed = false;
    EXPECT_EQ(user->TryFindLastCompletedLevel()->Level->Guid, "c");

    // Of two equally far, the one met first stays.
    const auto first = Database::Get<EpisodeConfig>("first");
    first->TryFind<LevelNodeConfig>("a")->Order = 3;
    EXPECT_EQ(user->TryFindLastCompletedLevel()->Level->Guid, "c");
    user->FindLevel({"second", "z"})->Completed = true;
    // Both episodes now stand equally far, and z gets a high order of its own. The result stays c,
    // because a level's order decides only within one episode.
    first->Order = Database::Get<EpisodeConfig>("second")->Order;
    Database::Get<EpisodeConfig>("second")->TryFind<LevelNodeConfig>("z")->Order = 5;
    EXPECT_EQ(user->TryFindLastCompletedLevel()->Level->Guid, "c") << "levels of two episodes are not compared";

    NodeGuid guid;
    std::shared_ptr<EpisodeConfig> episode;
    std::shared_ptr<LevelNodeConfig> level;
    // This overload hands its result out through three variables. They hold c when the next call
    // finds nothing, which is what makes the check for clearing meaningful.
    ASSERT_TRUE(user->TryFindLastCompletedLevel(guid, episode, level));
    EXPECT_EQ(guid.ToString(), "E:first:L:c");
    EXPECT_EQ(episode, first);
    EXPECT_EQ(level->Guid, "c");
    for (const auto& [key, progress] : user->Levels)
        progress->Completed = false;
    EXPECT_FALSE(user->TryFindLastCompletedLevel(guid, episode, level));
    EXPECT_EQ(guid, NodeGuid{});
    EXPECT_FALSE(episode || level) << "the caller's old results are cleared";
}

TEST(LevelProgress, AStreakRestartsWhenTheResultChanges)
{
    using enum GameResultType;
    LevelProgress progress;
    const auto other = static_cast<GameResultType>(2);
    for (const auto& [result, streak] :
         {std::pair(Defeat, -1), {Defeat, -2}, {Win, 1}, {Win, 2}, {Defeat, -1}, {other, -1}})
    {
        // The sign tells the kind of result and the size its length: two defeats give -2, then a
        // win starts at 1 and not at -1. The last result is neither win nor defeat, so it leaves
        // the streak at -1 and adds to neither total; hence 2 and 3 from six games.
        progress.AddGameResult(result);
        EXPECT_EQ(progress.StreakCount, streak);
    }
    EXPECT_EQ(progress.WinCountTotal, 2);
    EXPECT_EQ(progress.DefeatCountTotal, 3);
}

TEST_F(ProfileTest, NodeStatesFollowTheRoadsDepthFirst)
{
    const auto episode = Database::Get<EpisodeConfig>("first");
    // Writes the states in the order of the walk, with a plus for a completed node, so one string
    // checks both order and state.
    const auto describe = [&] {
        std::string text;
        for (const auto& [guid, state] : episode->GetNodeStates(*user))
            text += guid + (state.Completed ? "+ " : "- ");
        return text;
    };
    // The road through c is followed to the exit before b is taken up. The entry counts as
    // completed for a new player.
    EXPECT_EQ(describe(), "entry+ a- c- exit- b- link- ");

    Complete("c");
    // The road from b back to a closes a loop, so the walk has to remember the nodes it has been
    // to, or it would not end.
    episode->TryFind<LevelNodeConfig>("b")->Next.push_back("a");
    EXPECT_EQ(describe(), "entry+ a- c+ exit+ b- link- ") << "a loop is walked once";
    EXPECT_TRUE(episode->IsEpisodeCompleteReal(*user));
    // The exit asks for the state that the walk has given its level so far.
    auto& entries = episode->EntryNode()->Entries;
    auto& afterC = episode->TryFind<LevelNodeConfig>("c")->Next;
    // With c's own road cleared, the exit hangs directly on the entry. It is listed after a but
    // visited before it, so c has no state yet when the exit asks, although the player has
    // completed it.
    entries = {"a", "exit"};
    afterC.clear();
    EXPECT_EQ(describe(), "entry+ exit- a- c+ b- link- ") << "an exit met before its level stays shut";
    EXPECT_FALSE(episode->IsEpisodeCompleteReal(*user));
    entries = {"a"};
    afterC = {"exit"};
    episode->TryFind<LevelNodeConfig>("c")->Next.push_back("nowhere");
    EXPECT_THAT([&] { episode->GetNodeStates(*user); },
                testing::ThrowsMessage<GameEngineException>(HasSubstr("Node nowhere not found in episode first")))
        << "a road to no node is the map's fault, told as such";
    // Takes the bad road out again, so that the checks below run on a map whose roads all lead
    // somewhere.
    episode->TryFind<LevelNodeConfig>("c")->Next.pop_back();

    const auto next = Database::Get<EpisodeConfig>("second");
    EXPECT_FALSE(next->IsEpisodeCompleteReal(*user)) << "an episode without an exit is never through";
    // c is completed and the exit can be reached again, so the missing name is the only thing that
    // shuts it.
    episode->TryFind<ExitNodeConfig>("exit")->Exit.reset();
    EXPECT_FALSE(episode->IsEpisodeCompleteReal(*user)) << "an exit that names nothing stays shut";

    std::string levels;
    for (const auto& level : episode->Levels())
        levels += level->Guid;
    // The walk meets c before b, but Levels() lists them as a, b, c and leaves out the entry, the
    // exit and the link.
    EXPECT_EQ(levels, "abc");

    EXPECT_TRUE(episode->IsEpisodeOpen(*user));
    EXPECT_FALSE(next->IsEpisodeOpen(*user)) << "it goes by the flag that the server sets";
    // The exit of "first" is shut at this point, yet the flag on its progress is enough to open
    // the next episode.
    Add(user->Episodes, std::make_shared<EpisodeProgress>(EpisodeProgress{"first", true}));
    EXPECT_TRUE(next->IsEpisodeOpen(*user));
}
}
}
