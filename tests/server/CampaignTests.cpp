/*
 * Plays the shipped campaign against a real server process and checks that the server agrees with
 * the model about each step. `user` is the player's copy of the profile: decisions are made on it
 * by the model's own functions, and Apply sends the action and replaces the copy with the one in
 * the answer. For the kill test a second thread kills the server, and Recover compares the store
 * with the answers seen, starts a new server and lets the player go on; both threads share the
 * server and the count of its lives under one mutex. At the end the log in the store is added up
 * and compared with the stored profile.
 */
#include "tests/server/ServerProcess.h"

#include "server/store/Store.h"

#include "data-assets/database/DatabaseWrapper.h"
#include "data-assets/GameData.h"
#include "model/meta/conditions/ConditionPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "model/meta/log/InventoryEntries.h"
#include "model/meta/log/LogEntries.h"
#include "model/meta/log/ProgressEntries.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/shop/AdsShopGroupPrototype.h"
#include "model/meta/shop/DailyDealsShopGroupPrototype.h"
#include "model/meta/shop/ShopBuyArgs.h"
#include "model/meta/shop/TimedShopGroupController.h"
#include "utility/time/DateTimeService.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <latch>
#include <random>
#include <thread>

namespace Server
{
namespace
{
using namespace GameEngine;
using namespace WebClient;
using SerializationUtils::DeserializeObject;
using SerializationUtils::SerializeObject;

// A player of the shipped game who wins every battle and, between battles, does whatever the screens would offer.
// Like them it decides by the model's own questions, so the server must never refuse it.
class CampaignTest : public testing::Test
{
protected:
    // The members are initialised before this body runs, so the server is already up and signed in
    // to when the session starts.
    CampaignTest()
    {
        // The content is read once a process, and a test before this one may have put a database of its own in place
        // of the one that it built: this player decides by the shipped one.
        Game::GameData::Load().InitDb();
        // The model's questions about timers in this process then follow sandbox.Wait.
        DateTimeService::SetImplementation([this] { return sandbox.Now; });
        StartSession();
    }
    // The function set in the constructor captures this fixture, so it must be taken out before
    // the fixture is gone.
    ~CampaignTest() override { DateTimeService::SetImplementation(nullptr); }

    // Replaces the player's copy of the profile. The session counts as an answer as well, because
    // Recover expects one finished transaction in the log for each entry of `answered`.
    void StartSession()
    {
        const auto session = api->ApiUserProfileStartSessionPost()->Data;
        user = DeserializeObject<User>(session->Profile.value());
        accountId = session->Account->Id.value();
        answered.push_back(*session->Profile);
    }

    // False if the action was lost with a server that died under it; the player then decides again.
    template <class Request>
    bool Apply(const std::string& action, Request request)
    {
        Nullable<GenericGameplayResponse> answer;
        try
        {
            // A server killed during the request may show up as an exception. It is dropped here
            // and leaves `answer` empty, and the next step decides whether that is excused.
            answer = request();
        }
        catch (const std::exception&)
        {
        }
        // A missing answer is excused only while there is a killer thread, that is, from
        // KillAtRandom until the test joins it. In other tests it falls through to the exception
        // below.
        if (!answer && killer.joinable())
            return Recover();
        // A refusal is an error even while the server is being killed, since the player asked the
        // model first and the two must agree.
        if (!answer || !answer->Succeeded)
            throw std::runtime_error(action + ": " + (answer ? answer->Message.value_or("") : "no answer"));

        // Recorded only when the answer arrived. An action that was committed but whose answer was
        // lost is not noted, so WouldPay may allow it once more.
        done.insert(action);
        const auto data = DeserializeObject<GenericGameplayData>(answer->Data.value());
        user = data->User;
        // Recover compares this text with the stored profile, so reading a profile and writing it
        // out again must reproduce it exactly.
        answered.push_back(SerializeObject(user));
        // Has to come after `user` is replaced, because TakeDouble checks the balance that this
        // answer left. TakeDouble calls Apply in turn.
        if (data->RewardReport)
            TakeDouble(*data->RewardReport);
        return true;
    }

    // The message of a refusal, which must leave the profile as it was.
    template <class Request>
    std::string Refusal(Request request)
    {
        // Both profiles are read from the server and compared as text, so even a small side effect
        // of the refused request shows. `user` is not touched.
        const std::string before = *api->ApiUserProfileGet()->Data;
        const auto answer = request();
        EXPECT_FALSE(answer->Succeeded);
        EXPECT_EQ(*api->ApiUserProfileGet()->Data, before);
        return answer->Message.value_or("");
    }

    // From here on the server is killed at random moments, a few milliseconds into each of its lives.
    void KillAtRandom(int kills)
    {
        killer = std::jthread([this, kills](const std::stop_token& stop) {
            // The seed differs from run to run, so the kills land at different moments each time.
            std::mt19937 random(std::random_device{}());
            for (int kill = 0; kill < kills && !stop.stop_requested(); ++kill)
            {
                // Gives a pause from 0 to just under 40 milliseconds.
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 40'000));
                // The lock keeps Recover from replacing the server while it is being killed.
                std::unique_lock lock(serverMutex);
                server->Kill();
                // Waiting gives up the lock, which Recover needs. After the first kill, with
                // `kill` at 0, it waits until `lives` has gone from 1 to 2; without this, the next
                // kill could hit a server that is already dead. A stop request ends the wait as
                // well.
                restarted.wait(lock, stop, [&] { return lives > kill + 1; });
            }
        });
    }

    // Every answer that the player saw must be in the store: the last one as it was, or one more action that the
    // server had committed before it died.
    bool Recover()
    {
        // Held to the end of the method, so the killer cannot strike while the new server starts
        // and the new session is opened.
        std::unique_lock lock(serverMutex);
        // The dead server's object goes before the store is opened here.
        server.reset();
        int committed = 0;
        std::string stored;
        {
            Store store(sandbox.DataFolder());
            // Each finished transaction leaves one such entry, and the comparison adds 1 or 0.
            for (const auto& row : store.Log().Find({accountId}))
                committed += row.LogEntry()->SubType() == "TransactionEndEntry";
            stored = store.Profiles().FindProfile(accountId).value();
        }
        const int acknowledged = static_cast<int>(answered.size());
        // With 12 answers seen, the store must hold 12 transactions, or 13 if the server committed
        // one and died before answering. Fewer would be a lost action, more an action done twice.
        EXPECT_THAT(committed, testing::AnyOf(acknowledged, acknowledged + 1));
        if (committed == acknowledged)
            EXPECT_EQ(stored, answered.back()) << "after answer " << acknowledged;
        // Where one more was committed, the stored profile fills in for the answer that never
        // came, and the two counts agree again. Where they agree already, nothing changes.
        answered.resize(committed, stored);

        server.emplace(sandbox);
        // The token from the first sign-in is used on, so it has to be valid on each new server.
        api.emplace(server->Configuration(token));
        StartSession();
        // Raised only after the new session is open, and before the killer is woken, since the
        // killer's wait looks at this count.
        ++lives;
        restarted.notify_all();
        // True tells Apply that the action took effect although its answer was lost, so it need
        // not be repeated.
        return committed > acknowledged;
    }

    void TakeDouble(const RewardReport& report)
    {
        // Searches by the lines' DoubleState and takes the first that can be doubled. Its distance
        // from the beginning is the index that the server expects.
        const auto line = std::ranges::find(report.Rewards, DoubleState::CanDouble, &RewardInfo::DoubleState);
        if (line != report.Rewards.end() && HaveEnoughCurrency(*user, Database::DBConfig().DoubleRewardCost, 0))
            Apply("double", [&] { return api->ApiUserProfileGetDoubleRewardIndexPost(line - report.Rewards.begin()); });
    }

    void Win(const EpisodeConfig& episode, const std::string& level)
    {
        // Worked out anew for each attempt, since a recovery replaces `user`.
        const auto cost = [&] { return episode.GetLevelStartInfo(episode.Guid, level, *user).StaminaCost; };
        // A new session, as after a kill, ends the level that was started.
        for (int life = lives;; life = lives)
            if (Apply("start",
                      [&] {
                          return api->ApiUserProfileStartLevelPost(StartLevelRequest(episode.Guid, level, 0, cost()));
                      }) &&
                life == lives &&
                Apply("complete", [&] { return api->ApiUserProfileCompleteLevelPost(CompleteLevelRequest("Win")); }))
                break;
        // Two hours between battles let boxes, chests and timed currencies move on.
        sandbox.Wait(2 * 3600);
    }

    // Crystals are spent once on each thing that they can hurry.
    bool WouldPay(const std::string& action, int crystals) const
    {
        // `done` holds the actions that were answered, so each kind of hurry is paid for once and
        // the crystals last for the others.
        return !done.contains(action) && user->Inventory.Crystalls()->Quantity() >= crystals;
    }

    void TendLootBoxes()
    {
        for (int index = 0; index < LBUserSlotsCount(user->Inventory); ++index)
        {
            // Read again for each slot, because an action on the slot before has replaced `user`.
            // The price is filled in by CanOpenLootBoxCrystals.
            const auto slots = Utility::ToVector(LBGetStates(user->Inventory));
            int price = 0;
            // Asked first, so that no crystals are spent on a box that opens for nothing.
            if (CanOpenLootBoxFree(slots[index]))
                Apply("open box", [&] { return api->ApiUserProfileLbOpenFreeIndexPost(index); });
            else if (CanOpenLootBoxCrystals(slots[index], price) && WouldPay("hurry box", price))
                Apply("hurry box", [&] { return api->ApiUserProfileLbOpenCrystalsIndexCrystalsPost(index, price); });
            else if (slots[index].State == LBSlotState::Closed && LBCanStartOpenAny(slots))
                Apply("start box", [&] { return api->ApiUserProfileLbStartOpenIndexPost(index); });
        }
    }

    // Two turns of each chest.
    void TendChest(const EpisodeConfig& episode, const std::string& place)
    {
        // Asks the model again at each use, so each step below sees what the previous one changed.
        const auto state = [&] { return GetStateInfo(place, episode.Guid, *user); };
        // The index grows with each reward taken, so the chest is left alone from the third turn
        // on.
        if (state().SupportPlaceProgress->RewardIndex >= 2)
            return;
        if (CanOpenSPFree(state()))
            Apply("open chest",
                  [&] { return api->ApiUserProfileOpenSPFreePost(OpenSPFreeRequest{episode.Guid, place}); });

        // Wins again those levels that still owe this chest a key; once it has them all, its
        // reward can be taken in the next step.
        for (const auto& level : episode.Levels())
            if (CanGetKey(state(), level->Guid))
                Win(episode, level->Guid);
        if (state().State == SupportPlaceState::RewardReady)
            Apply("loot chest",
                  [&] { return api->ApiUserProfileGetRewardFromSPPost(GetRewardFromSPRequest{episode.Guid, place}); });

        if (const int price = state().CurrentOpenCrystalsCost; price > 0 && WouldPay("hurry chest", price))
            Apply("hurry chest", [&] {
                return api->ApiUserProfileOpenSPCrystalsPost(OpenSPCrystalsRequest{episode.Guid, place, price});
            });
    }

    void TakeFreeOffers(const std::shared_ptr<ShopGroupPrototype>& group)
    {
        // The cast gives null for a group without a timer, which needs neither unlocking nor
        // refreshing.
        if (const auto timed = std::dynamic_pointer_cast<TimedShopGroupController>(CreateController(group, user, true)))
        {
            if (timed->IsCanUnlock())
                Apply("unlock group", [&] { return api->UnlockShopGroup(group->Guid); });
            else if (timed->IsExpired())
                Apply("refresh group", [&] { return api->RefreshExpiredShopGroup(group->Guid); });
        }

        for (const auto& slot : CreateController(group, user, true)->GetShopItems())
        {
            std::string reason;
            // Wider than its name: any cost type other than Paid qualifies, not just a price of
            // nothing.
            const bool isFree = slot->SlotType() == ItemSlotType::Available && slot->CostType() != ItemCostType::Paid;
            // Asks for an empty box slot whatever the item is. CanBuyItem is asked of a new
            // controller.
            if (isFree && LBHasEmptySlots(user->Inventory) &&
                CreateController(group, user, true)->CanBuyItem(slot->ShopBuyArgs, reason))
            {
                Apply("buy", [&] {
                    return api->ApiUserProfileBuyShopItemV2Post(BuyShopItemCommand{SerializeObject(slot->ShopBuyArgs)});
                });
                // One purchase for each group and visit. The purchase replaced `user`, so the
                // remaining items of this list describe an outdated profile.
                return;
            }
        }
    }

    // Mounts again what is mounted, as leaving the hangar does.
    void Mount()
    {
        Apply("fit", [&] {
            return api->ApiUserProfileUpdateShipFitsPost(UpdateShipFitsCommand(SerializeObject(user->ShipFits)));
        });
    }

    void VisitHangar()
    {
        // Each item gets at most one step in a visit, and building is considered only if it cannot
        // be upgraded.
        for (const auto& item : Database::Get<UpgradeableItemPrototype>())
        {
            if (CanUpgrade(*user, item->Guid).CanUpgrade)
                Apply("upgrade", [&] { return api->ApiUserProfileUpgradeItemPost(UpgradeItemCommand(item->Guid)); });
            else if (CanBuild(*user, item->Guid).CanBuild)
                Apply("build", [&] { return api->ApiUserProfileBuildItemPost(BuildItemCommand(item->Guid)); });
        }
    }

    void DoTheRounds(const EpisodeConfig& episode)
    {
        // Opening boxes comes first, as it can free the slots that TakeFreeOffers asks for. The
        // hangar comes after everything that may bring in currency or items, and the last step
        // sends the ship fits as the whole round left them.
        TendLootBoxes();
        for (const auto& place : episode.SupportPlaces())
            TendChest(episode, place->Guid);
        for (const auto& group : Database::Get<ShopGroupPrototype>())
            TakeFreeOffers(group);
        // A spin is taken only when a free one is available and the place is unlocked; a missing
        // unlock condition counts as met.
        if (IsUnsetOrMet(Database::DBConfig().RandomRewardPlaceConfig->UnlockCondition, *user) &&
            RandomRewardPlaceSpan::GetRandomRewardCost(*user).IsFreeAvailable)
            Apply("spin", [&] { return api->ApiUserProfileGetRandomRewardPost(GetRandomRewardRequest()); });
        VisitHangar();
        Mount();
    }

    void PlayTheCampaign()
    {
        Mount();

        auto episodes = Utility::ToVector(Database::Get<EpisodeConfig>());
        // The campaign needs the episodes in their playing order, so they are sorted by Order.
        std::ranges::sort(episodes, {}, &EpisodeConfig::Order);
        for (const auto& episode : episodes)
        {
            // The walk lists every level after the one that leads to it.
            for (const auto& [guid, state] : episode->GetNodeStates(*user))
            {
                // The walk also returns nodes that are not levels, and these cannot be won.
                if (!episode->TryFind<LevelNodeConfig>(guid))
                    continue;
                Win(*episode, guid);
                DoTheRounds(*episode);
            }
            EXPECT_TRUE(episode->IsEpisodeComplete(*user)) << episode->Guid;
        }
    }

    // Each balance that no clock fills is accounted for by the log: every change starts where the one before it
    // ended, the last ends at what the profile holds, and the profile's totals are the sums of the changes. The
    // default profile holds no totals and no boxes, and each box that the log puts into a slot is the one that it
    // later takes out of it, or the one that the slot holds now. An opening for crystals costs what its entry says.
    void ExpectTheLogToAccountForEveryBalance()
    {
        struct Account
        {
            int Balance = 0;
            int Acquired = 0;
            int Consumed = 0;
        };
        // Stops the server before its store is read, so this check must be the last thing that a
        // test does with it.
        server.reset();
        std::map<std::string, Account> accounts;
        std::map<int, std::string> slots;
        std::optional<int> openingCost;
        int crystalsPaid = 0;
        Store store(sandbox.DataFolder());
        const auto rows = store.Log().Find({accountId});
        // At that many rows the list might have been cut off, and the sums below would mean
        // nothing. The assertion leaves this method only.
        ASSERT_LT(rows.size(), LogStore::MaxRows) << "the store gives no more rows at a time, so the rest are unseen";
        for (std::size_t position = 0; position < rows.size(); ++position)
        {
            const auto entry = rows[position].LogEntry();
            // emplace does not overwrite, so a box put into a slot that is still taken shows as
            // false here.
            if (const auto box = std::dynamic_pointer_cast<LBReceiveEntry>(entry))
                EXPECT_TRUE(slots.emplace(box->SlotIndex, box->LBPrototypeGuid.value()).second) << position;
            // The exchange returns the box that was in the slot and leaves an empty text. For a
            // slot that was never filled, the map creates an empty text, which cannot match the
            // box's name.
            if (const auto box = std::dynamic_pointer_cast<LBOpenEntry>(entry))
                EXPECT_EQ(std::exchange(slots[box->SlotIndex], ""), box->LBPrototypeGuid.value()) << position;
            // Removes the slot just emptied, so that a later box can be put there and the final
            // comparison sees only full slots.
            std::erase_if(slots, [](const auto& slot) { return slot.second.empty(); });

            if (const auto box = std::dynamic_pointer_cast<LBOpenEntry>(entry))
                openingCost = box->CrystalsCost;
            if (const auto chest = std::dynamic_pointer_cast<SPOpenEntry>(entry))
                openingCost = chest->CrystalsCost;
            if (std::dynamic_pointer_cast<TransactionEndEntry>(entry))
            {
                // The cost was noted from the opening's entry and the payment summed from the
                // currency entries of the same transaction, so their order does not matter. An
                // opening at 3 crystals needs a drop of 3, say from 100 to 97.
                if (openingCost)
                    EXPECT_EQ(crystalsPaid, *openingCost) << "the opening that ends at log entry " << position;
                // Both start afresh at each end, otherwise crystals spent in one transaction would
                // be charged to the next opening.
                openingCost.reset();
                crystalsPaid = 0;
            }

            const auto change = std::dynamic_pointer_cast<CurrencyEntry>(entry);
            // Currencies with a timer also grow by the clock, so their entries need not join up.
            // The skip comes after the box and transaction checks, because most of those entries
            // are no currency change.
            if (!change || Database::Get<CurrencyPrototype>(change->CurrencyGuid)->HaveTimer())
                continue;
            // The first change of a currency has no predecessor to be compared with; it sets the
            // balance that the next one must start from.
            const auto [found, isFirst] = accounts.try_emplace(change->CurrencyGuid);
            Account& account = found->second;
            if (!isFirst)
                EXPECT_EQ(change->Old, account.Balance) << change->CurrencyGuid << " at log entry " << position;
            account.Balance = change->New;
            // Counts only what was spent: a change from 100 to 97 adds 3, and one from 97 to 100
            // adds 0.
            if (change->CurrencyGuid == Database::DBConfig().CrystalsGuid())
                crystalsPaid += std::max(change->Old - change->New, 0);
            (change->New > change->Old ? account.Acquired : account.Consumed) += std::abs(change->New - change->Old);
        }
        // Taken from the store, not from the player's copy, so the log is held against what the
        // server really kept.
        const auto stored = DeserializeObject<User>(store.Profiles().FindProfile(accountId).value());
        for (const auto& [currency, account] : accounts)
        {
            const auto item = stored->Inventory.GetValue<CurrencyItem>(currency);
            EXPECT_EQ(std::tuple(item->Quantity(), item->TotalAcquired, item->TotalConsumed),
                      std::tuple(account.Balance, account.Acquired, account.Consumed))
                << currency;
        }
        // Guards against a loop that passed because the log held no currency changes.
        EXPECT_THAT(accounts, testing::Contains(testing::Key("currencies/coins")));

        std::map<int, std::string> held;
        const auto boxes = Utility::ToVector(stored->Inventory.LootBoxes());
        for (std::size_t index = 0; index < boxes.size(); ++index)
            if (boxes[index])
                held.emplace(static_cast<int>(index), boxes[index]->Key());
        EXPECT_EQ(held, slots);
    }

    // The order of the members matters: the server needs the sandbox, the token needs the server,
    // and the client needs both.
    Sandbox sandbox;
    std::optional<ServerProcess> server{std::in_place, sandbox};
    const std::string token = server->SignIn();
    std::optional<UserProfileApi> api{std::in_place, server->Configuration(token)};
    std::string accountId;
    std::shared_ptr<User> user;
    std::set<std::string> done;
    // The profile as each answer gave it.
    std::vector<std::string> answered;

    std::mutex serverMutex;
    std::condition_variable_any restarted;
    // Written by the player's thread in Recover with the mutex held. Win reads it without the
    // lock, which works because it runs on that same thread.
    int lives = 1;
    // Declared last and so destroyed first: its destructor asks the thread to stop and joins it
    // while the server and the mutex still exist.
    std::jthread killer;
};

TEST_F(CampaignTest, ANewGuestReachesTheLastLevelAndUsesEverythingOnTheWay)
{
    PlayTheCampaign();

    // An action appears here only after an answered success, so a screen that the player never got
    // to use fails the test.
    EXPECT_THAT(done, testing::IsSupersetOf({"double", "start box", "open box", "hurry box", "open chest",
                                             "hurry chest", "loot chest", "unlock group", "refresh group", "buy",
                                             "spin", "build", "upgrade"}));
    EXPECT_GT((*user->Inventory.Ships().begin())->Level, 0);
    ExpectTheLogToAccountForEveryBalance();
}
}

// The same action sent several times at one moment, each on a connection of its own, as a double tap on a slow line
// does: one of them is done, and each of the others is judged on what that one left.
TEST_F(CampaignTest, AnActionSentManyTimesAtOnceIsDoneOnce)
{
    // Sends the same request from four threads and returns how many were accepted.
    const auto together = [&](const std::function<Nullable<GenericGameplayResponse>(UserProfileApi&)>& request) {
        constexpr int Copies = 4;
        std::latch ready(Copies);
        std::atomic<int> succeeded = 0;
        {
            // The senders are joined at the end of this block, so the count and the profile are
            // read after the last answer.
            std::vector<std::jthread> senders;
            for (int copy = 0; copy < Copies; ++copy)
                senders.emplace_back([&] {
                    UserProfileApi own(server->Configuration(token));
                    // Each sender has built its client by now, and none goes on before all have
                    // arrived, which brings the requests as close together as possible.
                    ready.arrive_and_wait();
                    const auto answer = request(own);
                    succeeded += answer && answer->Succeeded;
                });
        }
        // These requests do not go through Apply, so the player's copy has to be fetched.
        user = DeserializeObject<User>(*api->ApiUserProfileGet()->Data);
        return succeeded.load();
    };
    const auto held = [&](const std::string& currency) {
        return user->Inventory.GetValue<CurrencyItem>(currency)->Quantity();
    };

    const ShopBuyArgs gift{"shop/groups/coins", "shop/items/coins-gift", 0, 0};
    EXPECT_EQ(together([&](UserProfileApi& own) {
                  return own.ApiUserProfileBuyShopItemV2Post(BuyShopItemCommand{SerializeObject(gift)});
              }),
              1);
    EXPECT_EQ(held("currencies/coins"), 230);

    const auto& lane = *Database::Get<EpisodeConfig>("episodes/shattered-lane");
    for (const char* level : {"lane-1", "lane-2", "lane-3"})
        Win(lane, level);
    // Sent without Win, because Win would also complete the level, and the completion is what is
    // sent four times next.
    Apply("start", [&] { return api->ApiUserProfileStartLevelPost(StartLevelRequest(lane.Guid, "lane-4", 0, 2)); });
    EXPECT_EQ(
        together([](UserProfileApi& own) { return own.ApiUserProfileCompleteLevelPost(CompleteLevelRequest("Win")); }),
        1);
    const auto line =
        std::ranges::find(user->DoubleRewardrReport->Rewards, DoubleState::CanDouble, &RewardInfo::DoubleState) -
        user->DoubleRewardrReport->Rewards.begin();
    // A copy, since `together` replaces `user` and the report within it.
    const RewardInfo doubled = user->DoubleRewardrReport->Rewards.at(line);
    const int before = held(doubled.RewardGuid);
    const int views = held("currencies/ads");
    EXPECT_EQ(together([&](UserProfileApi& own) { return own.ApiUserProfileGetDoubleRewardIndexPost(line); }), 1);
    // Doubling adds the same gain once more: a line that went from 100 to 110 brings another 10.
    // The price is one unit of the ads currency, taken once.
    EXPECT_EQ(held(doubled.RewardGuid), before + doubled.NewAmount - doubled.OldAmount);
    EXPECT_EQ(held("currencies/ads"), views - 1);

    const int crystals = held("currencies/crystals");
    // The offer is 99 crystals, but the balance falls by 3: the server charges its own price and
    // not what the request names.
    EXPECT_EQ(together([](UserProfileApi& own) { return own.ApiUserProfileLbOpenCrystalsIndexCrystalsPost(0, 99); }),
              1);
    EXPECT_EQ(held("currencies/crystals"), crystals - 3);
    ExpectTheLogToAccountForEveryBalance();
}

TEST_F(CampaignTest, KilledAtRandomMomentsTheServerKeepsEveryActionThatItAnswered)
{
    constexpr int Kills = 15;
    KillAtRandom(Kills);
    PlayTheCampaign();
    // Ends a killer that is still waiting for a recovery. Once joined, it no longer excuses a
    // missing answer in Apply.
    killer.request_stop();
    killer.join();

    // `lives` starts at 1 and grows with each recovery, so 15 kills make 16.
    EXPECT_EQ(lives, Kills + 1) << "the campaign ended before the last kill";
    EXPECT_THAT(done, testing::IsSupersetOf({"fit", "start", "complete", "open box", "buy", "upgrade"}));
    ExpectTheLogToAccountForEveryBalance();
}

// The first chest of the campaign, turn by turn: each pass over its two rewards opens slower and costs more.
TEST_F(CampaignTest, AChestIsPricedByItsTimeLeftAndEachCycleOfItsRewards)
{
    const auto& lane = *Database::Get<EpisodeConfig>("episodes/shattered-lane");
    const auto chest = [&] { return GetStateInfo("lane-chest-1", lane.Guid, *user); };
    const auto hurry = [&](int crystals) {
        // The returned function runs after this call has ended, so it has to hold a copy of the
        // amount.
        return [=, this] {
            return api->ApiUserProfileOpenSPCrystalsPost(OpenSPCrystalsRequest{lane.Guid, "lane-chest-1", crystals});
        };
    };
    const auto take = [&] {
        return api->ApiUserProfileGetRewardFromSPPost(GetRewardFromSPRequest{lane.Guid, "lane-chest-1"});
    };
    const auto held = [&](const std::string& currency) {
        const auto item = user->Inventory.GetValue<CurrencyItem>(currency);
        // A currency that the player has never held has no item, which counts as 0.
        return item ? item->Quantity() : 0;
    };

    Win(lane, "lane-1");
    Win(lane, "lane-2");
    EXPECT_EQ(Refusal(hurry(0)), "Can't force open: Wrong state Locked");
    // Its last level starts it opening.
    Apply("start", [&] { return api->ApiUserProfileStartLevelPost(StartLevelRequest(lane.Guid, "lane-3", 0, 2)); });
    Apply("complete", [&] { return api->ApiUserProfileCompleteLevelPost(CompleteLevelRequest("Win")); });

    struct Turn
    {
        int Seconds;
        int Price;
    };
    // Two passes over two rewards: 20 seconds each in the first pass, 30 in the second. The price
    // depends on the reward as well as on the pass.
    for (const Turn turn : {Turn{20, 4}, {20, 6}, {30, 6}, {30, 11}})
    {
        const int index = chest().SupportPlaceProgress->RewardIndex;
        EXPECT_EQ(chest().State, SupportPlaceState::Opening) << index;
        EXPECT_EQ(chest().TotalTime.TotalSeconds(), turn.Seconds) << index;
        EXPECT_EQ(chest().CurrentOpenCrystalsCost, turn.Price) << index;
        sandbox.Wait(turn.Seconds / 2.0);
        // Half the time costs half the price, rounded up: 4 gives 2, 6 gives 3, and 11 gives 6. In
        // the last turn an offer of 5 is thus refused and 6 is charged.
        const int half = (turn.Price + 1) / 2;
        EXPECT_EQ(Refusal(hurry(half - 1)), Utility::Format("The price is {0}, not {1}", half, half - 1)) << index;
        EXPECT_EQ(Refusal(take), "Can't get reward: wrong state Opening");
        const int crystals = held("currencies/crystals");
        Apply("hurry", hurry(half));
        EXPECT_EQ(held("currencies/crystals"), crystals - half) << index;

        // The box of the first turn gives lane-2's first reward, whose weapon is owned by then: fragments instead.
        if (index == 0)
        {
            // This win pays out the box. The report shows the exchange as two lines, the weapon
            // before it and the fragments after it.
            Win(lane, chest().SupportPlaceProgress->LevelsWithLB.at(0));
            const auto& lines = user->DoubleRewardrReport->Rewards;
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(std::tuple(lines[0].RewardGuid, lines[0].ExchangeType, lines[0].NewAmount),
                      std::tuple("weapons/arc-weaver", ExchangeType::BeforeExchange, 1));
            EXPECT_EQ(std::tuple(lines[1].RewardGuid, lines[1].ExchangeType, lines[1].NewAmount - lines[1].OldAmount),
                      std::tuple("fragments/arc-weaver", ExchangeType::AfterExchange, 8));
        }
        // A copy, because each Win replaces `user`, which would pull the list away from under the
        // loop.
        const auto keys = chest().SupportPlaceProgress->LevelKeys;
        for (const LevelKey& key : keys)
            Win(lane, key.LevelNodeGuid);
        EXPECT_EQ(chest().State, SupportPlaceState::RewardReady) << index;
        // Taking the reward starts the next turn at once, which the check for Opening at the top
        // of the loop relies on.
        Apply("take", take);
    }
}

TEST_F(CampaignTest, ASessionOpensTheTimedShelvesAndMovesAnExpiredDealOn)
{
    const auto& lane = *Database::Get<EpisodeConfig>("episodes/shattered-lane");
    // Looks the state up anew at each call, since every answer replaces `user`.
    const auto ads = [&] { return user->Inventory.GetValue<AdsShopGroupState>("shop/groups/ads"); };
    const auto deals = [&] { return user->Inventory.GetValue<DailyDealsShopGroupState>("shop/groups/deals"); };
    for (const char* level : {"lane-1", "lane-2", "lane-3", "lane-4"})
        Win(lane, level);
    // Four wins alone do not open the shelves; the session started next does.
    EXPECT_FALSE(ads()->IsUnlocked);
    EXPECT_FALSE(deals()->IsUnlocked);

    StartSession();
    EXPECT_TRUE(ads()->IsUnlocked);
    EXPECT_EQ(ads()->SelectedItems.size(), 4u);
    EXPECT_TRUE(deals()->IsUnlocked);
    EXPECT_EQ(deals()->StartTime, sandbox.Now);
    const ShopBuyArgs gift{"shop/groups/deals", "shop/deal-items/gift-crystals", 0, 0};
    Apply("buy", [&] { return api->ApiUserProfileBuyShopItemV2Post(BuyShopItemCommand{SerializeObject(gift)}); });

    // One day and 500 seconds later, the session moves from the first deal to the second.
    sandbox.Wait(86400 + 500);
    StartSession();
    EXPECT_EQ(deals()->CurrentDealIndex, 1);
    // The new deal runs from the moment of the session, so the 500 seconds are not taken off it.
    EXPECT_EQ(deals()->StartTime, sandbox.Now);
    // The gift bought from the first deal must not count against the second.
    EXPECT_TRUE(deals()->BoughtItems.empty());
}
}
