#pragma once

#include "app/services/MetricsNames.h"
#include "app/session/ExternalPlatform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "utility/collections/LiveSequence.h"
#include "utility/collections/OrderedMap.h"

#include <functional>

namespace GameEngine
{
class User;
class CompleteLevelData;
class LootBoxPrototype;
class ShopItemPrototype;
class UpgradeableStaticItem;
enum class GameResultType;
struct RandomRewardCost;
struct RewardConfig;
struct RewardInfo;
struct RewardReport;
struct SupportPlaceStateInfo;
}

namespace Game
{
struct LevelStartConfig;

// Analytics. It turns the moments that matter (a level played, a reward, a purchase) into named events and hands each
// to every logger. Events wait in a queue until the account is known. It outlives restarts of the scene.
class Metrics : public Engine::Component
{
public:
    DESCRIBED(Metrics);

    using Values = Utility::OrderedMap<std::string, std::string>;
    using Report = std::shared_ptr<GameEngine::RewardReport>;

    class IEventLogger
    {
    public:
        virtual ~IEventLogger() = default;

        virtual void Init(const std::string& userId) = 0;
        virtual void SendEvent(const std::string& eventName, const Values& eventValues) = 0;
        // The publisher's own record of play, which is kept whatever happens to the events.
        virtual void GameStarted(const std::string& levelId) {}
        virtual void GameFinished(bool levelComplete, float score, const std::string& levelId) {}
    };

    enum class RewardType
    {
        Unknown,
        Currency,
        Fragment,
        Ship,
        Weapon,
        Container,
        Time
    };

    enum class ActionContext
    {
        Level,
        Container,
        SupportPlace,
        Fortune,
        DoubleReward,
        SHOP,
        ADS,
        DailyDeals,
        Upgrade
    };

    // How an event names a reward.
    struct RewardMeta
    {
        Metrics::RewardType RewardType = Metrics::RewardType::Unknown;
        std::optional<std::string> MetricId;
        int Quantity = 0;

        // No type, no metric id, nothing.
        static const RewardMeta UNKNOWN;
    };

    // The names of the events and of their parameters.
    using CustomEvents = Game::CustomEvents;
    using CustomParameters = Game::CustomParameters;

    static inline Engine::Ref<Metrics> Instance;

    bool UseInDebug = false;
    bool UseForDeveloper = false;
    // Waking adds the publisher's, the engine's and the attribution logger.
    std::vector<std::shared_ptr<IEventLogger>> _eventLoggers;

    void Init(const std::string& userId);
    // Each start of the game signs in afresh, perhaps as another account: until it is told that one, events wait.
    void ForgetAccount() { _inited = false; }
    void SendEvent(std::string eventName, Values eventValues);

    static RewardMeta GetRewardMeta(const GameEngine::RewardInfo& rewardInfo);
    static RewardMeta GetRewardMeta(const std::shared_ptr<GameEngine::RewardConfig>& rewardConfig);

    // One of the yes-or-no facts that an event sends as a single list of names.
    struct Flag
    {
        const char* Name = "";
        bool Value = false;
    };
    // The names of the flags that are set, in the order given, joined by commas; empty when none is.
    static std::string Flags(Flag flag1, Flag flag2, Flag flag3, Flag flag4);
    // "FREE", or "PAID_" and how many turns of the wheel have been bought.
    static std::string GetFortuneActivationType(const GameEngine::RandomRewardCost& randomRewardCost);
    // Ship or Weapon for those items; Unknown for anything else, or none.
    static RewardType GetUpgradeType(const GameEngine::UpgradeableStaticItem* item);
    struct KeptLines
    {
        Report Source;

        std::size_t Count() const;
        const GameEngine::RewardInfo& At(std::size_t index) const;
        bool Wanted(std::size_t index) const;
    };
    // The lines of a report that the player keeps: an item that was exchanged for fragments is shown, not received.
    // They are read from the report as they are walked; none for no report.
    static Utility::LiveSequence<KeptLines> FilterRewards(const Report& rewardReport);

    // The signed-in player, as the session holds it.
    static const std::shared_ptr<GameEngine::User>& User();
    // Adds a parameter unless it has no value, so that its key is absent from the event.
    static void Add(Values& values, const std::string& key, const std::optional<std::string>& value);

    // One builder per event: the parameters in the order in which the event lists them, each left out when it has no
    // value. The game itself sends its events through the named senders below, which read the values from its records.
    using Text = std::optional<std::string>;
    void watch_ad(Text action_context, Text reward_type, Text af_content_id, Text af_quantity, Text shop_slot_index,
                  Text fortune_activation_type);
    void paid_ad(Text af_revenue, Text af_currency, Text ad_precission_type);
    void af_complete_registration(Text is_guest, Text social_platform);
    void link_social_network(Text social_platform);
    void start_level(Text episode_id, Text level_id, bool haveMainReward, bool haveSpKey, bool haveSpLb,
                     Text total_win_count, Text total_defeat_count, Text total_try_count);
    void complete_level(Text episode_id, Text level_id, bool haveMainReward, bool haveSpKey, bool haveSpLb,
                        bool collectedMainReward, bool collectedSpKey, bool collectedSpLb, Text total_win_count,
                        Text total_defeat_count, Text total_try_count, Text level_complete_result);
    void sp_keys_distribute(Text episode_id, Text sp_id, Text sp_reward_index);
    void lb_get_reward(Text lb_size);
    void purchase_with_crystals(Text crystals_cost, Text reward_type, Text af_content_id, Text af_quantity,
                                Text action_context, Text sp_id, Text sp_reward_index, Text episode_id,
                                Text shop_slot_index, Text fortune_activation_type, Text lb_size);
    void purchase_with_coins(Text coins_cost, Text reward_type, Text af_content_id, Text af_quantity,
                             Text action_context, Text item_display_level, Text item_raw_level, Text shop_slot_index);
    void receive_reward(Text reward_type, Text af_content_id, Text af_quantity, Text action_context,
                        Text level_reward_type, Text sp_id, Text sp_reward_index, Text episode_id, Text level_id,
                        Text shop_slot_index, Text fortune_activation_type, Text lb_size);

    void AfCompleteRegistration(ExternalPlatform externalPlatform);
    void AfCompleteRegistration_Guest();
    void LinkSocialNetwork(ExternalPlatform externalPlatform);

    void StartLevel(const LevelStartConfig& levelStartConfig);
    // Without the server's account of what was collected, the events leave those parameters out.
    void CompleteLevel(const LevelStartConfig& levelStartConfig, GameEngine::GameResultType gameResult,
                       const GameEngine::CompleteLevelData* completeLevelData);
    void SPKeysDistribute(const GameEngine::SupportPlaceStateInfo& supportPlaceStateInfo);
    void LBGetReward(const GameEngine::LootBoxPrototype& lootBoxPrototype);

    void WatchAd_Shop(ActionContext actionContext, const std::shared_ptr<GameEngine::RewardConfig>& rewardConfig,
                      int slotIndex);
    void WatchAd_DoubleReward(const GameEngine::RewardInfo& rewardInfo);
    void WatchAd_Fortune(const GameEngine::RewardInfo& rewardInfo, const GameEngine::RandomRewardCost& cost);
    void PaidAd(std::uint64_t revenueMicros, const std::string& currency, const std::string& precisionType);

    void PurchaseWithCrystals_LootBox_Open(int crystalsCost, const GameEngine::LootBoxPrototype& lootBoxPrototype);
    void PurchaseWithCrystals_SupportPlace_Open(const GameEngine::SupportPlaceStateInfo& supportPlaceStateInfo);
    void PurchaseWithCrystals_Fortune(const GameEngine::RandomRewardCost& cost);
    void PurchaseWithCrystals_Shop(int crystalsCost, ActionContext actionContext,
                                   const GameEngine::ShopItemPrototype& item, int slotIndex);
    void PurchaseWithCoins_Shop(int coinsCost, ActionContext actionContext, const GameEngine::ShopItemPrototype& item,
                                int slotIndex);
    void PurchaseWithCoins_Upgrade(int coinsCost, const GameEngine::UpgradeableStaticItem& item);

    // One event for each line that the player keeps. The report may be null.
    void ReceiveReward_Level(const Report& report, const LevelStartConfig& levelStartConfig,
                             const GameEngine::CompleteLevelData* completeLevelData);
    void ReceiveReward_LootBox(const Report& report, const GameEngine::LootBoxPrototype& lootBoxPrototype);
    void ReceiveReward_SupportPlace(const Report& report,
                                    const GameEngine::SupportPlaceStateInfo& supportPlaceStateInfo);
    void ReceiveReward_Fortune(const Report& report, const GameEngine::RandomRewardCost& cost);
    void ReceiveReward_Shop(const Report& report, ActionContext actionContext, int slotIndex);

private:
    struct Event
    {
        std::string EventName;
        Values EventValues;
    };

    class Parameters;

    void Wake() override;
    void Send(const char* eventName, const Parameters& parameters);
    void ReceiveRewards(const Report& report, const Parameters& source);
    // A logger that fails keeps neither the others nor the caller from going on.
    void TellLoggers(const std::function<void(IEventLogger&)>& tell);

    bool _inited = false;
    std::vector<Event> _events;
};
ENUM_NAMES(Metrics::RewardType, Unknown, Currency, Fragment, Ship, Weapon, Container, Time)
ENUM_NAMES(Metrics::ActionContext, Level, Container, SupportPlace, Fortune, DoubleReward, SHOP, ADS, DailyDeals,
           Upgrade)
}
