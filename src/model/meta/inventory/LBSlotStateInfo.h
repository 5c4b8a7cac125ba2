#pragma once

#include "model/meta/database/DBConfig.h"
#include "utility/Enum.h"
#include "utility/time/TimeSpan.h"

namespace GameEngine
{
class LootBoxItem;

enum class LBSlotState
{
    Empty,
    NeedToBuy,
    Closed,
    Opening,
    Open
};
ENUM_NAMES(LBSlotState, Empty, NeedToBuy, Closed, Opening, Open)

// A loot-box slot as it stands at one moment. It is computed, never stored.
struct LBSlotStateInfo
{
    LBSlotState State = LBSlotState::Empty;
    std::shared_ptr<GameEngine::LootBoxItem> LootBoxItem;
    Utility::TimeSpan TimeToOpen;
    Utility::TimeSpan RemainingTime;
    LBSlotBuyCost SlotBuyCost;

    static LBSlotStateInfo Empty() { return {}; }
    static LBSlotStateInfo NeedToBuy(LBSlotBuyCost buyCost);
    static LBSlotStateInfo WithItem(std::shared_ptr<GameEngine::LootBoxItem> item, LBSlotState state,
                                    Utility::TimeSpan timeToOpen, Utility::TimeSpan remainingTime);

    // Brings a slot that holds a box up to the current time.
    void Update();
};
}
