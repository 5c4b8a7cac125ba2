/*
 * Runs the game through a test driver and checks what its services give to the outside: sound,
 * analytics events, reminders and rewarded ads. The outermost layer (event loggers, ad network,
 * notification manager, platform account, server) is replaced by doubles that record calls or
 * replay a script, while the game's own code between them stays in place. Doubles that matter
 * during start-up are installed before the launch or sign-in, and those that only listen are added
 * after it. Much of the state is static and outlives a test, so a changed switch is usually put
 * back by a guard: a null shared_ptr whose deleter runs when the scope ends, also on an early
 * return.
 */
#include "app/Bootstrap.h"
#include "app/desktop/DesktopNotifications.h"
#include "app/Environment.h"
#include "app/services/AdsManager.h"
#include "app/services/AudioManager.h"
#include "app/services/Metrics.h"
#include "app/services/Notifications.h"
#include "app/session/AndroidLogin.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "app/ShellData.h"
#include "backend-client/client/ApiClient.h"
#include "data-assets/audio/AudioRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/widgets/TextField.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/LootBoxPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "model/meta/progress/SupportPlaceStateInfo.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/shop/DailyDealsShopGroupController.h"
#include "model/meta/shop/ShopItemPrototype.h"
#include "screens/shop/store/ShopManager.h"
#include "tests/app/RunningGame.h"
#include "tests/backend-client/ScriptedServer.h"
#include "utility/json/Json.h"
#include "utility/text/Format.h"
#include "utility/time/DateTimeService.h"

namespace Game
{
using namespace GameEngine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
// Flattens each event to one line of text, so a single comparison covers the name, the values and
// the order of the parameters. Events go to Lines and the start and finish of games to Plays, so a
// test can check either without the other.
struct EventList : Metrics::IEventLogger
{
    // The account is ignored here, so that tests which only compare events do not find an extra
    // first line.
    void Init(const std::string&) override {}

    void SendEvent(const std::string& eventName, const Metrics::Values& eventValues) override
    {
        // The line is pushed before the loop, which then appends to the last element: an event "x"
        // with a=1 and b=2 becomes "x a=1 b=2", and one without parameters is just "x".
        Lines.push_back(eventName);
        for (const auto& [key, value] : eventValues)
            Lines.back() += " " + key + "=" + value;
    }

    void GameStarted(const std::string& levelId) override { Plays.push_back("started " + levelId); }
    void GameFinished(bool levelComplete, float score, const std::string& levelId) override
    {
        // Expected lines depend on how Format spells these values: a win with score 0 is recorded
        // as "finished True 0 " and the level's id.
        Plays.push_back(Utility::Format("finished {0} {1} {2}", levelComplete, score, levelId));
    }

    std::vector<std::string> Lines;
    // The publisher's own record of play.
    std::vector<std::string> Plays;
};

// Notes when it is told the account, among the events.
struct AccountHearingList : EventList
{
    void Init(const std::string& userId) override { Lines.push_back("init " + userId); }
};

// Throws on each event. Placed ahead of a working logger, it shows that the failure of one does
// not keep the event from the next.
struct BrokenLogger : EventList
{
    void SendEvent(const std::string&, const Metrics::Values&) override { throw std::runtime_error("out of order"); }
};

// Its ads load at once, and when shown report what the test has laid down. They keep it alive, as the game destroys
// them only when its run ends.
struct ScriptedAdNetwork : IAdNetwork, std::enable_shared_from_this<ScriptedAdNetwork>
{
    // Keeps the callback it was created with and answers through it inside the call to Load or
    // Show, so the game must cope with a report that arrives before its own call has returned.
    struct Ad : IRewardedAd
    {
        Ad(std::shared_ptr<ScriptedAdNetwork> network, std::function<void(AdEvent)> report)
            : Network(std::move(network)), Report(report)
        {
        }

        void Load() override
        {
            // Loads is read at each call, so a test can change the outcome for later loads in
            // mid-run. When it is false and LoadError is empty, nothing is reported at all.
            if (Network->Loads)
                Report({AdEvent::Kind::Loaded});
            else if (!Network->LoadError.empty())
                Report({AdEvent::Kind::FailedToLoad, Network->LoadError});
        }
        void Show() override
        {
            // Stored before the script is replayed and also when the script is empty, so a test
            // can leave WhenShown empty and send the events itself at times of its choosing. It is
            // a copy of the callback and stays callable after the ad is gone.
            Network->Shown = Report;
            std::ranges::for_each(Network->WhenShown, Report);
        }
        void Destroy() override
        {
            // Counted down before the throw, so an ad whose destruction fails still counts as
            // gone.
            --Network->Alive;
            if (Network->DestroyFails)
                throw std::runtime_error("already gone");
        }

        std::shared_ptr<ScriptedAdNetwork> Network;
        std::function<void(AdEvent)> Report;
    };

    // Completion is reported at once, inside the call.
    void Initialize(std::function<void()> completed) override { completed(); }

    std::unique_ptr<IRewardedAd> CreateAd(const std::string&, std::function<void(AdEvent)> report) override
    {
        // Paired with the decrement in Destroy, not with the C++ destructor: an ad that is dropped
        // without Destroy stays in the count, and a test sees it as left behind.
        ++Alive;
        // shared_from_this needs the network to be owned by a shared_ptr already; on a plain local
        // object it would throw std::bad_weak_ptr.
        return std::make_unique<Ad>(shared_from_this(), report);
    }

    std::vector<AdEvent> WhenShown;
    // Of the ad shown last, for what it reports later.
    std::function<void(AdEvent)> Shown;
    // Ads created and not yet destroyed, whether or not their load succeeded. Tests use it as the
    // size of the game's pool.
    int Alive = 0;
    bool DestroyFails = false;
    bool Loads = true;
    // Reported by a load that fails; none keeps the load waiting.
    std::string LoadError;
};
}

// Adds to the running game the means to put it on a scripted phone, to hear its mix and to read
// its pending reminders.
class Services : public RunningGame
{
protected:
    // Plays the phone's port with a scripted ad network. The port lasts as long as the process, so the guard puts the
    // desktop back for the tests after this one.
    std::shared_ptr<void> OnThePhoneWith(const std::shared_ptr<ScriptedAdNetwork>& network)
    {
        // Call this before SignIn or Launch, since the game fills its pool of ads while it starts.
        AdsManager::Network = network;
        AdsManager::_COMPLETLY_DISABLE_ADS = false;
        launcher.Environment.Platform = RuntimePlatform::Android;
        // A shared_ptr runs its deleter even when it holds a null pointer. The caller must keep
        // the result in a named variable, because a discarded one would take the network away
        // again at once.
        return {nullptr, [](void*) {
                    AdsManager::Network = nullptr;
                    AdsManager::_COMPLETLY_DISABLE_ADS = true;
                }};
    }

    // The loudest sample of the next stretch of the mix.
    float Listen(float seconds)
    {
        // Advances the game frame by frame and captures one frame of sound after each step, so
        // game time and sound stay together. The time is rounded up to whole frames. Samples swing
        // around zero, hence the absolute value. Callers also use it just to let time pass, and
        // then ignore the result.
        float peak = 0;
        for (float left = seconds; left > 0; left -= Drive::Driver::FrameTime)
        {
            driver.Step();
            for (const float sample : Engine::Mixer::Instance().Capture(Drive::Driver::FrameTime))
                peak = std::max(peak, std::abs(sample));
        }
        return peak;
    }

    static std::vector<std::string> ReminderIcons()
    {
        std::vector<std::string> icons;
        // The cast is to a reference, so a manager of another kind throws std::bad_cast rather
        // than yielding an empty list. The icons keep the order in which the manager holds the
        // reminders, and tests compare that order.
        for (const auto& reminder : dynamic_cast<DesktopNotifications&>(*Notifications::Instance->Manager).Pending())
            icons.push_back(reminder.LargeIcon);
        return icons;
    }
};

// Hears the music as a player would, by the loudness of the mix. A change of piece shows as a dip:
// the old one has faded out and the new one has not yet risen.
TEST_F(Services, MusicFadesThroughSilenceAndCanBeMuted)
{
    constexpr float Silence = 0.002f;
    // Opened before the launch, so that the silence at the very start is captured too.
    ASSERT_TRUE(Engine::Mixer::Instance().OpenCapture());
    launcher.Launch();
    // The two stretches cover 0 to 0.9 s and 0.9 to 1.2 s, which places the first audible note
    // about a second after the start.
    EXPECT_LT(Listen(0.9f), Silence);
    EXPECT_GT(Listen(0.3f), Silence) << "a second after the start";
    // The reference for the checks below, which ask for more or less than a quarter of it. It must
    // exceed 10 * 0.002 = 0.02, so that a quarter, at least 0.005, still lies clearly above
    // Silence.
    const float full = Listen(3);
    EXPECT_GT(full, 10 * Silence);

    const AudioManager::Clip battle("sounds/music/battle");
    AudioManager::PlayMusic(battle);
    // Skips to the bottom of the dip: the next window runs from about 0.62 to 0.70 s after the
    // change, and the two seconds after it must be loud again.
    Listen(0.62f);
    EXPECT_LT(Listen(0.08f), full / 4);
    EXPECT_GT(Listen(2), full / 4);

    // The piece that plays goes on when asked for again; and a pause does not hold a change half-way.
    AudioManager::PlayMusic(battle);
    // The same window as for a real change, but now without a dip: had the piece been restarted
    // through a fade, it would be quiet here.
    Listen(0.62f);
    EXPECT_GT(Listen(0.08f), full / 4);
    // With the time scale at zero, a fade that ran on scaled time would stand still. The dip and
    // the rise below show that it runs on real time.
    Engine::Time::SetScale(0);
    // The scale is global. It is set back by hand further down, and the guard covers a test that
    // ends before that.
    const std::shared_ptr<void> resume(nullptr, [](void*) { Engine::Time::SetScale(1); });
    const AudioManager::Clip menu("sounds/music/menu");
    AudioManager::PlayMusic(menu);
    Listen(0.62f);
    EXPECT_LT(Listen(0.08f), full / 4);
    EXPECT_GT(Listen(2), full / 4);
    Engine::Time::SetScale(1);

    // Stopped music leaves the player empty, so the same piece can start again.
    AudioManager::StopMusic();
    // Gives the music time to fade out before silence is demanded.
    Listen(1);
    EXPECT_LT(Listen(0.5f), Silence);
    AudioManager::PlayMusic(menu);
    EXPECT_GT(Listen(2), full / 4);

    // A jingle plays among the music, so muting the music silences it and muting the effects does not.
    const AudioRef::Sound jingle{AudioManager::Clip("sounds/rewards/victory"), 1};
    // With the music stopped, whatever is heard in the loop comes from the jingle.
    AudioManager::StopMusic();
    Listen(1);
    // Each row mutes one group and plays the jingle in another. The first two rows show that
    // MusicEffect follows the music's switch and not that of the effects; the third shows that
    // plain effects ignore the music's switch.
    for (const auto [mutedGroup, group, audible] :
         {std::tuple{Engine::MixerGroup::Music, AudioRef::PlayableAudioGroup::MusicEffect, false},
          {Engine::MixerGroup::Effects, AudioRef::PlayableAudioGroup::MusicEffect, true},
          {Engine::MixerGroup::Music, AudioRef::PlayableAudioGroup::Effects, true}})
    {
        AudioManager::SetMuted(mutedGroup, true);
        AudioRef::Output(group, jingle, std::nullopt);
        EXPECT_EQ(Listen(0.5f) > Silence, audible) << Utility::EnumName(group);
        // Lets the jingle ring out before the group is unmuted, so that its tail is not taken for
        // the sound of the next row.
        Listen(3);
        AudioManager::SetMuted(mutedGroup, false);
    }

    AudioManager::SetMuted(AudioManager::AudioGroup::Music, true);
    Listen(0.2f);
    EXPECT_LT(Listen(0.5f), Silence);

    // Measures how long the clip sounds, as the number of tenths of a second before the first
    // silent one. A silent gap inside the clip would end the count early.
    const auto ringsOn = [&](float pitch) {
        AudioManager::PlayPitchEffect(AudioManager::Clip("sounds/rewards/victory"), pitch);
        int tenths = 0;
        while (Listen(0.1f) > Silence)
            ++tenths;
        return tenths;
    };
    const int plain = ringsOn(1);
    // Twice the pitch plays the clip twice as fast: 30 tenths become about 15. The tolerance of
    // two tenths is there because only whole windows are counted.
    EXPECT_NEAR(ringsOn(2), plain / 2, 2);
}

TEST_F(Services, VolumesAreKeptAsSetButAppliedWithinRange)
{
    using enum Engine::MixerGroup;
    const Engine::Mixer& mixer = Engine::Mixer::Instance();
    // Only a 1 mutes.
    std::filesystem::create_directories(launcher.Environment.DataFolder);
    // Written before the launch, so that the game reads it as it starts. The 2 stands for a stored
    // value that is neither 0 nor 1 and must read as not muted.
    std::ofstream(DataFile("settings.json")) << R"({"Integers": {"AUDIO_EFFECTS_MUTED": 2}})";
    launcher.Launch();
    driver.Step();
    EXPECT_EQ(AudioManager::GetVolume(Master), 1);
    for (const auto group : {Music, Effects})
    {
        EXPECT_EQ(AudioManager::GetVolume(group), 0.5f);
        EXPECT_FALSE(AudioManager::GetMuted(group));
    }
    // The gain that a volume of 0.5 gives is taken from the mixer itself, so the checks below do
    // not assume how volume maps to gain.
    const float half = mixer.Gain(Music);

    // One value above the range and one below it: the setting keeps 1.5 as it was given, while the
    // mixer receives 1 and 0.
    AudioManager::SetVolume(Music, 1.5f);
    AudioManager::SetVolume(Effects, -1);
    EXPECT_EQ(AudioManager::GetVolume(Music), 1.5f);
    EXPECT_EQ(mixer.Gain(Music), 1);
    EXPECT_EQ(mixer.Gain(Effects), 0);

    // Coming back from -1 to 0.5 must give the same gain as before, so nothing of the out-of-range
    // value may linger.
    AudioManager::SetVolume(Effects, 0.5f);
    // Muting sends 0 to the mixer but leaves the stored volume alone; 1.5 is still there after the
    // relaunch.
    AudioManager::SetMuted(Music, true);
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), 0);
    EXPECT_EQ(mixer.GetFloat("EffectsVolume"), half);
    EXPECT_EQ(mixer.GetFloat("MasterVolume"), 1);
    // A group that does not exist changes nothing and reads as silent.
    const auto none = static_cast<Engine::MixerGroup>(7);
    AudioManager::SetMuted(none, true);
    AudioManager::SetVolume(none, 0.9f);
    EXPECT_FALSE(AudioManager::GetMuted(none));
    EXPECT_EQ(AudioManager::GetVolume(none), 0);
    EXPECT_EQ(mixer.GetFloat("EffectsVolume"), half);
    // Mute and volume are saved under separate keys. The 2 that was in the file for the effects is
    // written back as 0, the state it was read as.
    Bootstrap::Instance->Save();
    for (const char* saved : {R"("AUDIO_MUSIC_MUTED": 1)", R"("AUDIO_MUSIC_VOLUME": 1.5)",
                              R"("AUDIO_EFFECTS_MUTED": 0)", R"("AUDIO_EFFECTS_VOLUME": 0.5)"})
        EXPECT_THAT(Contents("settings.json"), HasSubstr(saved));

    // The new run must restore both values and let the mute win: the volume reads 1.5 while the
    // gain is 0.
    launcher.Relaunch();
    driver.Step();
    EXPECT_TRUE(AudioManager::GetMuted(Music));
    EXPECT_EQ(AudioManager::GetVolume(Music), 1.5f);
    EXPECT_EQ(mixer.Gain(Music), 0);
}

TEST_F(Services, EventsWaitForTheAccountAndKeepTheirParametersInOrder)
{
    const auto events = std::make_shared<AccountHearingList>();
    launcher.Launch();
    // The broken logger goes first, so the list behind it receives events only if the exception is
    // caught for each logger separately.
    Metrics::Instance->_eventLoggers.push_back(std::make_shared<BrokenLogger>());
    Metrics::Instance->_eventLoggers.push_back(events);
    driver.AllowError("out of order");
    // Sent before anyone has signed in, so it must be held back: below it appears after "init".
    // The amount is in millionths, and 12,345 becomes 0.012345.
    Metrics::Instance->PaidAd(12'345, "EUR", "Precise");
    driver.Tap("Login/Guest");
    WaitForTheMap();

    const std::string coins = Database::DBConfig().CoinsGuid();
    // Each line gives the amounts before and after, and the event reports the difference: coins
    // going from 30 to 80 give 50. The BeforeExchange item is the half of an exchange that the
    // player does not keep, so no event is expected for it.
    const auto report = std::make_shared<RewardReport>();
    report->Rewards = {{RewardType::Lootbox, "", 0, 1},
                       {RewardType::StaticItem, "", 0, 1, ExchangeType::BeforeExchange},
                       {RewardType::Currency, coins, 30, 80}};
    Metrics::Instance->ReceiveReward_Shop(report, Metrics::ActionContext::DailyDeals, 2);

    const std::string source = " action_context=DailyDeals shop_slot_index=2";
    // ElementsAre checks the whole sequence: first the account, then the waiting ad event, then
    // the registration and the rewards. Context and slot come after the reward's own parameters.
    EXPECT_THAT(events->Lines,
                ElementsAre("init " + *Login::Account()->Id,
                            "paid_ad af_revenue=0.012345 af_currency=EUR ad_precission_type=Precise",
                            "af_complete_registration is_guest=True",
                            "receive_reward reward_type=Container af_quantity=1" + source,
                            "receive_reward reward_type=Currency af_content_id=" +
                                Database::Get<Prototype>(coins)->MetricId.value() + " af_quantity=50" + source));
    EXPECT_THAT(Contents("analytics/engine.jsonl"), HasSubstr(*Login::Account()->Id));
}

// A platform account that agrees at once, inside the call. Its fixed token turns up again in the
// body of the link request, which shows that the game passes it on.
struct VouchingGameAccount : IGameAccountService
{
    void Initialize(bool) override {}
    void EnableDebugLog() override {}
    void Activate() override {}
    void Authenticate(std::function<void(bool, std::string)> answer) override { answer(true, "Success"); }
    std::string GetIdToken() override { return "a token"; }
};

// A new platform account is reported with its platform, and the session takes the account and the clock of the
// server's session start rather than those of the sign-in.
TEST_F(Services, APlatformSignUpIsReportedAndTheSessionStartDecidesAccountAndClock)
{
    // This first session only supplies a valid profile, which the scripted server hands back in
    // its answer to the session start.
    SignIn();
    const std::string profile = SerializationUtils::SerializeObject(*Login::User);
    // Wraps a typed envelope as a wire answer. The HTTP status is 200 even for the "NotFound" one,
    // where the failure is told by the envelope's own flag.
    const auto answer = [](const auto& envelope) {
        return ScriptedServer::Answer(200, Utility::ToJson(envelope, {.Dialect = Utility::Dialect::Wire}));
    };
    using namespace WebClient;
    const Utility::DateTime serverTime(2031, 5, 6, 7, 8, 9, Utility::DateTimeKind::Utc);
    // Answers are listed in the order in which the game asks: version, authentication, session
    // start, and one request after it. The session start is therefore request 2, counted from
    // zero. The ids "signed in" and "started" differ so that the test can tell which answer the
    // session kept.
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
    // Both the launcher's environment and the one in force are changed, so that neither brings the
    // old platform or server back at the relaunch.
    for (Environment* environment : {&launcher.Environment, &Environment::Current()})
    {
        environment->Platform = RuntimePlatform::Android;
        environment->Server = server.Url();
    }
    launcher.Relaunch();
    const auto events = std::make_shared<EventList>();
    // Added after the relaunch, to the instance then in place, and before the sign-up that it has
    // to hear.
    Metrics::Instance->_eventLoggers.push_back(events);
    driver.Tap("Login/Connect");
    driver.Tap("Login/PlayGames");
    driver.WaitUntil([] { return Login::User != nullptr; }, "the session's start");

    EXPECT_THAT(events->Lines,
                testing::Contains("af_complete_registration is_guest=False social_platform=GooglePlayGames"));
    EXPECT_EQ(Login::Account()->Id, "started");
    // The clock runs on after the answer arrives, so it is compared to within a minute instead of
    // exactly.
    EXPECT_LT(std::abs((GameEngine::DateTimeService::GetDateTime() - serverTime).TotalMinutes()), 1);
    EXPECT_THAT(server.Requests().at(2), testing::StartsWith("POST /api/UserProfile/startSession "));

    // A platform linked later is reported too, and its answer's account is taken.
    const ScriptedServer linking({answer(UserAccountDataResponse(UserAccountData{.Id = "linked"}, true)),
                                  answer(UserAccountDataResponse(UserAccountData{.Id = "unlinked"}, true))});
    AccountApi& accounts = *Net::Instance().AccountApi;
    // Only the account calls go to this second server, so its list of requests starts empty:
    // linking is request 0 and unlinking is request 1.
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
    // The service is static and would otherwise still be there for the tests after this one.
    AndroidLogin::Service = nullptr;
}

// The flags and costs are read by reports that compare runs, so their spelling is fixed.
TEST_F(Services, LevelAndSpinEventsSpellTheirFlagsAndCosts)
{
    const auto events = std::make_shared<EventList>();
    SignIn();
    Metrics::Instance->_eventLoggers.push_back(events);

    const auto episode = Database::Get<EpisodeConfig>("episodes/shattered-lane");
    const auto level = std::make_shared<LevelConfig>();
    // The bare level carries nothing but its node's guid; the ids expected in the events are found
    // through the episode.
    level->LevelNodeGuid = "lane-2";
    ASSERT_EQ(Login::User->FindLevel({episode->Guid, level->LevelNodeGuid}), nullptr) << "a level never played";
    const std::string place = "start_level episode_id=" + episode->MetricId.value() +
                              " level_id=" + episode->TryFind<LevelNodeConfig>(level->LevelNodeGuid)->MetricId.value() +
                              " have_flags=";
    // The three rows give an empty list, "MR,SP_KEY,SP_LB" and "MR,SP_LB". When there is no flag,
    // the parameter have_flags stays, with nothing after the equals sign.
    for (const auto& [mainReward, key, box] :
         {std::tuple{false, false, false}, {true, true, true}, {true, false, true}})
        Metrics::Instance->StartLevel(
            {episode, level, {.CanGetMainReward = mainReward, .CanGetSpKey = key, .CanGetSpLb = box}});

    // The server may leave out what was collected; the events then leave out its parameters.
    CompleteLevelData collected;
    collected.CollectedMainReward = collected.CollectedSPLB = true;
    // The cast gives both elements the same pointer type; with a bare nullptr the type of the
    // braced list could not be deduced.
    for (const CompleteLevelData* outcome : {&collected, static_cast<CompleteLevelData*>(nullptr)})
        Metrics::Instance->CompleteLevel({episode, level, {}}, GameResultType::Win, outcome);
    // Takes the expected start line without its name, so both events are held to the same episode,
    // level and have_flags parameters.
    const std::string completed = "complete_level" + place.substr(std::string("start_level").size());

    const std::string spin = "purchase_with_crystals crystals_cost={0} reward_type=Time af_content_id=Time "
                             "af_quantity=1 action_context=Fortune fortune_activation_type={1}";
    RandomRewardCost paid{.IsPaid = true, .PaidBuyCount = 2};
    paid.PaidCost.Amount = 30;
    // Only the price is passed on and IsPaid keeps its default. The event must then report a cost
    // of 0 and "FREE", although the price says 30. The next call, paid and with a count of 2,
    // reports 30 and "PAID_2".
    Metrics::Instance->PurchaseWithCrystals_Fortune({.PaidCost = paid.PaidCost});
    Metrics::Instance->PurchaseWithCrystals_Fortune(paid);
    // The ends of the conversion from millionths: 0 stays "0" and 3,000,000 becomes "3", without a
    // decimal part.
    Metrics::Instance->PaidAd(0, "USD", "Estimated");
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
    EXPECT_THAT(events->Plays, ElementsAre("started " + id, "started " + id, "started " + id, "finished True 0 " + id,
                                           "finished True 0 " + id, "finished False 0 " + id));
}

// Each moment of the meta game says where it happened and what it was about, in a fixed order of parameters.
TEST_F(Services, EveryPurchaseAndRewardNamesItsContextAndItsSource)
{
    const auto events = std::make_shared<EventList>();
    SignIn();
    // Replaces all loggers rather than adding one, so this list is the sole receiver.
    Metrics::Instance->_eventLoggers = {events};
    using enum Metrics::ActionContext;

    const auto episode = Database::Get<EpisodeConfig>("episodes/shattered-lane");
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
    // Ship and weapon are both rewards of type StaticItem. The events still have to say Ship or
    // Weapon, so the kind must come from the prototype behind the guid.
    ShopItemPrototype ship;
    ship.RewardConfig = std::make_shared<RewardConfig>(RewardType::StaticItem, "ships/bastion", 1);
    ShopItemPrototype weapon;
    weapon.RewardConfig = std::make_shared<RewardConfig>(RewardType::StaticItem, "weapons/arc-weaver", 1);
    auto weaponItem = *Login::User->Inventory.Weapons().begin();
    weaponItem->Level = 3;
    const auto report = std::make_shared<RewardReport>();
    // From 10 to 25 coins, so each event about this reward has to say af_quantity=15.
    const RewardInfo coins{RewardType::Currency, Database::DBConfig().CoinsGuid(), 10, 25};
    report->Rewards = {coins};

    // One event is expected for each call from here to the registration, so a call that is added,
    // removed or moved needs the same change in the expected list.
    Metrics::Instance->SPKeysDistribute(place);
    Metrics::Instance->PurchaseWithCrystals_SupportPlace_Open(place);
    Metrics::Instance->ReceiveReward_SupportPlace(report, place);
    Metrics::Instance->LBGetReward(*box);
    Metrics::Instance->PurchaseWithCrystals_LootBox_Open(4, *box);
    Metrics::Instance->ReceiveReward_LootBox(report, *box);
    Metrics::Instance->ReceiveReward_Level(report, {episode, level, {}}, &completed);
    Metrics::Instance->WatchAd_Fortune(coins, spin);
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
    // Crystals spent on opening a support place or a box buy time, not an item, and are reported
    // as one unit of Time.
    const std::string time = " reward_type=Time af_content_id=Time af_quantity=1";
    const std::string shipId = (*Login::User->Inventory.Ships().begin())->Prototype()->MetricId.value();
    // The action context is not the same for paying and receiving: opening a support place is paid
    // for under SupportPlace, but its reward arrives under Container. The rewards of the fortune,
    // too, come under Container while its ad comes under Fortune.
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
    // All four lines carry the guid of the coins and go from 0 to 1. The first three must still
    // give no id and a quantity of 0, as their type names no single thing; the last keeps its id
    // and its quantity of 1, and only its type is unknown.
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
}

// The lines kept from a report are read from it as they are walked; an item exchanged for fragments is never among
// them.
TEST_F(Services, KeptRewardLinesAreReadFromTheReportWhenWalked)
{
    EXPECT_TRUE(Metrics::FilterRewards(nullptr).empty());
    const auto report = std::make_shared<RewardReport>();
    // Taken while the report is still empty. The lines added afterwards must show up in it, which
    // a list copied at this point would not do.
    const auto kept = Metrics::FilterRewards(report);
    EXPECT_TRUE(kept.empty());

    // One line for each exchange type. BeforeExchange is dropped and AfterExchange is kept, which
    // leaves "plain" and "fragments".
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
    // Set before the launch, so that the game starts as a debug build, with the server chooser
    // that is used below.
    launcher.Environment.DebugBuild = true;
    launcher.Launch();
    const std::shared_ptr<void> release(nullptr, [](void*) { Environment::Current().DebugBuild = false; });
    Metrics::Instance->_eventLoggers = {events};
    // Sent before the sign-in, so it has to wait for the account. It must be dropped when the
    // queue is released, not merely when an event is sent directly.
    Metrics::Instance->LinkSocialNetwork(ExternalPlatform::Apple);
    // The game's own server.
    driver.WaitFor("ServerChooser/Address").Get<Engine::TextField>()->SetText("");
    driver.Tap("ServerChooser/Select");
    driver.Tap("Login/Guest");
    WaitForTheMap();
    EXPECT_THAT(events->Lines, ElementsAre()) << "queued ones included";

    // A debug build also schedules a test reminder, ten seconds ahead of the others.
    const auto& reminders = dynamic_cast<DesktopNotifications&>(*Notifications::Instance->Manager).Pending();
    ASSERT_FALSE(reminders.empty());
    EXPECT_EQ(reminders.front().Title, "TestTitle");
    EXPECT_EQ(reminders.front().Body, "TestBody\nNewLine");
    EXPECT_EQ(reminders.front().DeliveryTime.Kind(), Utility::DateTimeKind::Local);
    EXPECT_NEAR((reminders.front().DeliveryTime - Utility::DateTime::Now()).TotalSeconds(), 10, 1);

    struct Case
    {
        bool DebugBuild, UseInDebug, Developer, UseForDeveloper, Sent;
    };
    // A debug build needs UseInDebug and a developer needs UseForDeveloper; the last row, neither
    // of the two, is sent without any switch.
    const Case cases[] = {{true, false, false, false, false},
                          {true, true, false, false, true},
                          {false, false, true, false, false},
                          {false, false, true, true, true},
                          {false, false, false, false, true}};
    for (const Case& test : cases)
    {
        events->Lines.clear();
        Environment::Current().DebugBuild = test.DebugBuild;
        Metrics::Instance->UseInDebug = test.UseInDebug;
        Metrics::Instance->UseForDeveloper = test.UseForDeveloper;
        // Switches, build and account settings change between events of the same session, so they
        // must be looked at for each event and not once at the sign-in.
        Login::LoginData->Account->Settings = WebClient::UserAccountSettings{.IsDeveloper = test.Developer};
        Metrics::Instance->LinkSocialNetwork(ExternalPlatform::Apple);
        EXPECT_EQ(events->Lines.size(), test.Sent ? 1u : 0u)
            << test.DebugBuild << test.UseInDebug << test.Developer << test.UseForDeveloper;
    }
}

TEST_F(Services, RemindersFollowTheUserAndTheSwitch)
{
    // The switch outlives the run, and a new player finds it on.
    const std::shared_ptr<void> restore(nullptr, [](void*) {
        if (Notifications::Instance)
            Notifications::SetEnabled(true);
    });
    SignIn();
    const auto stamina = Login::User->Inventory.Stamina();
    // Leaves exactly half of the maximum: with 80 in hand and a maximum of 60, it takes 80 - 30 =
    // 50 and leaves 30.
    stamina->Dec(stamina->Quantity() - stamina->MaxValue() / 2, false);
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    auto expected = ReminderIcons();
    // Just the first two are checked by name; whatever else this user has pending is kept in the
    // list for the comparison below.
    EXPECT_THAT(std::span(expected).first(2), testing::Each("icon_comeback"));

    // One point below half is enough to bring the reminder of full energy, and it goes in front of
    // the others. At exactly half there was none, so this pins the boundary.
    stamina->Dec(1, false);
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    expected.insert(expected.begin(), "icon_fullenergy");
    EXPECT_EQ(ReminderIcons(), expected);

    // After four days the three-day reminder has come due and left the list, while the seven-day
    // one is still ahead.
    launcher.Pass(Utility::TimeSpan::FromDays(4));
    driver.Step();
    EXPECT_THAT(ReminderIcons(), ElementsAre("icon_comeback"));
    // Turning the switch off must empty the list at once, without waiting for the next update of
    // the user.
    Notifications::SetEnabled(false);
    EXPECT_THAT(ReminderIcons(), ElementsAre());
}

// Every reminder looks alike and goes away when tapped; the come-back ones are three and seven days ahead, and a
// running daily deal is recalled when it runs out.
TEST_F(Services, RemindersCarryTheGamesLookAndTheirOwnTimes)
{
    SignIn();
    const auto now = Utility::DateTime::Now();
    // Bound to the manager's own list, so front() and the indexes below read what the latest
    // update has scheduled.
    const auto& reminders = dynamic_cast<DesktopNotifications&>(*Notifications::Instance->Manager).Pending();
    ASSERT_EQ(ReminderIcons(), (std::vector<std::string>{"icon_comeback", "icon_comeback"}));
    EXPECT_NEAR((reminders[0].DeliveryTime - now).TotalDays(), 3, 0.001);
    EXPECT_NEAR((reminders[1].DeliveryTime - now).TotalDays(), 7, 0.001);

    DailyDealsShopGroupController* deals = nullptr;
    for (const auto& group : ShopManager::Instance->GetShopGroups())
        if (auto* controller = dynamic_cast<DailyDealsShopGroupController*>(group->Controller.get()))
            deals = controller;
    ASSERT_NE(deals, nullptr);
    // Open to this new player.
    auto& shelf = deals->Prototype->SlotConfigs.front();
    const std::shared_ptr<void> restore(nullptr, [&shelf, kept = shelf](void*) { shelf = kept; });
    shelf = std::make_shared<ShopGroupPrototype::SlotConfig>();
    deals->State->IsUnlocked = true;
    deals->State->StartTime = DateTimeService::GetDateTime();
    ASSERT_TRUE(deals->IsExpiring());
    // Read before the update below: the shop then rebuilds its shelves, and the controller must
    // not be used any more.
    const double runsOutIn = deals->ExpireIn().TotalSeconds();
    // The shop builds its shelves anew for the new user.
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    ASSERT_EQ(ReminderIcons(), (std::vector<std::string>{"icon_comeback", "icon_comeback", "icon_newdeals"}));
    EXPECT_NEAR((reminders[2].DeliveryTime - Utility::DateTime::Now()).TotalSeconds(), runsOutIn, 1);
    for (const Notification& reminder : reminders)
    {
        EXPECT_TRUE(reminder.ShouldAutoCancel);
        EXPECT_EQ(reminder.SmallIcon, "icon_0");
        EXPECT_EQ(reminder.Color, (Utility::SColor{60, 239, 255, 255}));
    }

    // Each box that is opening is recalled when it is open; one that waits is not.
    for (int box = 0; box < 3; ++box)
        Login::User->Inventory.AddLootBox("boxes/small", nullptr, nullptr);
    Login::User->Inventory.StartOpeningLootBox(0, nullptr);
    Login::User->Inventory.StartOpeningLootBox(2, nullptr);
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    ASSERT_EQ(std::ranges::count(ReminderIcons(), "icon_lootbox"), 2);
    EXPECT_NEAR((reminders.front().DeliveryTime - Utility::DateTime::Now()).TotalSeconds(),
                Database::Get<LootBoxPrototype>("boxes/small")->TimeToOpen, 1);

    // They follow the user as every other handler has left it.
    Bootstrap::Instance->UserUpdated.Subscribe([](const UserUpdateEventArgs& args) {
        const auto stamina = args.User->Inventory.Stamina();
        stamina->Dec(stamina->Quantity(), false);
    });
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    const auto full = std::ranges::find(reminders, "icon_fullenergy", &Notification::LargeIcon);
    ASSERT_NE(full, reminders.end());
    EXPECT_NEAR((full->DeliveryTime - Utility::DateTime::Now()).TotalSeconds(),
                Login::User->Inventory.Stamina()->GetInfo().FullRefillIn().TotalSeconds(), 1);
}

TEST_F(Services, RemindersGoOutOnTheGamesOneChannel)
{
    // Records each channel that is opened instead of opening it, and keeps the rest of the desktop
    // manager's behaviour.
    struct Channels : DesktopNotifications
    {
        void Initialize(const Channel& channel) override
        {
            Opened.push_back(channel.Id + " | " + channel.Name + " | " + channel.Description);
        }
        std::vector<std::string> Opened;
    };
    launcher.Launch();
    const auto channels = std::make_shared<Channels>();
    // Swapped in between launch and login, in time for the channel to be opened on this manager.
    // The exact match on one element also catches a channel that is opened twice.
    Notifications::Instance->Manager = channels;
    driver.Tap("Login/Guest");
    WaitForTheMap();
    EXPECT_THAT(channels->Opened, ElementsAre("channel_main | Main Channel | Generic notifications"));
}

TEST_F(Services, ThePlayersChoiceOfNoRemindersSurvivesTheNextLaunch)
{
    std::filesystem::create_directories(launcher.Environment.DataFolder);
    // The choice is in the file before the game first starts, as if an earlier run had saved it.
    std::ofstream(DataFile("settings.json")) << R"({"Integers": {"Notifications.Enabled": 0}})";
    SignIn();
    EXPECT_THAT(ReminderIcons(), ElementsAre());
    // Losing the focus makes the game save its settings. The 0 must still be there, so starting up
    // may not have turned the reminders on again.
    Engine::Input::FocusChanged(false);
    EXPECT_THAT(Contents("settings.json"), HasSubstr(R"("Notifications.Enabled": 0)"));
}

// The real ad unit pays, so a developer, a tester or an account that is not known never sees it.
TEST_F(Services, TheRealAdUnitIsOnlyForAReleaseBuildAndAnAccountThatWantsNoTestAds)
{
    SignIn();
    const std::shared_ptr<void> restore(nullptr, [](void*) {
        Environment::Current().DebugBuild = false;
        AdsManager::_ONLY_TEST_ADS = false;
    });
    struct Case
    {
        std::string Real;
        bool DebugBuild, OnlyTestAds;
        std::optional<bool> IsTestAds; // none: no settings
        std::string Loaded;
    };
    // The first row is the only one that gets the real unit. Each later row changes one condition
    // of it and must fall back to the test unit, including an account without settings, which is
    // not the same as one that has test ads turned off.
    const Case cases[] = {{"real", false, false, false, "real"},        {"real", false, false, true, "test"},
                          {"real", false, false, std::nullopt, "test"}, {"real", true, false, false, "test"},
                          {"real", false, true, false, "test"},         {"", false, false, false, "test"}};
    for (const Case& test : cases)
    {
        Environment::Current().DebugBuild = test.DebugBuild;
        AdsManager::_ONLY_TEST_ADS = test.OnlyTestAds;
        Login::LoginData->Account->Settings =
            test.IsTestAds ? WebClient::Nullable(WebClient::UserAccountSettings{.IsTestAds = *test.IsTestAds})
                           : nullptr;
        EXPECT_EQ(AdsManager::Ids("test", test.Real).GetVideoId(), test.Loaded)
            << test.Real << test.DebugBuild << test.OnlyTestAds << test.IsTestAds.value_or(-1);
    }
    // Done last, because the loop above needs the account inside LoginData.
    Login::LoginData = nullptr;
    EXPECT_EQ(AdsManager::Ids("test", "real").GetVideoId(), "test") << "without a session";
}

TEST_F(Services, AVideoEarnsItsRewardOnlyWhenTheNetworkSaysSo)
{
    using enum AdEvent::Kind;
    const auto network = std::make_shared<ScriptedAdNetwork>();
    const auto desktop = OnThePhoneWith(network);
    SignIn();
    // Signing in fills the pool with three ads.
    EXPECT_EQ(network->Alive, 3);

    // The first case grants the reward after the video has closed, which must still count. The
    // last reports nothing at all, so the call has to end on its own time limit, with an unknown
    // reason.
    const std::pair<std::vector<AdEvent>, Result> cases[] = {
        {{{Opening}, {Closed}, {EarnedReward}}, Result::GetSucceded()},
        {{{Opening}, {Closed}}, Result::GetCanceled()},
        {{{FailedToShow, "no"}}, Result::GetError("Failed to show: no")},
        {{}, Result::GetError("Failed to show: UNKNOWN REASON")},
    };
    for (const auto& [events, expected] : cases)
    {
        network->WhenShown = events;
        const auto show = AdsManager::TryShowVideoAdAsync();
        // A second request while the first is still running must be refused at once: its result is
        // read without waiting, and the first one goes on undisturbed.
        EXPECT_EQ(AdsManager::TryShowVideoAdAsync().Result().Error, "Dublicate execution");
        const Result result = Await(show);
        EXPECT_EQ(result.Type, expected.Type);
        EXPECT_EQ(result.Error, expected.Error);
        // Gives the pool time to replace the ad that was used before the next case starts.
        driver.Sleep(0.5f);
    }
    // Four ads were used. The canceled and the rewarded one were replaced and the two that failed
    // to show were not, so 3 - 2 = 1 is left.
    EXPECT_EQ(network->Alive, 1) << "an ad that fails is not replaced";

    // Two calls in a row must refill the pool to three, not to six.
    AdsManager::Init({});
    AdsManager::Init({});
    driver.Sleep(0.5f);
    EXPECT_EQ(network->Alive, 3);
}

// The network has five seconds to open a video, and after it closes half a second more to grant the reward. Money
// earned by an impression is reported as it comes.
TEST_F(Services, AVideoWaitsForTheNetworkWithinItsTimes)
{
    using enum AdEvent::Kind;
    const auto network = std::make_shared<ScriptedAdNetwork>();
    const auto desktop = OnThePhoneWith(network);
    SignIn();
    const auto events = std::make_shared<EventList>();
    Metrics::Instance->_eventLoggers = {events};

    struct Case
    {
        float OpensAfter, RewardAfterClosing;
        ResultType Expected;
    };
    // Each limit is approached from within: opening after 4.7 s is still under five seconds and a
    // reward 0.4 s after closing is under half a second. In the second case 0.6 s is too late, and
    // the video counts as canceled.
    for (const Case& test : {Case{4.7f, 0.4f, ResultType::Succeded}, Case{0.1f, 0.6f, ResultType::Canceled}})
    {
        // With an empty script the ad stays silent when shown, and the test sends the events
        // itself through Shown.
        network->WhenShown = {};
        const auto show = AdsManager::TryShowVideoAdAsync();
        driver.Sleep(test.OpensAfter);
        ASSERT_FALSE(show.IsDone());
        network->Shown({Opening});
        // The amount is in millionths: 12,000 is reported as 0.012.
        network->Shown({Paid, "", 12'000, "EUR", "Precise"});
        network->Shown({Closed});
        driver.Sleep(test.RewardAfterClosing);
        network->Shown({EarnedReward});
        EXPECT_EQ(Await(show).Type, test.Expected) << test.OpensAfter;
    }
    EXPECT_THAT(events->Lines, testing::Each("paid_ad af_revenue=0.012 af_currency=EUR ad_precission_type=Precise"));
    // Each also passes on an empty list, so the count is needed to prove one event for each of the
    // two videos.
    EXPECT_EQ(events->Lines.size(), 2u);

    // The pool is emptied all the same.
    network->DestroyFails = true;
    driver.AllowError("Error destroying ad already gone");
    AdsManager::Init({});
    network->DestroyFails = false;
    driver.Sleep(0.5f);
    EXPECT_EQ(network->Alive, 3);
}

// A video that its caller gives up on, or that finds no ad loaded within five seconds, ends in a cancelled task. An
// ad that it took is gone for good: no replacement is loaded, the cover lifts, and the next video may start.
TEST_F(Services, AVideoGivenUpOnLeavesNoAdAndNoCoverBehind)
{
    using enum AdEvent::Kind;
    const auto network = std::make_shared<ScriptedAdNetwork>();
    const auto desktop = OnThePhoneWith(network);
    bool launched = false;
    // The first call signs in, and each later one relaunches the signed-in game: exchange returns
    // the old value, which is false just once.
    const auto startAgain = [&] {
        if (!std::exchange(launched, true))
            return SignIn();
        launcher.Relaunch();
        WaitForTheMap();
    };

    for (const bool callerGivesUp : {true, false})
    {
        SCOPED_TRACE(callerGivesUp ? "the caller gives up" : "no ad loads");
        // When the caller gives up, ads load and one is being shown. In the other case a load
        // neither succeeds nor fails, as LoadError is empty, so the request runs into its time
        // limit.
        network->Loads = callerGivesUp;
        startAgain();
        const int alive = network->Alive;
        // The video opens and never closes, so nothing but the caller can end it.
        network->WhenShown = {{Opening}};
        Engine::CancellationSource caller;
        const auto show = AdsManager::TryShowVideoAdAsync(caller.Token());
        // Just short of the five seconds, when both cases must still be running with the cover up.
        // The half second that follows takes the second case to 5.3 s, past its limit.
        driver.Sleep(4.8f);
        EXPECT_FALSE(Drive::FindVisible("Fade").empty());
        ASSERT_FALSE(show.IsDone());
        if (callerGivesUp)
            caller.Cancel();
        driver.Sleep(0.5f);
        ASSERT_TRUE(show.IsDone());
        EXPECT_THROW(show.Result(), Engine::OperationCanceledException);
        // The ad that was taken is destroyed and not replaced, so one is missing. Where no ad
        // loaded none was taken, and the waiting ones remain.
        EXPECT_EQ(network->Alive, alive - (callerGivesUp ? 1 : 0));
        EXPECT_TRUE(Drive::FindVisible("Fade").empty());
    }

    network->Loads = true;
    startAgain();
    network->WhenShown = {{Opening}, {Closed}, {EarnedReward}};
    EXPECT_EQ(Await(AdsManager::TryShowVideoAdAsync()).Type, ResultType::Succeded);
}

// A failed load is not tried again on its own, but a video asked for with an empty pool loads one.
TEST_F(Services, AVideoAskedForWithAnEmptyPoolLoadsOne)
{
    using enum AdEvent::Kind;
    const auto network = std::make_shared<ScriptedAdNetwork>();
    network->Loads = false;
    network->LoadError = "no fill";
    const auto phone = OnThePhoneWith(network);
    SignIn();
    // Switched on only after the pool's own loads have failed and without a relaunch, so the video
    // can come only from a load that the request itself starts.
    network->Loads = true;
    network->WhenShown = {{Opening}, {Closed}, {EarnedReward}};
    EXPECT_EQ(Await(AdsManager::TryShowVideoAdAsync()).Type, ResultType::Succeded);
}

// A pool whose every load failed says why the last one did, and without a network there is nothing to show.
TEST_F(Services, AVideoThatCannotBeShownSaysWhy)
{
    const auto network = std::make_shared<ScriptedAdNetwork>();
    network->Loads = false;
    network->LoadError = "no fill";
    const auto phone = OnThePhoneWith(network);
    SignIn();
    // The first round fails on the phone because of the loads. The lines at the end of the round
    // then move the game to a platform without ads for the second, and in both the cover must be
    // gone once the error is returned.
    for (const std::string expected : {"Ad failed to load: no fill", "Not available on this platform"})
    {
        const Result result = Await(AdsManager::TryShowVideoAdAsync());
        EXPECT_EQ(result.Type, ResultType::Error);
        EXPECT_EQ(result.Error, expected);
        EXPECT_TRUE(Drive::FindVisible("Fade").empty());

        Environment::Current().Platform = RuntimePlatform::Linux;
        AdsManager::Reset();
        launcher.Relaunch();
        WaitForTheMap();
    }
}
}
