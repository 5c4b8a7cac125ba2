#pragma once

#include <memory>

namespace GameEngine
{
struct RewardConfig;

// The loot boxes that granting the reward can come to, with the best of luck.
int MostLootBoxes(const std::shared_ptr<RewardConfig>& reward);
}
