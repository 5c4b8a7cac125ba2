/*
 * The tests put a recording logger among the loggers of Metrics::Instance, then either play
 * through the login or call Metrics directly, and compare the recorded lines with exact texts. A
 * line is the event's name followed by key=value pairs in the order sent, so a changed spelling,
 * order or left-out key fails a test. Calls about levels, rewards and items look up their ids in
 * the Database and the profile, which is why those tests sign in first. Metrics::Instance, Login
 * and Environment::Current() are shared state, and a logger added after signing in does not see
 * the events of the sign-in.
 */
#include "app/Bootstrap.h"
#include "app/desktop/DesktopNotifications.h"
#include "app/Environment.h"
#include "app/services/Metrics.h"
#include "app/services/Notifications.h"
#include "app/session/AndroidLogin.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "app/ShellData.h"
#include "backend-client/client/ApiClient.h"
#include "engine/scene/Time.h"
#include "engine/widgets/TextField.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/LootBoxPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "model/meta/progress/SupportPlaceStateInfo.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/shop/ShopItemPrototype.h"
#include "tests/app/services/Services.h"
#include "tests/backend-client/ScriptedServer.h"
#include "utility/text/Format.h"
#include "utility/time/DateTimeService.h"

namespace Game
{
using namespace GameEngine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
// Notes when it is told the account, among the events.
struct AccountHearingList : EventList
{
    // The account goes into the same list as the events, so one comparison can check that it came
    // before them.
    void Init(const std::string& userId) override { Lines.push_back("init " + userId); }
};

// Fails both when it is told the account and when it is given an event, to show that the other
// loggers are still served.
struct BrokenLogger : EventList
{
    void Init(const std::string&) override { throw std::runtime_error("out of order"); }
    void SendEvent(const std::string&, const Metrics::Values&) override { throw std::runtime_error("out of order"); }
};

// Answers within the call to Authenticate, so no waiting is needed. Its token is recognisable
// later as the authData of the link request.
struct VouchingGameAccount : IGameAccountService
{
    void Initialize(bool) override {}
    void EnableDebugLog() override {}
    void Activate() override {}
    void Authenticate(std::function<void(bool, std::string)> answer) override { answer(true, "Success"); }
    std::string GetIdToken() override { return "a token"; }
};
}

TEST_F(Services, EventsWaitForTheAccountAndKeepTheirParametersInOrder)
{
    const auto events = std::make_shared<AccountHearingList>();
    launcher.Launch();
    // The failing logger stands before the recording one, so an exception that ended the walk over
    // the list would leave the recorder empty.
    Metrics::Instance->_eventLoggers.push_back(std::make_shared<BrokenLogger>());
    Metrics::Instance->_eventLoggers.push_back(events);
    driver.AllowError("out of order");
    // Sent before there is an account, so it has to be held back: it is expected after the init
    // line. The amount is in millionths, and 12,345 of them become 0.012345.
    Metrics::Instance->PaidAd(12'345, "EUR", "Precise");
    driver.Tap("Login/Guest");
    WaitForTheMap();

    const std::string coins = Database::DBConfig().CoinsGuid();
    const auto report = std::make_shared<RewardReport>();
    // Three lines go in and two events come out, as the item marked BeforeExchange is left out.
    // The quantity is the difference of the two amounts: coins going from 30 to 80 give
    // af_quantity=50.
    report->Rewards = {{RewardType::Lootbox, "", 0, 1},
                       {RewardType::StaticItem, "", 0, 1, ExchangeType::BeforeExchange},
                       {RewardType::Currency, coins, 30, 80}};
    Metrics::Instance->ReceiveReward_Shop(report, Metrics::ActionContext::DailyDeals, 2);

    const std::string source = " action_context=DailyDeals shop_slot_index=2";
    // The order shows the hand-over at login: first the account, then the event that waited for
    // it, then the registration that the login itself caused.
    EXPECT_THAT(events->Lines,
                ElementsAre("init " + *Login::Account()->Id,
                            "paid_ad af_revenue=0.012345 af_currency=EUR ad_precission_type=Precise",
                            "af_complete_registration is_guest=True",
                            "receive_reward reward_type=Container af_quantity=1" + source,
                            "receive_reward reward_type=Currency af_content_id=" +
                                Database::Get<Prototype>(coins)->MetricId.value() + " af_quantity=50" + source));
    // The analytics file on disk must name the account too, not just the loggers added by the
    // test.
    EXPECT_THAT(Contents("analytics/engine.jsonl"), HasSubstr(*Login::Account()->Id));

    // The service outlives the restart, and learns the account of the next run.
    const std::string first = *Login::Account()->Id;
    Login::LogOut(true);
    launcher.Relaunch();
    driver.Tap("Login/Guest");
    WaitForTheMap();
    // With the same id in both runs, the check below could not tell the new account from the old
    // one.
    ASSERT_NE(*Login::Account()->Id, first);
    // The new guest's sign-up is that account's, not the last run's.
    const std::vector<std::string> lastRun(events->Lines.end() - 2, events->Lines.end());
    EXPECT_THAT(lastRun, ElementsAre("init " + *Login::Account()->Id, "af_complete_registration is_guest=True"));
}

// A new platform account is reported with its platform, and the session takes the account and the clock of the
// server's session start rather than those of the sign-in.
TEST_F(Services, APlatformSignUpIsReportedAndTheSessionStartDecidesAccountAndClock)
{
    // This first sign-in only supplies a real profile, which the scripted server then hands out in
    // its answer to the session start.
    SignIn();
    const std::string profile = SerializationUtils::SerializeObject(*Login::User);
    // Every answer has HTTP status 200; whether a request succeeded is told by the envelope, as in
    // the NotFound answer at the end of the list.
    const auto answer = [](const auto& envelope) {
        return ScriptedServer::Answer(200, Utility::ToJson(envelope, {.Dialect = Utility::Dialect::Wire}));
    };
    using namespace WebClient;
    const Utility::DateTime serverTime(2031, 5, 6, 7, 8, 9, Utility::DateTimeKind::Utc);
    // The answers are listed in the order of the requests: version, sign-in, session start, and
    // one more that is refused. The sign-in and the session start name different accounts, "signed
    // in" and "started", so the final id shows which of them was kept. Register is what marks the
    // account as a new one.
    const ScriptedServer server({
        answer(VersionMetaResponse(VersionMeta(Bootstrap::Instance->AppVersions->API_Version), true)),
        answer(AuthenticationResponseResponse(
            AuthenticationResponse{.Account = UserAccountData{.Id = "signed in"}, .JwToken = "j", .Register = true},
            true)),
        answer(StartSessionResponseResponse(StartSessionResponse{.Account = UserAccountData{.Id = "started"},
                                                                 .Profile = profile,
                                                                 .ServerTime = serverTime},
                                            true)),
        answer(StringResponse(Text(), false, "NotFound")),
    });
    AndroidLogin::Service = std::make_shared<VouchingGameAccount>();
    // Both environments are changed before the relaunch, so the game finds Android and the
    // scripted server whichever of the two it reads.
    for (Environment* environment : {&launcher.Environment, &Environment::Current()})
    {
        environment->Platform = RuntimePlatform::Android;
        environment->Server = server.Url();
    }
    launcher.Relaunch();
    const auto events = std::make_shared<EventList>();
    // Added after the relaunch but before the taps, so that it is in place when the registration
    // is reported.
    Metrics::Instance->_eventLoggers.push_back(events);
    driver.Tap("Login/Connect");
    driver.Tap("Login/PlayGames");
    driver.WaitUntil([] { return Login::User != nullptr; }, "the session's start");

    EXPECT_THAT(events->Lines,
                testing::Contains("af_complete_registration is_guest=False social_platform=GooglePlayGames"));
    EXPECT_EQ(Login::Account()->Id, "started");
    // The clock runs on after the session start, so it is compared within a minute and not for
    // equality.
    EXPECT_LT(std::abs((GameEngine::DateTimeService::GetDateTime() - serverTime).TotalMinutes()), 1);
    // Index 2 is the third request, after those for the version and the sign-in.
    EXPECT_THAT(server.Requests().at(2), testing::StartsWith("POST /api/UserProfile/startSession "));

    // A platform linked later is reported too, and its answer's account is taken.
    const ScriptedServer linking({answer(UserAccountDataResponse(UserAccountData{.Id = "linked"}, true)),
                                  answer(UserAccountDataResponse(UserAccountData{.Id = "unlinked"}, true))});
    AccountApi& accounts = *Net::Instance().AccountApi;
    // Just the account calls are pointed at the second server, whose requests therefore count from
    // zero: the link is request 0 and the unlink request 1.
    accounts.AsynchronousClient = std::make_shared<ApiClient>(linking.Url());
    accounts.SetAsyncRetryPolicy(Net::Instance().AsyncRetryPolicy);
    events->Lines.clear();
    EXPECT_TRUE(Await(Login::LinkExternalAsync(ExternalPlatform::GooglePlayGames))->Succeeded);
    EXPECT_THAT(events->Lines, ElementsAre("link_social_network social_platform=GooglePlayGames"));
    EXPECT_EQ(Login::Account()->Id, "linked");
    EXPECT_THAT(linking.Requests().at(0),
                testing::EndsWith(R"({"loginProvider":"GooglePlayGames","authData":"a token"})"));

    // Taking a platform away is not reported.
    events->Lines.clear();
    EXPECT_TRUE(Await(Login::UnlinkExternalAsync(ExternalPlatform::GooglePlayGames))->Succeeded);
    EXPECT_THAT(events->Lines, testing::IsEmpty());
    EXPECT_EQ(Login::Account()->Id, "unlinked");
    EXPECT_THAT(linking.Requests().at(1),
                testing::StartsWith("POST /api/Account/unlinkExternal?loginProvider=GooglePlayGames "));
    // The service is static and would otherwise stay in place for the tests that follow.
    AndroidLogin::Service = nullptr;
}

// The flags and costs are read by reports that compare runs, so their spelling is fixed.
TEST_F(Services, LevelAndSpinEventsSpellTheirFlagsAndCosts)
{
    const auto events = std::make_shared<EventList>();
    SignIn();
    // Added after signing in, so the lines of the sign-in do not stand before the expected ones.
    Metrics::Instance->_eventLoggers.push_back(events);

    const auto episode = Database::Get<EpisodeConfig>("episodes/shattered-lane");
    // The level carries nothing but the guid of its node; the id that is sent comes from the node
    // of that guid in the episode.
    const auto level = std::make_shared<LevelConfig>();
    level->LevelNodeGuid = "lane-2";
    // With progress on record the lines could also carry counts of wins and tries, which the
    // expected texts do not have.
    ASSERT_EQ(Login::User->FindLevel({episode->Guid, level->LevelNodeGuid}), nullptr) << "a level never played";
    // The text ends with an empty have_flags, to which each case adds its flags. With no flag set
    // it is the whole line: an empty set of flags still sends its key.
    const std::string place = "start_level episode_id=" + episode->MetricId.value() +
                              " level_id=" + episode->TryFind<LevelNodeConfig>(level->LevelNodeGuid)->MetricId.value() +
                              " have_flags=";
    for (const auto& [mainReward, key, box] :
         {std::tuple{false, false, false}, {true, true, true}, {true, false, true}})
        Metrics::Instance->StartLevel(
            {episode, level, {.CanGetMainReward = mainReward, .CanGetSpKey = key, .CanGetSpLb = box}});

    // The server may leave out what was collected; the events then leave out its parameters.
    CompleteLevelData collected;
    // Two of the collected flags are set and give collected_flags=MR,SP_LB. The null outcome must
    // be accepted and leaves the key out altogether, unlike the empty have_flags.
    collected.CollectedMainReward = collected.CollectedSPLB = true;
    for (const CompleteLevelData* outcome : {&collected, static_cast<CompleteLevelData*>(nullptr)})
        Metrics::Instance->CompleteLevel({episode, level, {}}, GameResultType::Win, outcome);
    // Swaps the name of the event and keeps everything from the space after it, since both events
    // begin with the same parameters.
    const std::string completed = "complete_level" + place.substr(std::string("start_level").size());

    const std::string spin = "purchase_with_crystals crystals_cost={0} reward_type=Time af_content_id=Time "
                             "af_quantity=1 action_context=Fortune fortune_activation_type={1}";
    RandomRewardCost paid{.IsPaid = true, .PaidBuyCount = 2};
    paid.PaidCost.Amount = 30;
    // This cost holds the price of 30 but is not marked as paid, so it is expected as
    // crystals_cost=0 and FREE. The next call has the mark and gives 30 and PAID_2, the number
    // being PaidBuyCount.
    Metrics::Instance->PurchaseWithCrystals_Fortune({.PaidCost = paid.PaidCost});
    Metrics::Instance->PurchaseWithCrystals_Fortune(paid);
    Metrics::Instance->PaidAd(0, "USD", "Estimated");
    // Three million millionths are written as a plain 3, and the zero above as 0, without
    // decimals.
    Metrics::Instance->PaidAd(3'000'000, "USD", "Estimated");

    const std::string ad = "paid_ad af_revenue={0} af_currency=USD ad_precission_type=Estimated";
    EXPECT_THAT(events->Lines,
                ElementsAre(place, place + "MR,SP_KEY,SP_LB", place + "MR,SP_LB",
                            completed + " collected_flags=MR,SP_LB level_complete_result=Win",
                            completed + " level_complete_result=Win", Utility::Format(spin, 0, "FREE"),
                            Utility::Format(spin, 30, "PAID_2"), Utility::Format(ad, 0), Utility::Format(ad, 3)));

    // The publisher hears of every game, whatever becomes of the events.
    Metrics::Instance->CompleteLevel({episode, level, {}}, GameResultType::Defeat, nullptr);
    const std::string id = episode->TryFind<LevelNodeConfig>(level->LevelNodeGuid)->MetricId.value();
    // Plays has gathered since the start of the test: three starts, the two wins, and the defeat
    // just above. The win without collected data counts like the other.
    EXPECT_THAT(events->Plays, ElementsAre("started " + id, "started " + id, "started " + id, "finished True 0 " + id,
                                           "finished True 0 " + id, "finished False 0 " + id));

    // A level that its episode does not hold has no id to send.
    events->Lines.clear();
    const auto stray = std::make_shared<LevelConfig>();
    stray->LevelNodeGuid = "nowhere";
    Metrics::Instance->StartLevel({episode, stray, {}});
    // The episode is still named; only level_id drops out, and nothing is thrown for the unknown
    // guid.
    EXPECT_THAT(events->Lines, ElementsAre("start_level episode_id=" + episode->MetricId.value() + " have_flags="));
}

// Each moment of the meta game says where it happened and what it was about, in a fixed order of parameters.
// The builders take the values as texts: a missing one leaves its key out, the flags become one text each.
TEST_F(Services, TheEventBuildersKeepTheirKeyOrderAndLeaveOutWhatIsMissing)
{
    const auto events = std::make_shared<EventList>();
    SignIn();
    Metrics::Instance->_eventLoggers.push_back(events);
    EXPECT_EQ(Metrics::User(), Login::User);
    const std::nullopt_t none = std::nullopt;

    Metrics& metrics = *Metrics::Instance;
    // A gap does not shift what follows: af_content_id is missing here, and the "1" after it is
    // still sent as af_quantity.
    metrics.watch_ad("Fortune", "Ship", none, "1", none, "FREE");
    metrics.start_level("ep", "lv", true, false, true, "1", none, "3");
    // The six flags are two sets of three, what could be had and what was collected. The first set
    // is empty but keeps its key, while the second gives SP_KEY.
    metrics.complete_level("ep", none, false, false, false, false, true, false, none, none, none, "Win");
    metrics.purchase_with_coins("5", none, none, none, "Upgrade", "2", "1", none);
    // With every value missing the line is the bare name of the event, without a trailing space.
    metrics.receive_reward(none, none, none, none, none, none, none, none, none, none, none, none);
    metrics.paid_ad("0.5", none, "Precise");
    metrics.af_complete_registration("True", none);
    metrics.link_social_network("Apple");
    metrics.sp_keys_distribute(none, "sp_7", "0");
    metrics.lb_get_reward(none);
    metrics.purchase_with_crystals("9", "Time", "Time", "1", "SupportPlace", "sp_7", "0", "ep", none, none, "small");
    EXPECT_THAT(events->Lines,
                ElementsAre("watch_ad action_context=Fortune reward_type=Ship af_quantity=1 "
                            "fortune_activation_type=FREE",
                            "start_level episode_id=ep level_id=lv have_flags=MR,SP_LB total_win_count=1 "
                            "total_try_count=3",
                            "complete_level episode_id=ep have_flags= collected_flags=SP_KEY level_complete_result=Win",
                            "purchase_with_coins coins_cost=5 action_context=Upgrade item_display_level=2 "
                            "item_raw_level=1",
                            "receive_reward", "paid_ad af_revenue=0.5 ad_precission_type=Precise",
                            "af_complete_registration is_guest=True", "link_social_network social_platform=Apple",
                            "sp_keys_distribute sp_id=sp_7 sp_reward_index=0", "lb_get_reward",
                            "purchase_with_crystals crystals_cost=9 reward_type=Time af_content_id=Time af_quantity=1 "
                            "action_context=SupportPlace sp_id=sp_7 sp_reward_index=0 episode_id=ep lb_size=small"));
}

TEST_F(Services, EveryPurchaseAndRewardNamesItsContextAndItsSource)
{
    const auto events = std::make_shared<EventList>();
    SignIn();
    // The list is replaced here, not added to, so the recorder is the only logger left.
    Metrics::Instance->_eventLoggers = {events};
    using enum Metrics::ActionContext;

    const auto episode = Database::Get<EpisodeConfig>("episodes/shattered-lane");
    // A support place made by hand with values that are easy to find in the lines: sp_7, reward
    // index 2 and a cost of 9 crystals. Its episode is a real one, since the event sends the
    // episode's metric id and not its guid.
    SupportPlaceStateInfo place;
    place.SupportPlaceNodeConfig = std::make_shared<SupportPlaceNodeConfig>();
    place.SupportPlaceNodeConfig->MetricId = "sp_7";
    place.SupportPlaceNodeConfig->EpisodeGuid = episode->Guid;
    place.SupportPlaceProgress = std::make_shared<SupportPlaceProgress>();
    place.SupportPlaceProgress->RewardIndex = 2;
    place.CurrentOpenCrystalsCost = 9;
    const auto box = Database::Get<LootBoxPrototype>("boxes/small");
    const auto level = std::make_shared<LevelConfig>();
    level->LevelNodeGuid = "lane-2";
    CompleteLevelData completed;
    completed.LevelRewardType = LevelRewardType::SupportPlace;
    RandomRewardCost spin{.IsPaid = true, .PaidBuyCount = 1};
    ShopItemPrototype ship;
    // Both shop items are of type StaticItem, so the Ship or Weapon in the lines has to come from
    // what the guid leads to. So does the id: weapons/arc-weaver is sent as arc_weaver.
    ship.RewardConfig = std::make_shared<RewardConfig>(RewardType::StaticItem, "ships/bastion", 1);
    ShopItemPrototype weapon;
    weapon.RewardConfig = std::make_shared<RewardConfig>(RewardType::StaticItem, "weapons/arc-weaver", 1);
    auto weaponItem = *Login::User->Inventory.Weapons().begin();
    // Set apart from the ship's raw level of 0, so the two upgrades cannot be confused. The
    // displayed level is a value of its own: a ship of raw level 0 is shown as 1.
    weaponItem->Level = 3;
    const auto report = std::make_shared<RewardReport>();
    // Going from 10 to 25 gives the quantity of 15 in every line about coins. The same reward
    // serves the report and the two ads.
    const RewardInfo coins{RewardType::Currency, Database::DBConfig().CoinsGuid(), 10, 25};
    report->Rewards = {coins};

    // The calls stand in the order of the expected lines below; a call added here needs its line
    // at the same place there.
    Metrics::Instance->SPKeysDistribute(place);
    Metrics::Instance->PurchaseWithCrystals_SupportPlace_Open(place);
    Metrics::Instance->ReceiveReward_SupportPlace(report, place);
    Metrics::Instance->LBGetReward(*box);
    Metrics::Instance->PurchaseWithCrystals_LootBox_Open(4, *box);
    Metrics::Instance->ReceiveReward_LootBox(report, *box);
    Metrics::Instance->ReceiveReward_Level(report, {episode, level, {}}, &completed);
    Metrics::Instance->WatchAd_Fortune(coins, spin);
    // Received rewards of a support place, a loot box and a fortune draw all say
    // action_context=Container. What tells them apart is the key that follows: sp_id, lb_size or
    // fortune_activation_type. The ad for the draw, in contrast, says Fortune.
    Metrics::Instance->ReceiveReward_Fortune(report, spin);
    Metrics::Instance->WatchAd_DoubleReward(coins);
    Metrics::Instance->WatchAd_Shop(ADS, weapon.RewardConfig, 3);
    Metrics::Instance->PurchaseWithCrystals_Shop(50, SHOP, ship, 1);
    Metrics::Instance->PurchaseWithCoins_Shop(700, DailyDeals, weapon, 0);
    Metrics::Instance->PurchaseWithCoins_Upgrade(120, *weaponItem);
    Metrics::Instance->PurchaseWithCoins_Upgrade(300, **Login::User->Inventory.Ships().begin());
    Metrics::Instance->AfCompleteRegistration(ExternalPlatform::GooglePlayGames);

    const std::string lane = episode->MetricId.value();
    const std::string gotCoins =
        "reward_type=Currency af_content_id=" + Database::Get<Prototype>(coins.RewardGuid)->MetricId.value() +
        " af_quantity=15";
    // Crystals spent on opening a place or a box are reported as buying one unit of Time.
    const std::string time = " reward_type=Time af_content_id=Time af_quantity=1";
    const std::string shipId = (*Login::User->Inventory.Ships().begin())->Prototype()->MetricId.value();
    EXPECT_THAT(
        events->Lines,
        ElementsAre(
            "sp_keys_distribute episode_id=" + lane + " sp_id=sp_7 sp_reward_index=2",
            "purchase_with_crystals crystals_cost=9" + time +
                " action_context=SupportPlace sp_id=sp_7 sp_reward_index=2 episode_id=" + lane,
            "receive_reward " + gotCoins + " action_context=Container sp_id=sp_7 sp_reward_index=2 episode_id=" + lane,
            "lb_get_reward lb_size=small",
            "purchase_with_crystals crystals_cost=4" + time + " action_context=Container lb_size=small",
            "receive_reward " + gotCoins + " action_context=Container lb_size=small",
            "receive_reward " + gotCoins + " action_context=Level level_reward_type=SupportPlace episode_id=" + lane +
                " level_id=" + episode->TryFind<LevelNodeConfig>("lane-2")->MetricId.value(),
            "watch_ad action_context=Fortune " + gotCoins + " fortune_activation_type=PAID_1",
            "receive_reward " + gotCoins + " action_context=Container fortune_activation_type=PAID_1",
            "watch_ad action_context=DoubleReward " + gotCoins,
            "watch_ad action_context=ADS reward_type=Weapon af_content_id=arc_weaver af_quantity=1 "
            "shop_slot_index=3",
            "purchase_with_crystals crystals_cost=50 reward_type=Ship af_content_id=bastion af_quantity=1 "
            "action_context=SHOP shop_slot_index=1",
            "purchase_with_coins coins_cost=700 reward_type=Weapon af_content_id=arc_weaver af_quantity=1 "
            "action_context=DailyDeals shop_slot_index=0",
            Utility::Format("purchase_with_coins coins_cost=120 reward_type=Weapon af_content_id={0} "
                            "af_quantity=1 action_context=Upgrade item_display_level={1} item_raw_level=3",
                            weaponItem->Prototype()->MetricId.value(), weaponItem->DisplayLevel()),
            "purchase_with_coins coins_cost=300 reward_type=Ship af_content_id=" + shipId +
                " af_quantity=1 action_context=Upgrade item_display_level=1 item_raw_level=0",
            "af_complete_registration is_guest=False social_platform=GooglePlayGames"));
}

// Only a line that names one thing says what it is: a bundle, a draw, nothing, or an item that is no ship or weapon
// is of unknown type.
TEST_F(Services, RewardLinesOfOtherKindsAreOfUnknownType)
{
    const auto events = std::make_shared<EventList>();
    SignIn();
    Metrics::Instance->_eventLoggers = {events};
    const std::string coins = Database::DBConfig().CoinsGuid();
    const auto report = std::make_shared<RewardReport>();
    // All four lines have the same guid and amounts, so only the type makes the difference. The
    // first three lose both content and quantity, 0 instead of 1. The StaticItem keeps its id and
    // its quantity, as it names one known thing, but coins are neither ship nor weapon and the
    // type stays Unknown.
    report->Rewards = {{RewardType::Multiple, coins, 0, 1},
                       {RewardType::Random, coins, 0, 1},
                       {RewardType::Empty, coins, 0, 1},
                       {RewardType::StaticItem, coins, 0, 1}};
    Metrics::Instance->ReceiveReward_Shop(report, Metrics::ActionContext::SHOP, 0);

    const std::string nothing =
        "receive_reward reward_type=Unknown af_quantity=0 action_context=SHOP shop_slot_index=0";
    EXPECT_THAT(events->Lines, ElementsAre(nothing, nothing, nothing,
                                           "receive_reward reward_type=Unknown af_content_id=" +
                                               Database::Get<Prototype>(coins)->MetricId.value() +
                                               " af_quantity=1 action_context=SHOP shop_slot_index=0"));

    // A reward that the game does not know is of unknown type and names no content.
    events->Lines.clear();
    // Neither guid is in the database. The item still reports its amount, 3 less 1, while the
    // unknown currency reports 0 and so gives the same line as a bundle.
    report->Rewards = {{RewardType::StaticItem, "nothing/here", 1, 3}, {RewardType::Currency, "nothing/here", 1, 3}};
    Metrics::Instance->ReceiveReward_Shop(report, Metrics::ActionContext::SHOP, 0);
    EXPECT_THAT(
        events->Lines,
        ElementsAre("receive_reward reward_type=Unknown af_quantity=2 action_context=SHOP shop_slot_index=0", nothing));

    // Without a reward there is nothing to name; the flags may be four.
    events->Lines.clear();
    // A null reward is accepted: the event is still sent, with a quantity of 0 and no content.
    Metrics::Instance->WatchAd_Shop(Metrics::ActionContext::ADS, nullptr, 3);
    EXPECT_THAT(events->Lines,
                ElementsAre("watch_ad action_context=ADS reward_type=Unknown af_quantity=0 shop_slot_index=3"));
    // The names are joined by commas in the order given; an unset one leaves no gap.
    EXPECT_EQ(Metrics::Flags({"MR", true}, {"SP_KEY", false}, {"SP_LB", true}, {"X", true}), "MR,SP_LB,X");
}

// The lines kept from a report are read from it as they are walked; an item exchanged for fragments is never among
// them.
TEST_F(Services, KeptRewardLinesAreReadFromTheReportWhenWalked)
{
    // A null report counts as one without lines.
    EXPECT_TRUE(Metrics::FilterRewards(nullptr).empty());
    const auto report = std::make_shared<RewardReport>();
    // The result is taken while the report is still empty and walked after lines were added to it.
    // A copy made at this point would stay empty, and the loop below would find nothing.
    const auto kept = Metrics::FilterRewards(report);
    EXPECT_TRUE(kept.empty());

    for (const auto& [guid, exchange] : {std::pair("plain", ExchangeType::None),
                                         {"exchanged", ExchangeType::BeforeExchange},
                                         {"fragments", ExchangeType::AfterExchange}})
        report->Rewards.push_back({.RewardGuid = guid, .ExchangeType = exchange});
    std::vector<std::string> guids;
    for (const RewardInfo& line : kept)
        guids.push_back(line.RewardGuid);
    EXPECT_THAT(guids, ElementsAre("plain", "fragments"));
}

// Developers do not count among the players, unless the scene asks for their events.
TEST_F(Services, EventsOfDebugBuildsAndDevelopersAreSentOnlyWhenAsked)
{
    const auto events = std::make_shared<EventList>();
    launcher.Environment.DebugBuild = true;
    launcher.Launch();
    // Runs when the test is left, also by the early return of a failed ASSERT, so later tests do
    // not inherit the debug build.
    const std::shared_ptr<void> release(nullptr, [](void*) { Environment::Current().DebugBuild = false; });
    Metrics::Instance->_eventLoggers = {events};
    // Sent before the login, when events are held back for the account. In a debug build it must
    // not come out at the login either.
    Metrics::Instance->LinkSocialNetwork(ExternalPlatform::Apple);
    // The game's own server.
    driver.WaitFor("ServerChooser/Address").Get<Engine::TextField>()->SetText("");
    driver.Tap("ServerChooser/Select");
    driver.Tap("Login/Guest");
    WaitForTheMap();
    EXPECT_THAT(events->Lines, ElementsAre()) << "queued ones included";

    // A debug build also schedules a test reminder, ten seconds ahead of the others.
    const auto& reminders = dynamic_cast<DesktopNotifications&>(*Notifications::Instance->Manager).Pending();
    // An ASSERT and not an EXPECT, because front() on an empty list is undefined.
    ASSERT_FALSE(reminders.empty());
    EXPECT_EQ(reminders.front().Title, "TestTitle");
    EXPECT_EQ(reminders.front().Body, "TestBody\nNewLine");
    EXPECT_EQ(reminders.front().DeliveryTime.Kind(), Utility::DateTimeKind::Local);
    EXPECT_NEAR((reminders.front().DeliveryTime - Utility::DateTime::Now()).TotalSeconds(), 10, 1);

    // The first four flags are the situation and Sent is what should become of the events. A debug
    // build needs UseInDebug and a developer needs UseForDeveloper; the last row is an ordinary
    // player in a normal build, who needs neither.
    struct Case
    {
        bool DebugBuild, UseInDebug, Developer, UseForDeveloper, Sent;
    };
    const Case cases[] = {{true, false, false, false, false},
                          {true, true, false, false, true},
                          {false, false, true, false, false},
                          {false, false, true, true, true},
                          {false, false, false, false, true}};
    // The publisher keeps its own record of every game, whoever plays it.
    const auto episode = Database::Get<EpisodeConfig>("episodes/shattered-lane");
    const auto level = std::make_shared<LevelConfig>();
    level->LevelNodeGuid = "lane-2";
    for (const Case& test : cases)
    {
        events->Lines.clear();
        events->Plays.clear();
        // The build, the switches and the account's settings change between events without a new
        // launch or login, so Metrics has to look at them each time it sends. A value remembered
        // from the login would fail some of the rows.
        Environment::Current().DebugBuild = test.DebugBuild;
        Metrics::Instance->UseInDebug = test.UseInDebug;
        Metrics::Instance->UseForDeveloper = test.UseForDeveloper;
        Login::LoginData->Account->Settings = WebClient::UserAccountSettings{.IsDeveloper = test.Developer};
        Metrics::Instance->LinkSocialNetwork(ExternalPlatform::Apple);
        Metrics::Instance->StartLevel({episode, level, {}});
        Metrics::Instance->CompleteLevel({episode, level, {}}, GameResultType::Defeat, nullptr);
        // Three calls make three lines or none at all; a part of them would mean that one event
        // skips the check.
        EXPECT_EQ(events->Lines.size(), test.Sent ? 3u : 0u)
            << test.DebugBuild << test.UseInDebug << test.Developer << test.UseForDeveloper;
        // The start and the end of the level are counted in every case, also where no line was
        // sent; the linked network is no game and adds nothing.
        EXPECT_EQ(events->Plays.size(), 2u);
    }
}
}
