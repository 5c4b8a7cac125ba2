#pragma once

// The words that analytics events are made of. Reports are built on them, so none may change.
namespace Game::CustomEvents
{
constexpr const char* WATCH_AD = "watch_ad";
constexpr const char* PAID_AD = "paid_ad";
constexpr const char* LINK_SOCIAL_NETWORK = "link_social_network";
constexpr const char* START_LEVEL = "start_level";
constexpr const char* COMPLETE_LEVEL = "complete_level";
constexpr const char* SP_KEYS_DISTRIBUTE = "sp_keys_distribute";
constexpr const char* LB_GET_REWARD = "lb_get_reward";
constexpr const char* PURCHASE_WITH_CRYSTALS = "purchase_with_crystals";
constexpr const char* PURCHASE_WITH_COINS = "purchase_with_coins";
constexpr const char* RECEIVE_REWARD = "receive_reward";
}

namespace Game::CustomParameters
{
constexpr const char* ACTION_CONTEXT = "action_context";
constexpr const char* REWARD_TYPE = "reward_type";
constexpr const char* SHOP_SLOT_INDEX = "shop_slot_index";
constexpr const char* FORTUNE_ACTIVATION_TYPE = "fortune_activation_type";
constexpr const char* SOCIAL_PLATFORM = "social_platform";
constexpr const char* IS_GUEST = "is_guest";
constexpr const char* EPISODE_ID = "episode_id";
constexpr const char* LEVEL_ID = "level_id";
constexpr const char* HAVE_FLAGS = "have_flags";
constexpr const char* COLLECTED_FLAGS = "collected_flags";
constexpr const char* TOTAL_WIN_COUNT = "total_win_count";
constexpr const char* TOTAL_DEFEAT_COUNT = "total_defeat_count";
constexpr const char* TOTAL_TRY_COUNT = "total_try_count";
constexpr const char* LEVEL_COMPLETE_RESULT = "level_complete_result";
constexpr const char* LEVEL_REWARD_TYPE = "level_reward_type";
constexpr const char* SP_ID = "sp_id";
constexpr const char* SP_REWARD_INDEX = "sp_reward_index";
constexpr const char* LB_SIZE = "lb_size";
constexpr const char* CRYSTALS_COST = "crystals_cost";
constexpr const char* COINS_COST = "coins_cost";
constexpr const char* ITEM_DISPLAY_LEVEL = "item_display_level";
constexpr const char* ITEM_RAW_LEVEL = "item_raw_level";
constexpr const char* AD_PRECISSION_TYPE = "ad_precission_type";

// Not keys: they make up the values of HAVE_FLAGS and COLLECTED_FLAGS.
constexpr const char* FLAGS_MAIN_REWARD = "MR";
constexpr const char* FLAGS_SP_KEY = "SP_KEY";
constexpr const char* FLAGS_SP_LB = "SP_LB";
}
