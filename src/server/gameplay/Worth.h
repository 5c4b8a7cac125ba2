#pragma once

#include <memory>

namespace GameEngine
{
class Inventory;
struct RewardConfig;
}

namespace Server
{
// Whether granting the reward now could not give the player anything, whatever the luck. What is sold is judged before
// the price is taken.
bool IsSureToGrantNothing(const std::shared_ptr<GameEngine::RewardConfig>& reward,
                          const GameEngine::Inventory& inventory);
}
