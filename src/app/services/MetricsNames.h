/*
 * Supplies the fixed strings for analytics calls: one struct names what happened, the other holds
 * the keys for the details sent along, plus a few ready-made values. There is no state and no code
 * here. The members are static constexpr, so any file can include them without a definition
 * elsewhere.
 */
#pragma once

// The words that analytics events are made of. Reports are built on them, so none may change.
namespace Game
{
// These are plain pointers to literals: == on two of them compares addresses, not text, so use a
// string comparison to recognise an event.
struct CustomEvents
{
    static constexpr const char* WATCH_AD = "watch_ad";
    static constexpr const char* PAID_AD = "paid_ad";
    static constexpr const char* LINK_SOCIAL_NETWORK = "link_social_network";
    static constexpr const char* START_LEVEL = "start_level";
    static constexpr const char* COMPLETE_LEVEL = "complete_level";
    static constexpr const char* SP_KEYS_DISTRIBUTE = "sp_keys_distribute";
    static constexpr const char* LB_GET_REWARD = "lb_get_reward";
    // Spending is split by currency into two events, so a total over both has to add them up. The
    // costs are split the same way, into CRYSTALS_COST and COINS_COST.
    static constexpr const char* PURCHASE_WITH_CRYSTALS = "purchase_with_crystals";
    static constexpr const char* PURCHASE_WITH_COINS = "purchase_with_coins";
    static constexpr const char* RECEIVE_REWARD = "receive_reward";
};

struct CustomParameters
{
    static constexpr const char* ACTION_CONTEXT = "action_context";
    static constexpr const char* REWARD_TYPE = "reward_type";
    static constexpr const char* SHOP_SLOT_INDEX = "shop_slot_index";
    static constexpr const char* FORTUNE_ACTIVATION_TYPE = "fortune_activation_type";
    static constexpr const char* SOCIAL_PLATFORM = "social_platform";
    static constexpr const char* IS_GUEST = "is_guest";
    static constexpr const char* EPISODE_ID = "episode_id";
    static constexpr const char* LEVEL_ID = "level_id";
    static constexpr const char* HAVE_FLAGS = "have_flags";
    static constexpr const char* COLLECTED_FLAGS = "collected_flags";
    static constexpr const char* TOTAL_WIN_COUNT = "total_win_count";
    static constexpr const char* TOTAL_DEFEAT_COUNT = "total_defeat_count";
    static constexpr const char* TOTAL_TRY_COUNT = "total_try_count";
    static constexpr const char* LEVEL_COMPLETE_RESULT = "level_complete_result";
    static constexpr const char* LEVEL_REWARD_TYPE = "level_reward_type";
    static constexpr const char* SP_ID = "sp_id";
    static constexpr const char* SP_REWARD_INDEX = "sp_reward_index";
    static constexpr const char* LB_SIZE = "lb_size";
    static constexpr const char* CRYSTALS_COST = "crystals_cost";
    static constexpr const char* COINS_COST = "coins_cost";
    static constexpr const char* ITEM_DISPLAY_LEVEL = "item_display_level";
    static constexpr const char* ITEM_RAW_LEVEL = "item_raw_level";
    static constexpr const char* AD_PRECISSION_TYPE = "ad_precission_type";

    // Not keys: they make up the values of HAVE_FLAGS and COLLECTED_FLAGS.
    static constexpr const char* FLAGS_MAIN_REWARD = "MR";
    // This value and the next contain an underscore themselves, so a list of flags joined with
    // underscores could not be split back into its parts.
    static constexpr const char* FLAGS_SP_KEY = "SP_KEY";
    static constexpr const char* FLAGS_SP_LB = "SP_LB";
};
}
