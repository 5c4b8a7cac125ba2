#pragma once

#include "utility/Enum.h"
#include "utility/json/Described.h"

#include <string>

namespace GameEngine
{
enum class RewardType
{
    Currency,
    StaticItem,
    Multiple,
    Random,
    Empty,
    Lootbox
};
ENUM_NAMES(RewardType, Currency, StaticItem, Multiple, Random, Empty, Lootbox)

// An item that is received a second time gives two lines: the item, shown but not kept, and the fragments it became.
enum class ExchangeType
{
    None,
    BeforeExchange,
    AfterExchange
};
ENUM_NAMES(ExchangeType, None, BeforeExchange, AfterExchange)

enum class DoubleState
{
    NotAvailable = 0,
    CanDouble = 10,
    Doubled = 20
};
ENUM_NAMES(DoubleState, NotAvailable, CanDouble, Doubled)

// One line of a reward report: a currency, an item or a loot box, and how much of it there was before and after.
struct RewardInfo
{
    DESCRIBED(RewardInfo);

    GameEngine::RewardType RewardType = GameEngine::RewardType::Currency;
    std::string RewardGuid;
    int OldAmount = 0;
    int NewAmount = 0;
    GameEngine::ExchangeType ExchangeType = GameEngine::ExchangeType::None;
    int DisplayRewardCoins = 0;
    int DisplayRewardFragments = 0;
    GameEngine::DoubleState DoubleState = GameEngine::DoubleState::NotAvailable;

    // One plain line from this line's old amount to the new amount of a later line of the same reward.
    RewardInfo Stack(const RewardInfo& other) const;

    bool operator==(const RewardInfo&) const = default;
};
}
