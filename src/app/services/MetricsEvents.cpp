// The events of Metrics: which parameters each has, in which order, and where their values come from.
#include "app/LevelStartConfig.h"
#include "app/services/Metrics.h"
#include "app/services/MetricsNames.h"
#include "app/session/Login.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "model/battle/core/GameResultType.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/LootBoxPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/UpgradeableStaticItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/SupportPlaceStateInfo.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/shop/ShopItemPrototype.h"
#include "utility/text/Format.h"

namespace Game
{
using GameEngine::Database;
using GameEngine::LootBoxPrototype;
using GameEngine::RandomRewardCost;
using GameEngine::SupportPlaceStateInfo;
using Utility::Require;

namespace
{
// Shared by the lower-case builder and the two AfCompleteRegistration senders, so that both report
// under one name.
constexpr const char* COMPLETE_REGISTRATION = "af_complete_registration";

// What is bought by paying to skip a wait.
const Metrics::RewardMeta TimeSaved{Metrics::RewardType::Time, "Time", 1};

// Exact, which a double would not be.
std::string MicrosAsDecimal(std::uint64_t micros)
{
    constexpr std::uint64_t Million = 1'000'000;
    // Adding a million keeps the leading zeros: 50000 micros gives "1050000", and without its
    // first digit "050000", so the fraction has six digits whatever the amount.
    std::string fraction = std::to_string(Million + micros % Million).substr(1);
    // Trailing zeros go, so "050000" becomes "05". When all six are zeros, find_last_not_of
    // returns npos, and npos + 1 wraps to 0, which erases the whole text.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    // 1234500 gives "1.2345", 50000 gives "0.05", and 2000000 gives "2" without a point.
    return std::to_string(micros / Million) + (fraction.empty() ? "" : "." + fraction);
}

// A dynamic_cast of a null pointer gives null, so a missing item falls through to Unknown without
// a check of its own.
Metrics::RewardType TypeOfPrototype(const GameEngine::Prototype* item)
{
    if (dynamic_cast<const GameEngine::PlayerShipPrototype*>(item))
        return Metrics::RewardType::Ship;
    if (dynamic_cast<const GameEngine::WeaponPrototype*>(item))
        return Metrics::RewardType::Weapon;
    return Metrics::RewardType::Unknown;
}

// The quantity is kept even when there is no item: the event then says Unknown and how many, and
// has no content id.
Metrics::RewardMeta MetaOfItem(const GameEngine::Prototype* item, int quantity)
{
    return {TypeOfPrototype(item), item ? item->MetricId : std::nullopt, quantity};
}

// Which of a level's three prizes: its main reward, a support place's key and a support place's box.
std::string ThreeFlags(bool mainReward, bool spKey, bool spLb)
{
    // Flags takes four; the empty last one has a false Value and adds nothing.
    return Metrics::Flags({CustomParameters::FLAGS_MAIN_REWARD, mainReward}, {CustomParameters::FLAGS_SP_KEY, spKey},
                          {CustomParameters::FLAGS_SP_LB, spLb}, {});
}

// The episode is required, but a level that is not found in it only yields no id, and the event
// goes out without that parameter.
std::optional<std::string> LevelIdOf(const LevelStartConfig& start)
{
    const auto& episode = Require(start.EpisodeConfig, "The level's episode");
    const auto node = episode.TryFind<GameEngine::LevelNodeConfig>(start.LevelGuid().Level);
    return node ? node->MetricId : std::nullopt;
}
}

// The parameters of one event, in the order in which they are added. One without a value is left out.
class Metrics::Parameters
{
public:
    // Qualified, because the member bears the type's own name. Send and ReceiveRewards read it
    // directly.
    Metrics::Values Values;

    // Values become text here, since an event carries only strings. Returning *this lets the
    // senders chain the calls, and the order of the chain is the order in the event.
    template <class T>
    Parameters& Add(const char* key, const T& value)
    {
        Values.Add(key, Utility::Format("{0}", value));
        return *this;
    }

    // Overload resolution prefers this more specialised template for an optional. It unwraps the
    // value and hands it to the one above, or adds nothing, so that callers can pass an optional
    // without testing it first.
    template <class T>
    Parameters& Add(const char* key, const std::optional<T>& value)
    {
        return value ? Add(key, *value) : *this;
    }

    Parameters& Context(ActionContext context) { return Add(CustomParameters::ACTION_CONTEXT, context); }
    Parameters& Crystals(int cost) { return Add(CustomParameters::CRYSTALS_COST, cost); }
    Parameters& Coins(int cost) { return Add(CustomParameters::COINS_COST, cost); }
    Parameters& Slot(int index) { return Add(CustomParameters::SHOP_SLOT_INDEX, index); }
    Parameters& Platform(ExternalPlatform platform) { return Add(CustomParameters::SOCIAL_PLATFORM, platform); }

    // The type and the quantity are added in every case, and only the id can be left out. An empty
    // RewardMeta thus still sends Unknown and 0.
    Parameters& Reward(const RewardMeta& meta)
    {
        return Add(CustomParameters::REWARD_TYPE, meta.RewardType)
            .Add("af_content_id", meta.MetricId)
            .Add("af_quantity", meta.Quantity);
    }

    Parameters& Fortune(const RandomRewardCost& cost)
    {
        return Add(CustomParameters::FORTUNE_ACTIVATION_TYPE, GetFortuneActivationType(cost));
    }

    // A box whose visual id leads to no look adds no size, and the chain goes on.
    Parameters& Box(const LootBoxPrototype& box)
    {
        const auto* look = VisualIdExtensions::Get<LootBoxVisualIdWrapper>(box.VisualId);
        return look ? Add(CustomParameters::LB_SIZE, look->MetricSize) : *this;
    }

    // Both the place's config and its progress are required; unlike a missing episode in
    // EpisodeOf, neither is passed over quietly.
    Parameters& Place(const SupportPlaceStateInfo& place)
    {
        Add(CustomParameters::SP_ID, Require(place.SupportPlaceNodeConfig, "The support place").MetricId);
        return Add(CustomParameters::SP_REWARD_INDEX,
                   Require(place.SupportPlaceProgress, "The support place's progress").RewardIndex);
    }

    // Kept apart from Place because the events order them differently: SPKeysDistribute puts the
    // episode first, while purchases and rewards put it after the place. An episode that the
    // database does not find is left out.
    Parameters& EpisodeOf(const SupportPlaceStateInfo& place)
    {
        const auto& node = Require(place.SupportPlaceNodeConfig, "The support place");
        const auto episode = Database::Get<GameEngine::EpisodeConfig>(node.EpisodeGuid);
        return episode ? Add(CustomParameters::EPISODE_ID, episode->MetricId) : *this;
    }

    Parameters& Level(const LevelStartConfig& start)
    {
        Add(CustomParameters::EPISODE_ID, Require(start.EpisodeConfig, "The level's episode").MetricId);
        return Add(CustomParameters::LEVEL_ID, LevelIdOf(start));
    }

    // ThreeFlags returns a plain string, so the parameter is present even when nothing can be won;
    // its text is then empty.
    Parameters& Chances(const GameEngine::EpisodeConfig::LevelStartInfo& info)
    {
        return Add(CustomParameters::HAVE_FLAGS, ThreeFlags(info.CanGetMainReward, info.CanGetSpKey, info.CanGetSpLb));
    }

    Parameters& Totals(const LevelStartConfig& start)
    {
        // Needs a signed-in user. A level without a record adds none of the three counts, rather
        // than three zeros.
        const auto record = Login::RequireUser().FindLevel(start.LevelGuid());
        if (!record)
            return *this;
        return Add(CustomParameters::TOTAL_WIN_COUNT, record->WinCountTotal)
            .Add(CustomParameters::TOTAL_DEFEAT_COUNT, record->DefeatCountTotal)
            .Add(CustomParameters::TOTAL_TRY_COUNT, record->TryCountTotal);
    }
};

// The named senders and ReceiveRewards come through here, so their events are queued and filtered
// by SendEvent just like those of the lower-case builders.
void Metrics::Send(const char* eventName, const Parameters& parameters)
{
    SendEvent(eventName, parameters.Values);
}

Metrics::RewardMeta Metrics::GetRewardMeta(const GameEngine::RewardInfo& rewardInfo)
{
    // What was gained, not what is now owned: going from 120 to 170 gives 50.
    const int quantity = rewardInfo.NewAmount - rewardInfo.OldAmount;
    switch (rewardInfo.RewardType)
    {
    // Boxes carry no metric id here; the events that concern a box tell its size through
    // Parameters::Box instead.
    case GameEngine::RewardType::Lootbox: return {RewardType::Container, std::nullopt, quantity};
    // An item that the database does not find gives Unknown but keeps its quantity, whereas a
    // currency that is not found gives the empty meta with quantity 0.
    case GameEngine::RewardType::StaticItem:
        return MetaOfItem(Database::Get<GameEngine::Prototype>(rewardInfo.RewardGuid).get(), quantity);
    case GameEngine::RewardType::Currency:
        // Fragments are currencies too, and only this flag tells them apart in the event.
        if (const auto currency = Database::Get<GameEngine::CurrencyPrototype>(rewardInfo.RewardGuid))
            return {currency->IsFragments ? RewardType::Fragment : RewardType::Currency, currency->MetricId, quantity};
        return {};
    default: return {};
    }
}

Metrics::RewardMeta Metrics::GetRewardMeta(const std::shared_ptr<GameEngine::RewardConfig>& rewardConfig)
{
    if (!rewardConfig)
        return {};
    // A config has an amount but no before and after, so it is written as a change from 0: an
    // Amount of 30 gives 30 - 0 = 30. The other overload then picks the type and the id, which
    // keeps one set of rules for both.
    return GetRewardMeta(
        GameEngine::RewardInfo{rewardConfig->Type, rewardConfig->Guid.value_or(""), 0, rewardConfig->Amount});
}

const Metrics::RewardMeta Metrics::RewardMeta::UNKNOWN{};

// This refers to the session's own pointer, so a caller that needs the player beyond a change of
// session must copy the shared_ptr.
const std::shared_ptr<GameEngine::User>& Metrics::User()
{
    return Login::User;
}

void Metrics::Add(Values& values, const std::string& key, const std::optional<std::string>& value)
{
    if (value)
        values.Add(key, *value);
}

namespace
{
// The list holds pointers because the elements of an initializer_list are const and would
// otherwise have to be copied. They point at the builder's parameters and locals, which live until
// the call is over. The order of the list becomes the order in the event.
Metrics::Values Collect(std::initializer_list<std::pair<const char*, const Metrics::Text*>> parameters)
{
    Metrics::Values values;
    for (const auto& [key, value] : parameters)
        Metrics::Add(values, key, *value);
    return values;
}
}

// The lower-case builders down to receive_reward all work this way: they take ready-made text,
// list it in the event's order, and let Collect drop what is not set. A text that is set but empty
// is still sent.
void Metrics::watch_ad(Text action_context, Text reward_type, Text af_content_id, Text af_quantity,
                       Text shop_slot_index, Text fortune_activation_type)
{
    SendEvent(CustomEvents::WATCH_AD, Collect({{CustomParameters::ACTION_CONTEXT, &action_context},
                                               {CustomParameters::REWARD_TYPE, &reward_type},
                                               {"af_content_id", &af_content_id},
                                               {"af_quantity", &af_quantity},
                                               {CustomParameters::SHOP_SLOT_INDEX, &shop_slot_index},
                                               {CustomParameters::FORTUNE_ACTIVATION_TYPE, &fortune_activation_type}}));
}

void Metrics::paid_ad(Text af_revenue, Text af_currency, Text ad_precission_type)
{
    SendEvent(CustomEvents::PAID_AD, Collect({{"af_revenue", &af_revenue},
                                              {"af_currency", &af_currency},
                                              {CustomParameters::AD_PRECISSION_TYPE, &ad_precission_type}}));
}

void Metrics::af_complete_registration(Text is_guest, Text social_platform)
{
    SendEvent(COMPLETE_REGISTRATION, Collect({{CustomParameters::IS_GUEST, &is_guest},
                                              {CustomParameters::SOCIAL_PLATFORM, &social_platform}}));
}

void Metrics::link_social_network(Text social_platform)
{
    SendEvent(CustomEvents::LINK_SOCIAL_NETWORK, Collect({{CustomParameters::SOCIAL_PLATFORM, &social_platform}}));
}

void Metrics::start_level(Text episode_id, Text level_id, bool haveMainReward, bool haveSpKey, bool haveSpLb,
                          Text total_win_count, Text total_defeat_count, Text total_try_count)
{
    // A named local, because Collect takes an address. It is set even when all three are false, so
    // the key stays in the event with an empty text.
    const Text have_flags = ThreeFlags(haveMainReward, haveSpKey, haveSpLb);
    SendEvent(CustomEvents::START_LEVEL, Collect({{CustomParameters::EPISODE_ID, &episode_id},
                                                  {CustomParameters::LEVEL_ID, &level_id},
                                                  {CustomParameters::HAVE_FLAGS, &have_flags},
                                                  {CustomParameters::TOTAL_WIN_COUNT, &total_win_count},
                                                  {CustomParameters::TOTAL_DEFEAT_COUNT, &total_defeat_count},
                                                  {CustomParameters::TOTAL_TRY_COUNT, &total_try_count}}));
}

void Metrics::complete_level(Text episode_id, Text level_id, bool haveMainReward, bool haveSpKey, bool haveSpLb,
                             bool collectedMainReward, bool collectedSpKey, bool collectedSpLb, Text total_win_count,
                             Text total_defeat_count, Text total_try_count, Text level_complete_result)
{
    const Text have_flags = ThreeFlags(haveMainReward, haveSpKey, haveSpLb);
    // Plain bools cannot say "not known", so this builder sends the collected flags in every case,
    // while CompleteLevel leaves them out when it has no data.
    const Text collected_flags = ThreeFlags(collectedMainReward, collectedSpKey, collectedSpLb);
    SendEvent(CustomEvents::COMPLETE_LEVEL,
              Collect({{CustomParameters::EPISODE_ID, &episode_id},
                       {CustomParameters::LEVEL_ID, &level_id},
                       {CustomParameters::HAVE_FLAGS, &have_flags},
                       {CustomParameters::COLLECTED_FLAGS, &collected_flags},
                       {CustomParameters::TOTAL_WIN_COUNT, &total_win_count},
                       {CustomParameters::TOTAL_DEFEAT_COUNT, &total_defeat_count},
                       {CustomParameters::TOTAL_TRY_COUNT, &total_try_count},
                       {CustomParameters::LEVEL_COMPLETE_RESULT, &level_complete_result}}));
}

void Metrics::sp_keys_distribute(Text episode_id, Text sp_id, Text sp_reward_index)
{
    SendEvent(CustomEvents::SP_KEYS_DISTRIBUTE, Collect({{CustomParameters::EPISODE_ID, &episode_id},
                                                         {CustomParameters::SP_ID, &sp_id},
                                                         {CustomParameters::SP_REWARD_INDEX, &sp_reward_index}}));
}

void Metrics::lb_get_reward(Text lb_size)
{
    SendEvent(CustomEvents::LB_GET_REWARD, Collect({{CustomParameters::LB_SIZE, &lb_size}}));
}

// The list covers every kind of purchase with crystals, and a caller leaves unset what does not
// apply, such as the place's id for a shop slot. Here the reward comes before the context;
// watch_ad has them the other way round.
void Metrics::purchase_with_crystals(Text crystals_cost, Text reward_type, Text af_content_id, Text af_quantity,
                                     Text action_context, Text sp_id, Text sp_reward_index, Text episode_id,
                                     Text shop_slot_index, Text fortune_activation_type, Text lb_size)
{
    SendEvent(CustomEvents::PURCHASE_WITH_CRYSTALS,
              Collect({{CustomParameters::CRYSTALS_COST, &crystals_cost},
                       {CustomParameters::REWARD_TYPE, &reward_type},
                       {"af_content_id", &af_content_id},
                       {"af_quantity", &af_quantity},
                       {CustomParameters::ACTION_CONTEXT, &action_context},
                       {CustomParameters::SP_ID, &sp_id},
                       {CustomParameters::SP_REWARD_INDEX, &sp_reward_index},
                       {CustomParameters::EPISODE_ID, &episode_id},
                       {CustomParameters::SHOP_SLOT_INDEX, &shop_slot_index},
                       {CustomParameters::FORTUNE_ACTIVATION_TYPE, &fortune_activation_type},
                       {CustomParameters::LB_SIZE, &lb_size}}));
}

// The two item levels belong to upgrades and the slot index to the shop; among the named senders
// no purchase sets both.
void Metrics::purchase_with_coins(Text coins_cost, Text reward_type, Text af_content_id, Text af_quantity,
                                  Text action_context, Text item_display_level, Text item_raw_level,
                                  Text shop_slot_index)
{
    SendEvent(CustomEvents::PURCHASE_WITH_COINS, Collect({{CustomParameters::COINS_COST, &coins_cost},
                                                          {CustomParameters::REWARD_TYPE, &reward_type},
                                                          {"af_content_id", &af_content_id},
                                                          {"af_quantity", &af_quantity},
                                                          {CustomParameters::ACTION_CONTEXT, &action_context},
                                                          {CustomParameters::ITEM_DISPLAY_LEVEL, &item_display_level},
                                                          {CustomParameters::ITEM_RAW_LEVEL, &item_raw_level},
                                                          {CustomParameters::SHOP_SLOT_INDEX, &shop_slot_index}}));
}

// The reward and the context come first, then whatever tells where the reward came from.
// ReceiveRewards builds its events in the same order.
void Metrics::receive_reward(Text reward_type, Text af_content_id, Text af_quantity, Text action_context,
                             Text level_reward_type, Text sp_id, Text sp_reward_index, Text episode_id, Text level_id,
                             Text shop_slot_index, Text fortune_activation_type, Text lb_size)
{
    SendEvent(CustomEvents::RECEIVE_REWARD,
              Collect({{CustomParameters::REWARD_TYPE, &reward_type},
                       {"af_content_id", &af_content_id},
                       {"af_quantity", &af_quantity},
                       {CustomParameters::ACTION_CONTEXT, &action_context},
                       {CustomParameters::LEVEL_REWARD_TYPE, &level_reward_type},
                       {CustomParameters::SP_ID, &sp_id},
                       {CustomParameters::SP_REWARD_INDEX, &sp_reward_index},
                       {CustomParameters::EPISODE_ID, &episode_id},
                       {CustomParameters::LEVEL_ID, &level_id},
                       {CustomParameters::SHOP_SLOT_INDEX, &shop_slot_index},
                       {CustomParameters::FORTUNE_ACTIVATION_TYPE, &fortune_activation_type},
                       {CustomParameters::LB_SIZE, &lb_size}}));
}

void Metrics::AfCompleteRegistration(ExternalPlatform externalPlatform)
{
    Send(COMPLETE_REGISTRATION, Parameters().Add(CustomParameters::IS_GUEST, "False").Platform(externalPlatform));
}

// No platform is added, so a guest's event lacks that key altogether instead of holding an empty
// one.
void Metrics::AfCompleteRegistration_Guest()
{
    Send(COMPLETE_REGISTRATION, Parameters().Add(CustomParameters::IS_GUEST, "True"));
}

void Metrics::LinkSocialNetwork(ExternalPlatform externalPlatform)
{
    Send(CustomEvents::LINK_SOCIAL_NETWORK, Parameters().Platform(externalPlatform));
}

void Metrics::StartLevel(const LevelStartConfig& start)
{
    Send(CustomEvents::START_LEVEL, Parameters().Level(start).Chances(start.LevelStartInfo).Totals(start));
    // This goes straight to the loggers, past the queue and the debug and developer filters of
    // SendEvent, so a start is recorded even when its event waits or is dropped. A level without
    // an id is still reported, with an empty text.
    TellLoggers([&](IEventLogger& logger) { logger.GameStarted(LevelIdOf(start).value_or("")); });
}

void Metrics::CompleteLevel(const LevelStartConfig& start, GameEngine::GameResultType gameResult,
                            const GameEngine::CompleteLevelData* data)
{
    // No data and nothing collected are different cases: without data the key is absent, while
    // data with three false flags sends it with an empty text.
    const auto collected =
        data ? std::optional(ThreeFlags(data->CollectedMainReward, data->CollectedSPKey, data->CollectedSPLB))
             : std::nullopt;
    Send(CustomEvents::COMPLETE_LEVEL, Parameters()
                                           .Level(start)
                                           .Chances(start.LevelStartInfo)
                                           .Add(CustomParameters::COLLECTED_FLAGS, collected)
                                           .Totals(start)
                                           .Add(CustomParameters::LEVEL_COMPLETE_RESULT, gameResult));
    // Any result other than Win is reported as not complete. The event above carries the exact
    // result.
    const bool won = gameResult == GameEngine::GameResultType::Win;
    // Like GameStarted, this passes by the queue and the filters. The score given is 0 in every
    // case.
    TellLoggers([&](IEventLogger& logger) { logger.GameFinished(won, 0, LevelIdOf(start).value_or("")); });
}

// The episode goes before the place, to match the order in sp_keys_distribute.
void Metrics::SPKeysDistribute(const SupportPlaceStateInfo& supportPlaceStateInfo)
{
    Send(CustomEvents::SP_KEYS_DISTRIBUTE, Parameters().EpisodeOf(supportPlaceStateInfo).Place(supportPlaceStateInfo));
}

// A box without a look still sends the event, only with no parameters.
void Metrics::LBGetReward(const LootBoxPrototype& lootBoxPrototype)
{
    Send(CustomEvents::LB_GET_REWARD, Parameters().Box(lootBoxPrototype));
}

// A null config is allowed: GetRewardMeta turns it into the empty meta, and the event says Unknown
// with quantity 0.
void Metrics::WatchAd_Shop(ActionContext actionContext, const std::shared_ptr<GameEngine::RewardConfig>& rewardConfig,
                           int slotIndex)
{
    Send(CustomEvents::WATCH_AD,
         Parameters().Context(actionContext).Reward(GetRewardMeta(rewardConfig)).Slot(slotIndex));
}

void Metrics::WatchAd_DoubleReward(const GameEngine::RewardInfo& rewardInfo)
{
    Send(CustomEvents::WATCH_AD, Parameters().Context(ActionContext::DoubleReward).Reward(GetRewardMeta(rewardInfo)));
}

// The quantity is the difference between the line's two amounts, so the line must still hold the
// amount from before the reward.
void Metrics::WatchAd_Fortune(const GameEngine::RewardInfo& rewardInfo, const RandomRewardCost& cost)
{
    Send(CustomEvents::WATCH_AD,
         Parameters().Context(ActionContext::Fortune).Reward(GetRewardMeta(rewardInfo)).Fortune(cost));
}

// The revenue is in millionths of the currency's unit: 12500 is sent as "0.0125".
void Metrics::PaidAd(std::uint64_t revenueMicros, const std::string& currency, const std::string& precisionType)
{
    Send(CustomEvents::PAID_AD, Parameters()
                                    .Add("af_revenue", MicrosAsDecimal(revenueMicros))
                                    .Add("af_currency", currency)
                                    .Add(CustomParameters::AD_PRECISSION_TYPE, precisionType));
}

// What the crystals buy is the skipped wait, so the reward is TimeSaved and not the contents; the
// box shows only in its size.
void Metrics::PurchaseWithCrystals_LootBox_Open(int crystalsCost, const LootBoxPrototype& lootBoxPrototype)
{
    Send(CustomEvents::PURCHASE_WITH_CRYSTALS,
         Parameters().Crystals(crystalsCost).Reward(TimeSaved).Context(ActionContext::Container).Box(lootBoxPrototype));
}

// The price is read from the place's state at the time of the call, so that state must still hold
// what was paid.
void Metrics::PurchaseWithCrystals_SupportPlace_Open(const SupportPlaceStateInfo& supportPlaceStateInfo)
{
    Send(CustomEvents::PURCHASE_WITH_CRYSTALS, Parameters()
                                                   .Crystals(supportPlaceStateInfo.CurrentOpenCrystalsCost)
                                                   .Reward(TimeSaved)
                                                   .Context(ActionContext::SupportPlace)
                                                   .Place(supportPlaceStateInfo)
                                                   .EpisodeOf(supportPlaceStateInfo));
}

void Metrics::PurchaseWithCrystals_Fortune(const RandomRewardCost& cost)
{
    // PaidCost is read only for a paid turn. A free one is sent with a cost of 0 and the
    // activation type "FREE".
    const int paid = cost.IsPaid ? cost.PaidCost.Amount : 0;
    Send(CustomEvents::PURCHASE_WITH_CRYSTALS,
         Parameters().Crystals(paid).Reward(TimeSaved).Context(ActionContext::Fortune).Fortune(cost));
}

void Metrics::PurchaseWithCrystals_Shop(int crystalsCost, ActionContext actionContext,
                                        const GameEngine::ShopItemPrototype& item, int slotIndex)
{
    // The reward comes from the item's config, so the quantity is the configured amount and not a
    // change in what the player owns.
    const RewardMeta bought = GetRewardMeta(item.RewardConfig);
    Send(CustomEvents::PURCHASE_WITH_CRYSTALS,
         Parameters().Crystals(crystalsCost).Reward(bought).Context(actionContext).Slot(slotIndex));
}

void Metrics::PurchaseWithCoins_Shop(int coinsCost, ActionContext actionContext,
                                     const GameEngine::ShopItemPrototype& item, int slotIndex)
{
    const RewardMeta bought = GetRewardMeta(item.RewardConfig);
    Send(CustomEvents::PURCHASE_WITH_COINS,
         Parameters().Coins(coinsCost).Reward(bought).Context(actionContext).Slot(slotIndex));
}

// The type follows the class of the owned item, while the id comes from its prototype and is left
// out when there is none. Both levels are read as they stand at the call, so calling before or
// after the upgrade changes what is reported. The quantity is 1, for one upgrade.
void Metrics::PurchaseWithCoins_Upgrade(int coinsCost, const GameEngine::UpgradeableStaticItem& item)
{
    Send(CustomEvents::PURCHASE_WITH_COINS,
         Parameters()
             .Coins(coinsCost)
             .Reward({GetUpgradeType(&item), item.Prototype() ? item.Prototype()->MetricId : std::nullopt, 1})
             .Context(ActionContext::Upgrade)
             .Add(CustomParameters::ITEM_DISPLAY_LEVEL, item.DisplayLevel())
             .Add(CustomParameters::ITEM_RAW_LEVEL, item.Level));
}

std::string Metrics::Flags(Flag flag1, Flag flag2, Flag flag3, Flag flag4)
{
    std::string names;
    // The comma goes before each name except the first: with A set, B not set and C set, the
    // result is "A,C".
    for (const Flag& flag : {flag1, flag2, flag3, flag4})
        if (flag.Value)
            names += (names.empty() ? "" : ",") + std::string(flag.Name);
    return names;
}

// A paid turn with a PaidBuyCount of 3 gives "PAID_3". The count is taken as it stands, so it
// matters whether the caller has already counted the present turn.
std::string Metrics::GetFortuneActivationType(const RandomRewardCost& randomRewardCost)
{
    return randomRewardCost.IsPaid ? Utility::Format("PAID_{0}", randomRewardCost.PaidBuyCount) : "FREE";
}

// A null item fails both casts and ends as Unknown, so it needs no separate test.
Metrics::RewardType Metrics::GetUpgradeType(const GameEngine::UpgradeableStaticItem* item)
{
    if (dynamic_cast<const GameEngine::ShipItem*>(item))
        return RewardType::Ship;
    if (dynamic_cast<const GameEngine::WeaponItem*>(item))
        return RewardType::Weapon;
    return RewardType::Unknown;
}

// A null report counts as empty, which keeps a walk from ever reaching At, where Source is used
// without a check.
std::size_t Metrics::KeptLines::Count() const
{
    return Source ? Source->Rewards.size() : 0;
}

// The index must be below Count. The result refers into the report itself, so it stays valid only
// while the report lives and its Rewards are not resized.
const GameEngine::RewardInfo& Metrics::KeptLines::At(std::size_t index) const
{
    return Source->Rewards[index];
}

// When a report lists an item marked BeforeExchange and then the fragments given for it, only the
// fragments pass, so one reward does not make two events.
bool Metrics::KeptLines::Wanted(std::size_t index) const
{
    return At(index).ExchangeType != GameEngine::ExchangeType::BeforeExchange;
}

// KeptLines holds a shared_ptr of its own, so the report cannot vanish in the middle of a walk
// even if the caller lets go of it.
Utility::LiveSequence<Metrics::KeptLines> Metrics::FilterRewards(const Report& rewardReport)
{
    return Utility::LiveSequence<KeptLines>({rewardReport});
}

void Metrics::ReceiveRewards(const Report& report, const Parameters& source)
{
    for (const GameEngine::RewardInfo& line : FilterRewards(report))
    {
        // Each line starts from fresh parameters, so nothing carries over from the line before.
        // The reward goes in first to keep the order of receive_reward, and the shared source
        // follows. A report with no kept lines sends nothing.
        Parameters parameters = Parameters().Reward(GetRewardMeta(line));
        // These values were turned into text when the source was built, so they go straight into
        // the map.
        for (const auto& [key, value] : source.Values)
            parameters.Values.Add(key, value);
        Send(CustomEvents::RECEIVE_REWARD, parameters);
    }
}

void Metrics::ReceiveReward_Level(const Report& report, const LevelStartConfig& start,
                                  const GameEngine::CompleteLevelData* data)
{
    // Without the server's data the kind of level reward is unknown, and its key is left out. The
    // rewards themselves are still reported, since they come from the report.
    const auto rewardType = data ? std::optional(data->LevelRewardType) : std::nullopt;
    ReceiveRewards(
        report,
        Parameters().Context(ActionContext::Level).Add(CustomParameters::LEVEL_REWARD_TYPE, rewardType).Level(start));
}

void Metrics::ReceiveReward_LootBox(const Report& report, const LootBoxPrototype& lootBoxPrototype)
{
    ReceiveRewards(report, Parameters().Context(ActionContext::Container).Box(lootBoxPrototype));
}

// The place is required even when the report is null or empty, because the source parameters are
// built before any line is looked at.
void Metrics::ReceiveReward_SupportPlace(const Report& report, const SupportPlaceStateInfo& supportPlaceStateInfo)
{
    ReceiveRewards(
        report,
        Parameters().Context(ActionContext::Container).Place(supportPlaceStateInfo).EpisodeOf(supportPlaceStateInfo));
}

// The activation type is made by the same function as in the ad and purchase events, so a turn can
// be matched across them by the same text.
void Metrics::ReceiveReward_Fortune(const Report& report, const RandomRewardCost& cost)
{
    ReceiveRewards(report, Parameters().Context(ActionContext::Container).Fortune(cost));
}

// Every kept line gets the same context and slot, so a slot that gives three rewards sends three
// events with one slot index.
void Metrics::ReceiveReward_Shop(const Report& report, ActionContext actionContext, int slotIndex)
{
    ReceiveRewards(report, Parameters().Context(actionContext).Slot(slotIndex));
}
}
