#pragma once

#include "model/meta/inventory/LBSlotStateInfo.h"

namespace GameEngine
{
enum class RewardSource
{
    Unknown,
    LevelResult,
    LootBox,
    SupportPlace,
    Random
};
ENUM_NAMES(RewardSource, Unknown, LevelResult, LootBox, SupportPlace, Random)

// Tells the reward screen where a report came from, so that it can show the box that was opened.
struct RewardSourceContext
{
    RewardSource resource = RewardSource::Unknown;
    LBSlotStateInfo boxInfo;
};
}
