#pragma once

#include "model/battle/core/Ids.h"
#include "model/meta/inventory/UpgradeCost.h"

#include <vector>

namespace GameEngine
{
struct PlayerShipLevelInfo
{
    DESCRIBED(PlayerShipLevelInfo);

    // The price of reaching this level.
    GameEngine::UpgradeCost UpgradeCost;
    float StrengthMult = 0;
    float HealMult = 0;
    GameEngine::VisualId VisualId;
};

// A ship's figures at each level: a base value times that level's multiplier. A level that is not listed throws.
struct PlayerShipLevelData
{
    DESCRIBED(PlayerShipLevelData);

    std::vector<PlayerShipLevelInfo> LevelInfos;
    // Added to the level that the player sees.
    int BaseLevel = 0;
    float BaseStrength = 0;
    float BaseHealMult = 0;

    float GetStrength(int level) const;
    // Hull strength for each unit of the heal resource.
    float GetHealMult(int level) const;
    VisualId GetVisualId(int level) const;
    // From this level to the next.
    UpgradeCost GetUpgradeCost(int level) const;
};
}
