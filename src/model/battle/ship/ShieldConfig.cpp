/*
 * Describes the shield's configuration fields for JSON and works out its figures by level. Each
 * numeric getter looks up the level's entry through LevelInfoAt and scales a base value by that
 * entry's multiplier, so one change to a base value moves all levels together.
 */
#include "model/battle/ship/ShieldConfig.h"

#include "model/battle/ship/LevelInfos.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(ShieldLevelInfo)
{
    FIELDS(LvlUpCost, VisualId, StrengthMult, RechargeSpeedMult, RechargeDelayMult, HealMult);
}

DESCRIBE(ShieldLevelData)
{
    FIELDS(LevelInfos, BaseStrength, BaseRechargeSpeed, BaseRechargeDelay, BaseHealMult);
}

DESCRIBE(ShieldConfig)
{
    FIELDS(HealResourceId, ShieldFrameId, LevelData);
}

float ShieldLevelData::GetStrength(int level) const
{
    // A BaseStrength of 200 and a StrengthMult of 1.5 give 300.
    return BaseStrength * LevelInfoAt(LevelInfos, level).StrengthMult;
}

float ShieldLevelData::GetRechargeSpeed(int level) const
{
    return BaseRechargeSpeed * LevelInfoAt(LevelInfos, level).RechargeSpeedMult;
}

float ShieldLevelData::GetRechargeDelay(int level) const
{
    // Here a smaller multiplier is the better one: 0.5 halves the wait before recharging.
    return BaseRechargeDelay * LevelInfoAt(LevelInfos, level).RechargeDelayMult;
}

float ShieldLevelData::GetHealMult(int level) const
{
    return BaseHealMult * LevelInfoAt(LevelInfos, level).HealMult;
}

VisualId ShieldLevelData::GetVisualId(int level) const
{
    return LevelInfoAt(LevelInfos, level).VisualId;
}
}
