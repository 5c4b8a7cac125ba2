#pragma once

#include "model/battle/core/Ids.h"
#include "model/meta/database/Prototype.h"

#include <memory>

namespace GameEngine
{
struct RewardConfig;

// A kind of loot box: how it looks and how long it takes to open. What is inside is chosen when it is granted.
class LootBoxPrototype : public Prototype
{
public:
    DESCRIBED(LootBoxPrototype);

    GameEngine::VisualId VisualId;
    // In seconds.
    float TimeToOpen = 0;
    // The price of skipping the whole wait.
    int OpenCostCrystals = 0;

    GameEngine::VisualId GetDefaultVisualId() const { return VisualId; }
};

// The content of a loot box.
class LootBoxRewardPrototype : public Prototype
{
public:
    DESCRIBED(LootBoxRewardPrototype);

    std::shared_ptr<GameEngine::RewardConfig> RewardConfig;
    // Shown on the closed box. They grant nothing.
    int DisplayRewardCoins = 0;
    int DisplayRewardFragments = 0;
};
}
