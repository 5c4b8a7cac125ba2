#pragma once

#include "model/battle/core/Ids.h"

#include <vector>

namespace GameEngine
{
struct ShieldLevelInfo
{
    DESCRIBED(ShieldLevelInfo);

    int LvlUpCost = 0;
    GameEngine::VisualId VisualId;
    float StrengthMult = 0;
    float RechargeSpeedMult = 0;
    float RechargeDelayMult = 0;
    float HealMult = 0;
};

// A shield's figures at each level: a base value times that level's multiplier. A level that is not listed throws.
struct ShieldLevelData
{
    DESCRIBED(ShieldLevelData);

    std::vector<ShieldLevelInfo> LevelInfos;
    float BaseStrength = 0;
    float BaseRechargeSpeed = 0;
    float BaseRechargeDelay = 0;
    float BaseHealMult = 0;

    float GetStrength(int level) const;
    // Strength a second.
    float GetRechargeSpeed(int level) const;
    // Seconds after the last hit.
    float GetRechargeDelay(int level) const;
    // Strength for each unit of the heal resource.
    float GetHealMult(int level) const;
    VisualId GetVisualId(int level) const;
};

// The shield of one kind of ship.
struct ShieldConfig
{
    DESCRIBED(ShieldConfig);

    ResourceId HealResourceId;
    GameEngine::ShieldFrameId ShieldFrameId;
    ShieldLevelData LevelData;

    int MaxLevel() const { return static_cast<int>(LevelData.LevelInfos.size()) - 1; }
};
}
