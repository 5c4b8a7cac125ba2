#include "tests/server/BackendTest.h"

#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/meta/conditions/ConditionPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/LootBoxPrototype.h"
#include "model/meta/log/InventoryEntries.h"
#include "model/meta/log/LogEntries.h"
#include "model/meta/log/ProgressEntries.h"
#include "model/meta/log/ShopEntries.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/shop/DailyDealsShopGroupPrototype.h"
#include "model/meta/shop/ShopBuyArgs.h"
#include "model/meta/shop/ShopItemPrototype.h"
#include "server/gameplay/LogTransaction.h"
#include "server/gameplay/ProfileCache.h"
#include "server/gameplay/Profiles.h"
#include "server/store/Store.h"
#include "tests/utility/FixedSeeds.h"
#include "tests/utility/LineCollector.h"

#include <csignal>
#include <sys/resource.h>

namespace Server
{
namespace
{
using namespace GameEngine;
using SerializationUtils::DeserializeObject;
using SerializationUtils::SerializeObject;
using Utility::Format;
using Utility::ToJson;

constexpr const char* Depot = R"({"episodeGuid":"first","supportPlaceGuid":"depot","clientCrystalsCost":5})";
constexpr const char* Box = R"({"Type":"Lootbox","Guid":"box",
    "AdditionalRewardInfo":{"SubType":"LootBoxRewardInfo","LootBoxRewardGuid":"loot"}})";

class GameplayTest : public BackendTest
{
protected:
    std::string Profile() { return Send(player, "GET", "/api/UserProfile").Data.Text; }

    GenericGameplayData Do(const std::string& action, const std::string& body = {})
    {
        const Reply reply = Post(player, "UserProfile/" + action, body);
        if (!reply.Succeeded)
            throw std::runtime_error(action + ": " + reply.Message);
        const auto data = DeserializeObject<GenericGameplayData>(reply.Data.Text);
        EXPECT_EQ(SerializeObject(data->User), Profile()) << "the answer is what was stored";
        EXPECT_EQ(SerializeObject(*data), reply.Data.Text) << "the answer is written as the writer writes it whole";
        return *data;
    }

    void ExpectRefused(const std::string& reason, const std::string& action, const std::string& body = {})
    {
        const std::string before = Profile();
        const Reply reply = Post(player, "UserProfile/" + action, body);
        EXPECT_EQ(std::pair(reply.Status, reply.Succeeded), std::pair(200, false)) << action;
        EXPECT_THAT(reply.Message, HasSubstr(reason)) << action;
        EXPECT_EQ(Profile(), before) << action;
        // A game that is behind the server learns what it holds.
        EXPECT_EQ(reply.Data.Text, R"({"User":)" + before + "}") << action;
    }

    int Balance(const std::string& currency)
    {
        // The request sets the model's clock back when it is done, so the profile is fetched before the clock stops.
        const std::string profile = Profile();
        const FrozenTime frozen(sandbox.Now);
        const auto item = DeserializeObject<User>(profile)->Inventory.GetValue<CurrencyItem>(currency);
        return item ? item->Quantity() : -1;
    }

    static std::string Level(const std::string& level, int stamina = 20, const std::string& episode = "first")
    {
        return WebClient::StartLevelRequest(episode, level, 99, stamina).ToJson();
    }

    static std::string Purchase(const ShopBuyArgs& args)
    {
        return WebClient::BuyShopItemCommand{SerializeObject(args)}.ToJson();
    }

    static LevelNodeConfig& Node(const std::string& level)
    {
        return *Database::Get<EpisodeConfig>("first")->TryFind<LevelNodeConfig>(level);
    }

    GenericGameplayData Win(const std::string& level)
    {
        Do("startLevel", Level(level));
        return Do("completeLevel", R"({"gameResultType":"Win"})");
    }

    LevelRewardType RewardFor(const std::string& level)
    {
        return Win(level).GetAdditionalData<CompleteLevelData>()->LevelRewardType;
    }

    // The entries of one kind in the player's log, oldest first, each written as the test reads it best.
    template <class T>
    std::vector<std::string> Logged(const std::function<std::string(const T&)>& text)
    {
        const Player administrator = NewStaff(WebClient::Roles::Admin);
        const WebClient::GetLogsQuery query{.UserProfileId = player.Id};
        std::vector<std::string> found;
        const std::string rows = Post(administrator, "Data/getLogs", query.ToJson()).Data.Text;
        for (const DBLogEntry& row : DeserializeObject<std::vector<DBLogEntry>>(rows))
            if (const auto entry = std::dynamic_pointer_cast<T>(row.LogEntry()))
                found.push_back(text(*entry));
        return found;
    }
};

TEST_F(GameplayTest, ASessionGivesANewPlayerAllThatTheScreensExpect)
{
    // Until a session has made the profile, there is nothing to act on.
    const Player newcomer = PlayerOf(Post({}, "Account/authenticateGuest"));
    EXPECT_THAT(Post(newcomer, "UserProfile/startLevel", Level("a")).Message, HasSubstr("never started a session"));
    EXPECT_THAT(Send(newcomer, "GET", "/api/UserProfile").Message, HasSubstr("never started a session"));

    Do("startLevel", Level("a"));
    const auto created = sandbox.Now;
    sandbox.Wait(60);
    const Reply session = Post(player, "UserProfile/startSession");
    EXPECT_EQ(session.At({"serverTime"}), sandbox.Now.ToIsoText());

    const auto user = DeserializeObject<User>(session.At({"profile"}));
    EXPECT_EQ(std::tuple(user->SessionCount, user->CreationTime, user->SessionStartTime),
              std::tuple(2, created, sandbox.Now));
    // The level may be under way on another device.
    ASSERT_NE(user->LevelSession, nullptr);
    EXPECT_EQ(user->LevelSession->LevelGuid, "a");
    EXPECT_EQ(user->Levels.size(), 1u);
    EXPECT_NE(user->FindSupportPlace("first", "depot"), nullptr);
    EXPECT_NE(user->RandomRewardPlaceSpan, nullptr);
    EXPECT_TRUE(user->Inventory.Contains("deals"));
    EXPECT_EQ(std::tuple(Balance("coins"), Balance("stamina"), Balance("views"), Balance("laser-parts")),
              std::tuple(0, 17, 3, -1));
    // Back after the day's deal ran out: the session starts the next one, for a whole day from then.
    sandbox.Wait(86400 + 3600);
    const auto back = DeserializeObject<User>(Post(player, "UserProfile/startSession").At({"profile"}));
    const auto deals = back->Inventory.GetValue<DailyDealsShopGroupState>("deals");
    ASSERT_NE(deals, nullptr);
    EXPECT_EQ(std::tuple(deals->CurrentDealIndex, deals->StartTime.ToIsoText()),
              std::tuple(1, sandbox.Now.ToIsoText()));

    EXPECT_EQ(Send(player, "GET", "/api/UserProfile/getTutorialData").Message, "NotFound");
    EXPECT_EQ(Post(player, "UserProfile/setTutorialData", "null").Message, "The text is missing");
    EXPECT_EQ(Send(player, "GET", "/api/UserProfile/getTutorialData").Message, "NotFound");
    Post(player, "UserProfile/setTutorialData", ToJson(std::string(R"({"a":"\\"})")));
    EXPECT_EQ(Send(player, "GET", "/api/UserProfile/getTutorialData").Data.Text, R"({"a":"\\"})");
    // Each player's tutorial is their own.
    EXPECT_EQ(Send(newcomer, "GET", "/api/UserProfile/getTutorialData").Message, "NotFound");
}

TEST_F(GameplayTest, LevelsOpenInOrderAndPayOnce)
{
    ExpectRefused("Level b is locked", "startLevel", Level("b"));
    ExpectRefused("Episode second is locked", "startLevel", Level("z", 20, "second"));
    ExpectRefused("not found", "startLevel", Level("depot"));
    ExpectRefused("The price is 3, not 2", "startLevel", Level("a", 2));

    Do("startLevel", Level("a"));
    ExpectRefused("Win or Defeat", "completeLevel", R"({"gameResultType":"1"})");
    const auto defeat = Do("completeLevel", R"({"gameResultType":"Defeat"})");
    EXPECT_NE(defeat.GetAdditionalData<CompleteLevelData>(), nullptr);
    EXPECT_EQ(defeat.RewardReport, nullptr);

    EXPECT_EQ(Win("a").RewardReport->Rewards.at(0).NewAmount, 11);
    ExpectRefused("No level has been started", "completeLevel", R"({"gameResultType":"Win"})");
    const auto again = Win("a");
    EXPECT_EQ(again.GetAdditionalData<CompleteLevelData>()->LevelRewardType, LevelRewardType::Sub);
    EXPECT_EQ(again.RewardReport, nullptr) << "a level without a second reward shows none";
    EXPECT_EQ(std::pair(Balance("coins"), Balance("stamina")), std::pair(11, 13));

    const auto user = Win("c").User;
    EXPECT_TRUE(user->IsEpisodeCompleted("first"));
    EXPECT_EQ(user->FindLevel({"first", "a"})->TryCountTotal, 3);
}

TEST_F(GameplayTest, ABoxWithoutASlotStaysOwedAndBoxesOpenByTimeOrCrystals)
{
    for (const char* level : {"a", "b", "c"})
        Node(level).FirstClearReward = DeserializeObject<RewardConfig>(Box);
    Win("a");
    Win("b");
    EXPECT_EQ(RewardFor("c"), LevelRewardType::Sub);

    Do("lbStartOpen/0");
    sandbox.Wait(1800);
    ExpectRefused("Another loot box is opening", "lbStartOpen/1");
    ExpectRefused("not open yet", "lbOpenFree/0");
    ExpectRefused("The price is 10, not 9", "lbOpenCrystals/1/9");
    ExpectRefused("The price is 10, not 9", "lbOpenCrystals/1/9?crystals=99&index=0");
    for (const std::string index : {"-1", "2", "4294967296", "x", "", "0x"})
        ExpectRefused("", "lbOpenCrystals/" + index + "/99");

    Do("lbOpenCrystals/0/10");
    EXPECT_EQ(Balance("crystals"), 95) << "the server's price, not the higher one that the player saw";
    ExpectRefused("no loot box", "lbOpenCrystals/0/10");
    EXPECT_EQ(RewardFor("c"), LevelRewardType::Main);

    // Time opens a box that gives nothing; crystals do not.
    const auto loot = Database::Get<LootBoxRewardPrototype>("loot");
    const auto content = std::exchange(loot->RewardConfig, DeserializeObject<RewardConfig>(R"({"Type":"Empty"})"));
    ExpectRefused("would give nothing", "lbOpenCrystals/1/99");
    loot->RewardConfig = content;

    Do("lbStartOpen/1");
    sandbox.Wait(3600);
    Do("lbOpenFree/1");
    EXPECT_EQ(Balance("coins"), 140);
    EXPECT_THAT(Logged<LBOpenEntry>([](const LBOpenEntry& entry) {
                    return Format("slot {0} of {1}/{2}: {3} s left, {4} crystals", entry.SlotIndex,
                                  entry.LBPrototypeGuid, entry.LBRewardGuid, entry.RemainingTime.TotalSeconds(),
                                  entry.CrystalsCost);
                }),
                testing::ElementsAre("slot 0 of box/loot: 1800 s left, 5 crystals",
                                     "slot 1 of box/loot: 0 s left, 0 crystals"));
}

// The screen prices an opening by its own clock, which runs behind the server's by the time the answer took to come:
// a tap in a timer's last moment asks for a crystal, and arrives once the wait is over.
TEST_F(GameplayTest, AnOpeningForCrystalsThatArrivesAsItsTimerEndsCostsNothing)
{
    Node("a").FirstClearReward = DeserializeObject<RewardConfig>(Box);
    Win("a");
    Do("lbStartOpen/0");
    Win("b");
    Win("c");
    constexpr double tick = 1e-7;
    const auto shownPrices = [this] {
        const auto user = DeserializeObject<User>(Profile());
        const FrozenTime frozen(sandbox.Now);
        int box = 0;
        CanOpenLootBoxCrystals(LBGetState(user->Inventory.LootBoxes().front()), box);
        return std::pair(GetStateInfo("depot", "first", *user).CurrentOpenCrystalsCost, box);
    };

    sandbox.Wait(100 - tick);
    EXPECT_EQ(shownPrices().first, 1);
    sandbox.Wait(tick);
    Do("openSPCrystals", R"({"episodeGuid":"first","supportPlaceGuid":"depot","clientCrystalsCost":1})");
    sandbox.Wait(3500 - tick);
    EXPECT_EQ(shownPrices().second, 1);
    sandbox.Wait(tick);
    Do("lbOpenCrystals/0/1");
    EXPECT_EQ(Balance("crystals"), 100);
}

// A drawn reward waits until every draw could be a box and still find a slot.
TEST_F(GameplayTest, ADrawnRewardWaitsForRoomForItsLuckiestDraws)
{
    // The draws follow a fixed seed, so that those won at "b" are coins and leave room for "c".
    const Utility::FixedSeeds fixed(7);
    const auto draws = [](int count, int boxWeight = 1) {
        return DeserializeObject<RewardConfig>(Format(R"({{"Type":"Random","Amount":{0},"AdditionalRewardInfo":
            {{"SubType":"RandomRewardInfo","Rewards":[{{"Probability":1000,"Value":{{"Guid":"coins","Amount":1}}}},
                                                     {{"Probability":{1},"Value":{2}}}]}}}})",
                                                      count, boxWeight, Box));
    };
    Node("a").FirstClearReward = draws(3);
    EXPECT_EQ(RewardFor("a"), LevelRewardType::Sub) << "two slots, and three draws";
    Node("a").FirstClearReward = draws(3, 0);
    EXPECT_EQ(RewardFor("a"), LevelRewardType::Main) << "a box that is never drawn needs no slot";
    Node("b").FirstClearReward = draws(2);
    EXPECT_EQ(RewardFor("b"), LevelRewardType::Main);

    // A box that a reward holds more than once needs a slot each time, and only the luckiest of the draws counts.
    const auto box = DeserializeObject<RewardConfig>(Box);
    const auto boxes = [&](int count) {
        auto all = DeserializeObject<RewardConfig>(
            R"({"Type":"Multiple","AdditionalRewardInfo":{"SubType":"MultipleRewardInfo"}})");
        all->MultipleRewardInfo()->Rewards.assign(count, box);
        return all;
    };
    Node("c").FirstClearReward = boxes(3);
    EXPECT_EQ(RewardFor("c"), LevelRewardType::Sub) << "two slots, and one box three times";
    auto either = draws(1);
    either->RandomRewardInfo()->Rewards = {{1, box}, {1, boxes(2)}};
    Node("c").FirstClearReward = either;
    EXPECT_EQ(RewardFor("c"), LevelRewardType::Main) << "one draw, of one box or of two";
}

// The database's text may share one reward among many others, so that a few dozen records hold more paths than can
// ever be walked. Each shared reward is judged once.
TEST_F(GameplayTest, ARewardSharedOverAndOverIsJudgedOnceForEachPlace)
{
    const auto shared = [](const std::string& bottom) {
        auto reward = DeserializeObject<RewardConfig>(bottom);
        for (int level = 0; level < 60; ++level)
        {
            auto both = DeserializeObject<RewardConfig>(
                R"({"Type":"Multiple","AdditionalRewardInfo":{"SubType":"MultipleRewardInfo"}})");
            both->MultipleRewardInfo()->Rewards = {reward, reward};
            reward = both;
        }
        return reward;
    };
    Node("a").FirstClearReward = shared(R"({"Guid":"coins","Amount":1})");
    Do("startLevel", Level("a"));
    ExpectRefused("more than 10000 grants", "completeLevel", R"({"gameResultType":"Win"})");

    // One that holds itself is refused where the ring closes.
    auto ring = DeserializeObject<RewardConfig>(
        R"({"Type":"Multiple","AdditionalRewardInfo":{"SubType":"MultipleRewardInfo"}})");
    ring->MultipleRewardInfo()->Rewards = {ring};
    Node("a").FirstClearReward = ring;
    ExpectRefused("it contains itself", "completeLevel", R"({"gameResultType":"Win"})");

    Post(player, "UserProfile/startSession");
    Database::Get<ShopItemPrototype>("purse")->RewardConfig = shared(R"({"Type":"Empty"})");
    ExpectRefused("would give nothing", "buyShopItemV2", Purchase({"shelf", "purse"}));
    Database::Get<ShopItemPrototype>("purse")->RewardConfig = ring;
    ExpectRefused("it contains itself", "buyShopItemV2", Purchase({"shelf", "purse"}));
    ring->MultipleRewardInfo()->Rewards.clear();
}

TEST_F(GameplayTest, ASupportPlaceStartsByItselfAndHidesKeysAndBoxesInItsLevels)
{
    ExpectRefused("Wrong state Locked", "openSPCrystals", Depot);
    for (const char* level : {"a", "b", "c"})
        Win(level);
    ExpectRefused("Wrong state Opening", "openSPFree", Depot);
    ExpectRefused("The price is 10, not 5", "openSPCrystals", Depot);
    sandbox.Wait(60);

    Do("startLevel", Level("a"));
    Do("openSPCrystals", Depot);
    EXPECT_EQ(Balance("crystals"), 96);
    const auto cheap = Do("completeLevel", R"({"gameResultType":"Win"})").GetAdditionalData<CompleteLevelData>();
    EXPECT_FALSE(cheap->CollectedSPKey) << "its stamina was not paid";
    ExpectRefused("wrong state CollectingKeys", "getRewardFromSP", Depot);

    sandbox.Wait(9000);
    EXPECT_TRUE(Win("a").GetAdditionalData<CompleteLevelData>()->CollectedSPKey);
    Win("b");
    Database::Get<ShopItemPrototype>("purse")->RewardConfig = DeserializeObject<RewardConfig>(Box);
    Do("buyShopItemV2", Purchase({"shelf", "purse"}));
    Do("buyShopItemV2", Purchase({"shelf", "purse"}));
    EXPECT_EQ(RewardFor("c"), LevelRewardType::Sub) << "the place keeps its box for a win with room for it";
    Do("lbOpenCrystals/0/99");
    sandbox.Wait(9000);
    EXPECT_EQ(RewardFor("c"), LevelRewardType::SupportPlace);
    // The place's reward waits for a slot for its box.
    auto& placeReward = Database::Get<EpisodeConfig>("first")->TryFind<SupportPlaceNodeConfig>("depot")->RewardInfos[0];
    const auto coins = std::exchange(placeReward.RewardConfig, DeserializeObject<RewardConfig>(Box));
    Do("buyShopItemV2", Purchase({"shelf", "purse"}));
    ExpectRefused("The reward may come to 1 loot boxes, and 0 slots are free", "getRewardFromSP", Depot);
    placeReward.RewardConfig = coins;
    EXPECT_NE(Do("getRewardFromSP", Depot).RewardReport, nullptr);
    ExpectRefused("wrong state Opening", "getRewardFromSP", Depot);
    sandbox.Wait(100);
    Do("openSPFree", Depot);

    EXPECT_THAT(Logged<SPOpenEntry>([](const SPOpenEntry& entry) {
                    return Format("{0}/{1}: {2} s left, {3} crystals", entry.EpisodeGuid, entry.NodeGuid,
                                  entry.RemainingTime.TotalSeconds(), entry.CrystalsCost);
                }),
                testing::ElementsAre("first/depot: 40 s left, 4 crystals", "first/depot: 0 s left, 0 crystals"));
    EXPECT_THAT(Logged<SPGetRewardEntry>([](const SPGetRewardEntry& entry) {
                    return Format("{0}/{1}: reward {2}", entry.EpisodeGuid, entry.NodeGuid, entry.RewardIndex);
                }),
                testing::ElementsAre("first/depot: reward 0"));
    EXPECT_THAT(Logged<StartLevelEntry>([](const StartLevelEntry& entry) {
                    return Format("{0}{1}{2}", entry.LevelGuid, entry.CanGetSpKey ? " key" : "",
                                  entry.CanGetSpLb ? " box" : "");
                }),
                testing::ElementsAre("a", "b", "c", "a", "a key", "b key", "c box", "c box"));
}

// Like a key, a box is won only in a level whose start paid for it: one hidden while the level ran waits for its next
// start.
TEST_F(GameplayTest, ABoxHiddenWhileALevelRunsWaitsForItsNextStart)
{
    for (const char* level : {"a", "b", "c"})
        Win(level);
    sandbox.Wait(100);
    Do("startLevel", Level("c"));
    Do("openSPFree", Depot); // the keys go to a and b, the box to c
    const auto unpaid = Do("completeLevel", R"({"gameResultType":"Win"})").GetAdditionalData<CompleteLevelData>();
    EXPECT_EQ(std::pair(unpaid->LevelRewardType, unpaid->CollectedSPLB), std::pair(LevelRewardType::Sub, false));
    EXPECT_EQ(RewardFor("c"), LevelRewardType::SupportPlace);
}

// The box's content is the first-clear reward of a level that the place draws, here always a's. One that would give
// nothing, or would need more slots than are free, leaves the box for a later win.
TEST_F(GameplayTest, ABoxWhoseContentCannotBeGivenNowStaysForALaterWin)
{
    for (const char* level : {"a", "b", "c"})
        Win(level);
    sandbox.Wait(100);
    Do("openSPFree", Depot); // the box goes to c
    const auto content = Node("a").FirstClearReward;
    const auto threeBoxes = DeserializeObject<RewardConfig>(Format(
        R"({{"Type":"Multiple","AdditionalRewardInfo":{{"SubType":"MultipleRewardInfo","Rewards":[{0},{0},{0}]}}}})",
        Box));
    for (const auto& drawn : {std::shared_ptr<RewardConfig>(), threeBoxes})
    {
        Node("a").FirstClearReward = drawn;
        sandbox.Wait(9000);
        const auto won = Win("c").GetAdditionalData<CompleteLevelData>();
        EXPECT_EQ(std::pair(won->LevelRewardType, won->CollectedSPLB), std::pair(LevelRewardType::Sub, false));
    }
    Node("a").FirstClearReward = content;
    sandbox.Wait(9000);
    const int coins = Balance("coins");
    EXPECT_EQ(RewardFor("c"), LevelRewardType::SupportPlace);
    EXPECT_EQ(Balance("coins"), coins + 11);
}

TEST_F(GameplayTest, TheHangarChargesForWhatItBuildsAndTakesOnlyValidFits)
{
    const auto fits = [](const PlayerShipFitData& fit) {
        return WebClient::UpdateShipFitsCommand(SerializeObject(std::vector{fit})).ToJson();
    };
    const PlayerShipFitData armed{"scout", {{2, "laser"}, {1, ""}}};
    ExpectRefused("Wrong weapon guid in slot 2", "updateShipFits", fits(armed));
    ExpectRefused("Fit 0 invalid: Fit is null", "updateShipFits", R"({"shipFits":"[null]"})");
    ExpectRefused("Fragments: 0/2", "buildItem", R"({"itemGuid":"laser"})");

    Node("a").FirstClearReward = DeserializeObject<RewardConfig>(R"({"Guid":"laser-parts","Amount":8})");
    Win("a");
    Do("buyShopItem", Purchase({"shelf", "purse"}));
    EXPECT_EQ(Do("buildItem", R"({"itemGuid":"laser"})").RewardReport, nullptr);
    Do("upgradeItem", R"({"itemGuid":"laser"})");
    EXPECT_EQ(std::pair(Balance("laser-parts"), Balance("coins")), std::pair(1, 0));
    ExpectRefused("max Level", "upgradeItem", R"({"itemGuid":"laser"})");
    EXPECT_EQ(Do("updateShipFits", fits(armed)).User->ShipFits, std::vector{armed});

    ExpectRefused("Expected a list of at most 100 fits", "updateShipFits",
                  WebClient::UpdateShipFitsCommand(SerializeObject(std::vector<PlayerShipFitData>(101))).ToJson());
    Do("updateShipFits", fits({}));
    ExpectRefused("has no ship", "startLevel", Level("a"));

    // A selection that is out of date is flown as the nearest fit, as the hangar shows it.
    const std::vector<PlayerShipFitData> two{armed, {}};
    Do("updateShipFits", WebClient::UpdateShipFitsCommand(SerializeObject(two)).ToJson());
    Do("startLevel", WebClient::StartLevelRequest("first", "a", -1, 20).ToJson());
}

// The hangar mends only the fit that it opens. A stored fit that a newer version of the game has made wrong, here by
// taking a mount away, stays as it was in every save of the others, and is not flown.
TEST_F(GameplayTest, ASaveKeepsAStoredFitThatTheGameHasSinceOutgrown)
{
    const auto save = [](const std::vector<PlayerShipFitData>& fits) {
        return WebClient::UpdateShipFitsCommand(SerializeObject(fits)).ToJson();
    };
    const PlayerShipFitData bare{"scout", {}};
    const PlayerShipFitData full{"scout", {{1, ""}, {2, ""}, {3, ""}}};
    Do("updateShipFits", save({bare, full}));

    // The game as the other tests know it comes back however this one ends.
    struct Restore
    {
        std::vector<WeaponMount>& mounts;
        const std::vector<WeaponMount> kept = mounts;
        ~Restore() { mounts = kept; }
    } game{Database::Get<PlayerShipPrototype>("scout")->WeaponMounts};
    game.mounts.pop_back();
    const PlayerShipFitData changed{"scout", {{1, ""}}};
    EXPECT_EQ(Do("updateShipFits", save({changed, full})).User->ShipFits, (std::vector{changed, full}));
    ExpectRefused("Fit 1 invalid: Wrong number of weapon slots", "updateShipFits",
                  save({changed, {"scout", {{1, ""}, {3, ""}}}}));
    ExpectRefused("Fit 1 invalid", "startLevel", WebClient::StartLevelRequest("first", "a", 1, 20).ToJson());
}

// The hangar lists, and numbers its selection among, the fits of the ships that the player owns. A session leaves out
// a fit of a ship that has since left the game, so that the selection names the fit that the hangar shows.
TEST_F(GameplayTest, ASessionLeavesOutTheFitOfALostShip)
{
    auto user = DeserializeObject<User>(Profile());
    const PlayerShipFitData kept = user->ShipFits.at(0);
    user->ShipFits = {{"retired", {{1, ""}}}, kept, {}};
    ASSERT_TRUE(Post(NewStaff(WebClient::Roles::Admin), "UserProfile/updateUserProfile",
                     WebClient::UpdateUserProfileCommand{player.Id, SerializeObject(user)}.ToJson())
                    .Succeeded);
    const Reply session = Post(player, "UserProfile/startSession");
    EXPECT_EQ(DeserializeObject<User>(session.At({"profile"}))->ShipFits, std::vector{kept});
    Do("startLevel", WebClient::StartLevelRequest("first", "a", 0, 20).ToJson());
}

TEST_F(GameplayTest, TheShopSellsNeitherLockedPricesNorNothing)
{
    ExpectRefused("not for sale", "buyShopItemV2", Purchase({"shelf", "purse", 0, 1}));
    ExpectRefused("wrong state Locked", "unlockShopGroup/deals");
    ExpectRefused("always open", "unlockShopGroup/shelf");
    for (const auto& [escaped, name] : {std::pair("a%2Fb", "a/b"), {"a%2F", "a/"}, {"a%2", "a%2"}, {"%zz%", "%zz%"}})
        ExpectRefused(Format("Shop group {0} not found", name), Format("refreshExpiredShopGroup/{0}", escaped));

    Post(player, "UserProfile/startSession");
    Do("buyShopItemV2", Purchase({"shelf", "purse", 0, 1}));
    Do("buyShopItemV2", Purchase({"deals", "gift"}));
    ExpectRefused("Bought", "buyShopItemV2", Purchase({"deals", "gift"}));
    sandbox.Wait(86400);
    Do("refreshExpiredShopGroup/deals");

    Database::Get<ShopItemPrototype>("purse")->RewardConfig = DeserializeObject<RewardConfig>(Box);
    Do("buyShopItemV2", Purchase({"shelf", "purse"}));
    Do("buyShopItemV2", Purchase({"deals", "purse", 1}));
    ExpectRefused("would give nothing", "buyShopItemV2", Purchase({"shelf", "purse"}));

    // A bundle sells while any part of it still gives something; a weapon without fragments is had only once.
    Database::Get<ShopItemPrototype>("purse")->RewardConfig = DeserializeObject<RewardConfig>(
        R"({"Type":"Multiple","AdditionalRewardInfo":{"SubType":"MultipleRewardInfo","Rewards":[)" + std::string(Box) +
        R"(,{"Guid":"coins","Amount":1}]}})");
    Do("buyShopItemV2", Purchase({"shelf", "purse"}));
    Database::Get<ShopItemPrototype>("purse")->RewardConfig =
        DeserializeObject<RewardConfig>(R"({"Type":"StaticItem","Guid":"torch"})");
    Do("buyShopItemV2", Purchase({"shelf", "purse"}));
    ExpectRefused("would give nothing", "buyShopItemV2", Purchase({"shelf", "purse"}));
    const std::string worthless[] = {
        "null", R"({"Type":"Empty"})", R"({"Type":"StaticItem","Guid":"coins"})", R"({"Guid":"coins","Amount":0})",
        // Stamina is full, and this may not take it past its most.
        R"({"Guid":"stamina","Amount":5})",
        // The ship is held, and comes again as no fragments.
        R"({"Type":"StaticItem","Guid":"scout"})",
        // A kind that this game does not know, which a database may carry as a number.
        R"({"Type":77,"Guid":"coins","Amount":5})",
        R"({"Type":"Multiple","AdditionalRewardInfo":{"SubType":"MultipleRewardInfo",
            "Rewards":[{"Type":"StaticItem","Guid":"torch"},)" +
            std::string(Box) + "]}}",
        // A draw that never happens, and one that can only land on a box without a slot.
        R"({"Type":"Random","AdditionalRewardInfo":{"SubType":"RandomRewardInfo",
            "Rewards":[{"Probability":1,"Value":{"Guid":"coins","Amount":5}}]}})",
        R"({"Type":"Random","Amount":3,"AdditionalRewardInfo":{"SubType":"RandomRewardInfo",
            "Rewards":[{"Probability":0,"Value":{"Guid":"coins","Amount":5}},{"Probability":1,"Value":)" +
            std::string(Box) + "}]}}"};
    for (const std::string& nothing : worthless)
    {
        Database::Get<ShopItemPrototype>("purse")->RewardConfig = DeserializeObject<RewardConfig>(nothing);
        ExpectRefused("would give nothing", "buyShopItemV2", Purchase({"shelf", "purse"}));
    }

    // A draw that may give something sells, though luck may give nothing.
    Database::Get<ShopItemPrototype>("purse")->RewardConfig = DeserializeObject<RewardConfig>(
        R"({"Type":"Random","Amount":1,"AdditionalRewardInfo":{"SubType":"RandomRewardInfo","Rewards":[{"Value":)" +
        std::string(Box) + R"(,"Probability":1},{"Probability":1,"Value":{"Guid":"coins","Amount":1}}]}})");
    Do("buyShopItemV2", Purchase({"shelf", "purse"}));
}

TEST_F(GameplayTest, AnOfferedLineIsDoubledOnceForAnAdView)
{
    Post(player, "UserProfile/startSession");
    Database::DBConfig().DoubleRewardCost =
        std::make_shared<ShopItemCost>(std::vector{CurrencyCost{Database::Get<CurrencyPrototype>("views"), 1}});
    Node("a").FirstClearReward = DeserializeObject<RewardConfig>(R"({"Type":"Multiple","AdditionalRewardInfo":
        {"SubType":"MultipleRewardInfo","MaxDoubleRewards":2,
         "Rewards":[{"Guid":"cannon-parts","Amount":1},{"Guid":"crystals","Amount":7},{"Guid":"coins","Amount":0}]}})");
    ExpectRefused("cannot be doubled", "getDoubleReward/0");

    EXPECT_TRUE(Win("a").RewardReport->HaveDouble);
    // Offered, as the coins can be doubled, but twice nothing is not sold for a view.
    ExpectRefused("cannot be doubled: it gave nothing", "getDoubleReward/2");
    const auto doubled = Do("getDoubleReward/1");
    EXPECT_EQ(doubled.RewardReport, nullptr);
    EXPECT_EQ(doubled.User->DoubleRewardrReport->Rewards.at(1).DoubleState, DoubleState::Doubled);
    EXPECT_EQ(std::pair(Balance("crystals"), Balance("views")), std::pair(114, 2));
    for (const int line : {-1, 0, 1, 2})
        ExpectRefused("cannot be doubled", Format("getDoubleReward/{0}", line));
}

// A balance that stands at the most that it can hold takes nothing more, and no view is taken for that.
TEST_F(GameplayTest, ADoublingThatWouldAddNothingNowIsNotSold)
{
    Post(player, "UserProfile/startSession");
    Database::DBConfig().DoubleRewardCost =
        std::make_shared<ShopItemCost>(std::vector{CurrencyCost{Database::Get<CurrencyPrototype>("views"), 1}});
    Node("a").FirstClearReward = DeserializeObject<RewardConfig>(R"({"Type":"Multiple","AdditionalRewardInfo":
        {"SubType":"MultipleRewardInfo","MaxDoubleRewards":1,"Rewards":[{"Guid":"coins","Amount":5}]}})");
    Node("b").FirstClearReward = DeserializeObject<RewardConfig>(R"({"Guid":"coins","Amount":2147483647})");
    EXPECT_TRUE(Win("a").RewardReport->HaveDouble);
    EXPECT_FALSE(Win("b").RewardReport->HaveDouble) << "the offer of the first win stands";

    ExpectRefused("Reward 0 cannot be doubled: it would give nothing now", "getDoubleReward/0");
    EXPECT_EQ(std::pair(Balance("coins"), Balance("views")), std::pair(INT_MAX, 3));
}

TEST_F(GameplayTest, TheWheelChargesItsOwnPricesInOrder)
{
    for (const WeightedReward& prize : Database::DBConfig().RandomRewardPlaceConfig->RewardConfigs)
        prize.Value->Guid = "coins";
    const auto paid = [](int amount, int count) {
        return WebClient::GetRandomRewardRequest{true, amount, count}.ToJson();
    };

    const auto& wheel = Database::DBConfig().RandomRewardPlaceConfig;
    wheel->UnlockCondition = Database::Get<ConditionPrototype>("past-a");
    ExpectRefused("The random reward is locked", "getRandomReward", "{}");
    Win("a");
    EXPECT_NE(Do("getRandomReward", R"({"paidAmount":10})").RewardReport, nullptr);
    ExpectRefused("Not enough", "getRandomReward", "{}");
    ExpectRefused("The price is 10, not 1", "getRandomReward", paid(1, 0));
    Do("getRandomReward", paid(99, 0));
    Post(player, "UserProfile/startSession");
    ExpectRefused("1 spins have been bought", "getRandomReward", paid(99, 0));
    Do("getRandomReward", paid(20, 1));
    ExpectRefused("no more paid spins", "getRandomReward", paid(99, 2));
    EXPECT_EQ(Balance("crystals"), 70);

    sandbox.Wait(600);
    EXPECT_EQ(Do("getRandomReward", "{}").User->RandomRewardPlaceSpan->PaidBuyCount, 0);

    // The draw was made for the wheel as it was; the next session draws again for the wheel as it is.
    wheel->RewardCount = 4;
    ExpectRefused("The draw of random rewards is out of date", "getRandomReward", "{}");
    const auto user = DeserializeObject<User>(Post(player, "UserProfile/startSession").At({"profile"}));
    EXPECT_EQ(user->RandomRewardPlaceSpan->RewardsIndexes.size(), 4u);

    // Nor is a spin sold that can only land on nothing.
    sandbox.Wait(600);
    for (const WeightedReward& prize : wheel->RewardConfigs)
        prize.Value->Amount = 0;
    ExpectRefused("would give nothing", "getRandomReward", "{}");
}

TEST_F(GameplayTest, TheLogHoldsWhatEachActionDidAndNothingOfARefusal)
{
    const Player administrator = NewStaff(WebClient::Roles::Admin);
    sandbox.Wait(1);
    Do("startLevel", Level("a"));
    ExpectRefused("locked", "startLevel", Level("b"));
    NewGuest();

    const WebClient::GetLogsQuery query{
        .UserProfileId = player.Id, .From = sandbox.Now, .OrderByTime = WebClient::OrderByType::Descending};
    std::vector<std::string> entries;
    const std::string rows = Post(administrator, "Data/getLogs", query.ToJson()).Data.Text;
    for (const DBLogEntry& row : DeserializeObject<std::vector<DBLogEntry>>(rows))
        entries.push_back(row.LogEntry()->SubType());
    EXPECT_THAT(entries, testing::ElementsAre("TransactionEndEntry", "StartLevelEntry", "CurrencyEntry",
                                              "TransactionBeginEntry"));
}

// The console tells the operator whose request was turned away, what it asked for and why, and nothing of its query.
TEST_F(GameplayTest, EachRefusalTellsTheOperatorWhoAskedForWhatAndWhy)
{
    std::vector<std::string> logged;
    const auto collector = std::make_shared<Utility::LineCollector>(logged);
    Utility::Log::LOGGERS.push_back(collector);
    const std::shared_ptr<void> unhook(nullptr, [&](void*) { std::erase(Utility::Log::LOGGERS, collector); });

    ExpectRefused("locked", "startLevel", Level("b"));
    Send(player, "GET", "/api/Nowhere/startLevel?key=hidden");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_THAT(logged[0], testing::AllOf(testing::StartsWith("/api/UserProfile/startLevel"), HasSubstr(player.Id),
                                          HasSubstr("locked")));
    EXPECT_THAT(logged[1], testing::AllOf(HasSubstr("GET /api/Nowhere/startLevel"), testing::Not(HasSubstr("hidden"))));
}

// What happens to every player in the course of play is no news: a new player's empty tutorial, or an access token
// that has run out and is about to be renewed. A token that the server never gave is.
TEST_F(GameplayTest, TheConsoleKeepsQuietAboutTheOrdinaryCourseOfPlay)
{
    std::vector<std::string> logged;
    const auto collector = std::make_shared<Utility::LineCollector>(logged);
    Utility::Log::LOGGERS.push_back(collector);
    const std::shared_ptr<void> unhook(nullptr, [&](void*) { std::erase(Utility::Log::LOGGERS, collector); });

    EXPECT_EQ(Send(player, "GET", "/api/UserProfile/getTutorialData").Message, "NotFound");
    sandbox.Wait(10 * 86400);
    EXPECT_EQ(Send(player, "GET", "/api/UserProfile").Status, 401);
    // A second request that was on its way with the same token arrives after the token has been renewed.
    ASSERT_TRUE(Post({}, "Account/refreshToken", R"({"refreshToken":")" + player.RefreshToken + "\"}").Succeeded);
    EXPECT_EQ(Send(player, "GET", "/api/UserProfile").Status, 401);
    EXPECT_THAT(logged, testing::IsEmpty());

    EXPECT_EQ(Send({.Token = "forged"}, "GET", "/api/UserProfile").Status, 401);
    EXPECT_EQ(Send({}, "GET", "/api/UserProfile").Status, 401);
    EXPECT_THAT(logged, testing::ElementsAre("/api/UserProfile: no valid token", "/api/UserProfile: no valid token"));
}

TEST_F(GameplayTest, TheLogNamesEachActionAndTellsAFirstWinFromALaterOne)
{
    const Player administrator = NewStaff(WebClient::Roles::Admin);
    const auto before = sandbox.Now;
    sandbox.Wait(1);
    const auto since = sandbox.Now;
    Node("a").FirstClearReward = DeserializeObject<RewardConfig>(R"({"Guid":"laser-parts","Amount":8})");
    Win("a");
    Win("a");
    Do("buyShopItem", Purchase({"shelf", "purse"}));
    Do("buildItem", R"({"itemGuid":"laser"})");
    Do("upgradeItem", R"({"itemGuid":"laser"})");
    for (const WeightedReward& prize : Database::DBConfig().RandomRewardPlaceConfig->RewardConfigs)
        prize.Value->Guid = "coins";
    for (const auto& [isPaid, count] : {std::pair(false, 0), {true, 0}, {true, 1}})
        Do("getRandomReward", WebClient::GetRandomRewardRequest{isPaid, 99, count}.ToJson());
    EXPECT_EQ(Send(administrator, "GET", "/api/UserProfile/" + player.Id).Data.Text, Profile());

    const auto find = [&](const WebClient::GetLogsQuery& query) {
        return DeserializeObject<std::vector<DBLogEntry>>(
            Post(administrator, "Data/getLogs", query.ToJson()).Data.Text);
    };
    std::vector<std::string> found;
    const auto rows = find({.UserProfileId = player.Id, .From = since, .To = since});
    for (const DBLogEntry& row : rows)
    {
        if (const auto begin = std::dynamic_pointer_cast<TransactionBeginEntry>(row.LogEntry()))
            found.push_back(Utility::EnumName(begin->TransactionType));
        if (const auto end = std::dynamic_pointer_cast<CompleteLevelEntry>(row.LogEntry()))
            found.push_back(end->IsFirstWin ? "first win" : "won again");
        if (const auto purchase = std::dynamic_pointer_cast<BuyShopItemEntry>(row.LogEntry()))
            found.push_back("bought " + purchase->ShopItemGuid);
        if (const auto upgrade = std::dynamic_pointer_cast<UpgradeItemEntry>(row.LogEntry()))
            found.push_back(Format("{0} {1} -> {2}", upgrade->ItemGuid, upgrade->OldLevel, upgrade->NewLevel));
        if (const auto spin = std::dynamic_pointer_cast<RandomRewardEntry>(row.LogEntry()))
            found.push_back(Format("{0} spin after {1} paid", spin->IsPaid ? "paid" : "free", spin->PaidBuyCount));
    }
    EXPECT_THAT(found, testing::ElementsAre("StartLevel", "CompleteLevel", "first win", "StartLevel", "CompleteLevel",
                                            "won again", "SHOP_BuyShopItem", "bought purse", "SHOP_BuildItem",
                                            "SHOP_UpgradeItem", "laser 0 -> 1", "SHOP_RandomReward",
                                            "free spin after 0 paid", "SHOP_RandomReward", "paid spin after 0 paid",
                                            "SHOP_RandomReward", "paid spin after 1 paid"));

    EXPECT_TRUE(find({.UserProfileId = player.Id, .From = since, .To = before}).empty());
    const int first = rows.at(0).DbTransaction->Id;
    const auto one = find({.TransactionId = first});
    EXPECT_EQ(one.size(), 4u) << "the first start of a level, with its stamina";
    EXPECT_TRUE(std::ranges::all_of(one, [&](const DBLogEntry& row) { return row.DbTransaction->Id == first; }));
}

// The stored log keeps each action's name for good, so a new kind of action that was given no name is refused before
// a row is written with its bare number.
TEST(LogTransactionTest, RefusesAKindOfActionThatHasNoName)
{
    EXPECT_THAT([] { LogTransaction(static_cast<TransactionType>(49)); },
                testing::ThrowsMessage<Utility::InvalidOperationException>(
                    HasSubstr("The TransactionType 49 has no name: give it one in ENUM_NAMES")));
    EXPECT_THAT(LogTransaction(TransactionType::SHOP_BuildItem).Rows(),
                testing::ElementsAre(HasSubstr(R"("tt":"SHOP_BuildItem")")));
}

// The server keeps the profile that an action stored for the player's next action, which must still start from exactly
// what the store holds.
TEST_F(GameplayTest, AnActionStartsFromTheStoredProfileWhateverHappenedSince)
{
    Store store(sandbox.DataFolder());
    Profiles beside(store);
    const FrozenTime frozen(sandbox.Now);
    const auto play = [&](const std::function<void(User&)>& rule) {
        beside.Play(player.Id, TransactionType::UpdateProfile, [&](Action& action) { rule(action.User); });
    };
    const auto sessions = [&] {
        int count = -1;
        play([&](const User& user) { count = user.SessionCount; });
        return count;
    };

    play([](User& user) { user.SessionCount = 5; });
    EXPECT_THROW(play([](User& user) {
                     user.SessionCount = 6;
                     throw Refusal("Not now");
                 }),
                 Refusal);
    EXPECT_EQ(sessions(), 5) << "a refused action's changes are forgotten";

    EXPECT_EQ(Do("startLevel", Level("a")).User->SessionCount, 5);
    play([](User& user) { user.SessionCount = 7; });
    EXPECT_EQ(Do("completeLevel", R"({"gameResultType":"Defeat"})").User->SessionCount, 7)
        << "a profile written by another server";
    EXPECT_EQ(sessions(), 7);
    Database::Load(ReadFile("tests/model/meta/SampleDatabase.json"));
    play([](const User& user) {
        EXPECT_TRUE(user.Inventory.Contains("scout"));
        for (const auto& item : user.Inventory.InventoryItems())
            EXPECT_EQ(item->Prototype().get(), Database::Get(item->Key()).get()) << "the items are the new database's";
    });

    EXPECT_TRUE(Post(NewStaff(WebClient::Roles::Admin), "UserProfile/updateUserProfile",
                     WebClient::UpdateUserProfileCommand{player.Id, R"({"SessionCount":8})"}.ToJson())
                    .Succeeded);
    EXPECT_EQ(sessions(), 8) << "a profile replaced by an administrator";
}

TEST_F(GameplayTest, AStoredProfileThatCannotBeReadIsNamedToTheOperatorAndKept)
{
    std::vector<std::string> logged;
    const auto collector = std::make_shared<Utility::LineCollector>(logged);
    Utility::Log::LOGGERS.push_back(collector);
    const std::shared_ptr<void> unhook(nullptr, [&](void*) { std::erase(Utility::Log::LOGGERS, collector); });
    const std::string damaged = Profile().substr(0, 200);
    Store(sandbox.DataFolder()).Profiles().SaveProfile(player.Id, damaged);

    for (const auto& [target, body] :
         {std::pair("UserProfile/startSession", std::string()), std::pair("UserProfile/startLevel", Level("a"))})
    {
        logged.clear();
        const Reply reply = Post(player, target, body);
        EXPECT_EQ(reply.Message, "The server could not do that, and nothing has changed. Try again later") << target;
        ASSERT_EQ(logged.size(), 1u) << target;
        EXPECT_THAT(logged[0], HasSubstr("The stored profile of " + player.Id + " cannot be read")) << target;
    }
    EXPECT_EQ(Profile(), damaged);
}

// Each action takes its player's profile out and puts it back once stored, so the player who has waited longest since
// is the one forgotten to make room.
TEST(ProfileCache, ForgetsThePlayerWhoHasWaitedLongest)
{
    ProfileCache cache(2);
    const auto act = [&](const std::string& player, const std::string& stored = "{}") {
        auto user = cache.Take(player, stored);
        const bool wasKept = user != nullptr;
        cache.Keep(player, stored, user ? user : std::make_shared<User>());
        return wasKept;
    };
    const std::pair<std::string, bool> turns[] = {{"a", false}, {"b", false}, {"a", true},  {"c", false},
                                                  {"b", false}, {"c", true},  {"a", false}, {"c", true}};
    for (const auto& [player, kept] : turns)
        EXPECT_EQ(act(player), kept) << player;

    EXPECT_FALSE(act("a", "other")) << "a profile that another has written since";
    EXPECT_TRUE(act("a", "other"));
    ProfileCache none(0);
    none.Take("a", "{}");
    none.Keep("a", "{}", std::make_shared<User>());
    EXPECT_EQ(none.Take("a", "{}"), nullptr);
}

TEST_F(GameplayTest, AStoreThatCannotBeWrittenRefusesAndRecovers)
{
    const std::string before = Profile();
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit nothing{0, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);

    setrlimit(RLIMIT_FSIZE, &nothing);
    const Reply reply = Post(player, "UserProfile/startLevel", Level("a"));
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(std::pair(reply.Status, reply.Succeeded), std::pair(200, false));
    EXPECT_EQ(reply.Message, "The server could not do that, and nothing has changed. Try again later")
        << "what the store says is for the operator";
    EXPECT_EQ(Profile(), before);
    Do("startLevel", Level("a"));
}

// Once work that waits to be saved is lost, nothing more is written until the loss is reported, not even what needs no
// transaction of its own: its answer will be a refusal too.
TEST_F(GameplayTest, NothingIsWrittenBetweenALostCommitAndItsReport)
{
    const Player administrator = NewStaff(WebClient::Roles::Admin);
    const std::string before = Profile();
    const auto defaultProfile = [&] { return Send(administrator, "GET", "/api/Data/getDefaultUserProfile").Data.Text; };
    const std::string shippedDefault = defaultProfile();
    const auto tutorial = [&] { return Send(player, "GET", "/api/UserProfile/getTutorialData").Message; };
    const std::string upload = WebClient::UpdateDefaultUserProfileCommand{R"({"SessionCount":40})"}.ToJson();
    backend->DeferSaving();
    Do("startLevel", Level("a"));

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit nothing{0, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &nothing);
    EXPECT_FALSE(Post(administrator, "Data/updateDefaultUserProfile", upload).Succeeded);
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(Post(player, "UserProfile/setTutorialData", ToJson(std::string("step 3"))).Succeeded);
    EXPECT_EQ(backend->BodyLimit({"POST", "/api/Data/updateDefaultUserProfile", "Bearer " + administrator.Token}),
              256 * 1024)
        << "the request is still read, and then refused";
    EXPECT_FALSE(Post(administrator, "Data/updateDefaultUserProfile", upload).Succeeded);
    EXPECT_TRUE(backend->Flush());
    for (const bool restarted : {false, true})
    {
        EXPECT_EQ(Profile(), before) << restarted;
        EXPECT_EQ(tutorial(), "NotFound") << restarted;
        EXPECT_EQ(defaultProfile(), shippedDefault) << restarted;
        Restart();
    }
    backend->DeferSaving();
    Do("startLevel", Level("a"));
    EXPECT_EQ(backend->Flush(), std::nullopt);
}

// The profile that every player starts from may hold stamina and allowances below their tops. They start to refill
// when the player arrives, rather than being full at once as if the player had waited since the year 1.
TEST_F(GameplayTest, ANewPlayersTimedBalancesStartFromTheDefaultProfilesAmounts)
{
    const Player administrator = NewStaff(WebClient::Roles::Admin);
    const std::string profile = R"({"Version":1,"ShipFits":[{"ShipGuid":"scout"}],"Inventory":{"_items":[
        {"SubType":"ShipItem","Prototype":"scout"},
        {"SubType":"StaminaCurrencyItem","Prototype":"stamina","Quantity":5},
        {"SubType":"AdCurrencyItem","Prototype":"views","Quantity":1}]}})";
    ASSERT_TRUE(Post(administrator, "Data/updateDefaultUserProfile",
                     WebClient::UpdateDefaultUserProfileCommand{profile}.ToJson())
                    .Succeeded);

    player = NewGuest();
    EXPECT_EQ(std::pair(Balance("stamina"), Balance("views")), std::pair(5, 1));
    sandbox.Wait(300);
    EXPECT_EQ(std::pair(Balance("stamina"), Balance("views")), std::pair(6, 1));
    sandbox.Wait(3300);
    EXPECT_EQ(std::pair(Balance("stamina"), Balance("views")), std::pair(17, 3));
}

// A balance pays a price down to its last unit, and a price one unit above it is refused with nothing taken.
TEST_F(GameplayTest, ABalancePaysToItsLastUnitAndNoFurther)
{
    for (int start = 0; start < 6; ++start)
        Do("startLevel", Level("a"));
    EXPECT_EQ(Balance("stamina"), 2);
    ExpectRefused("Can't consume currency item (stamina). Not enough (current: 2, required 3)", "startLevel",
                  Level("a"));

    for (int purchase = 0; purchase < 20; ++purchase)
        Do("buyShopItemV2", Purchase({"shelf", "purse"}));
    EXPECT_EQ(Balance("crystals"), 0);
    ExpectRefused("Not enough currecny", "buyShopItemV2", Purchase({"shelf", "purse"}));
}

TEST_F(GameplayTest, StaminaRegainedOnTheServersClockIsWhatALevelCosts)
{
    Do("startLevel", Level("a"));
    sandbox.Wait(299.999);
    EXPECT_EQ(Balance("stamina"), 17);
    sandbox.Wait(0.001);
    EXPECT_EQ(Balance("stamina"), 18);
    Do("completeLevel", R"({"gameResultType":"Defeat"})");

    // Full again since a minute: the next point is a whole interval after the level that spends it.
    sandbox.Wait(660);
    Do("startLevel", Level("a"));
    sandbox.Wait(299);
    EXPECT_EQ(Balance("stamina"), 17);
    sandbox.Wait(1);
    EXPECT_EQ(Balance("stamina"), 18);
}
}
}
