/*
 * Works out a ship's figures for a level, counted from 0, through the range check of LevelInfoAt.
 */
#include "model/battle/ship/PlayerShipLevelData.h"

#include "model/battle/ship/LevelInfos.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(PlayerShipLevelInfo)
{
    FIELDS(UpgradeCost, StrengthMult, HealMult, VisualId);
}

DESCRIBE(PlayerShipLevelData)
{
    FIELDS(LevelInfos, BaseLevel, BaseStrength, BaseHealMult);
}

float PlayerShipLevelData::GetStrength(int level) const
{
    return BaseStrength * LevelInfoAt(LevelInfos, level).StrengthMult;
}

float PlayerShipLevelData::GetHealMult(int level) const
{
    return BaseHealMult * LevelInfoAt(LevelInfos, level).HealMult;
}

VisualId PlayerShipLevelData::GetVisualId(int level) const
{
    return LevelInfoAt(LevelInfos, level).VisualId;
}

UpgradeCost PlayerShipLevelData::GetUpgradeCost(int level) const
{
    // An entry holds the price of reaching it, so level 2 reads entry 3 and level -1 reads entry
    // 0, the build cost. The last level has no next entry and throws.
    return LevelInfoAt(LevelInfos, level + 1L).UpgradeCost;
}
}
