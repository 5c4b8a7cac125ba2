#include "model/battle/enemies/Difficulty.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(DifficultyConfig)
{
    FIELDS(DamageEnabled, StrengthEnabled, LeftPointWeight, LeftPointValue, MiddlePointWeight);
    FIELDS(RightPointWeight, RightPointValue, MinDelta, MaxDelta);
}

DESCRIBE(DifficultyMod)
{
    FIELDS(Value, ActivationType, ActivationCount);
}

DESCRIBE(DifficultyModConfig)
{
    FIELDS(DefeatDifficultyMod, WinDifficultyMod);
}

DESCRIBE(DifficultyActivationSettings)
{
    FIELDS(Enabled, ActivationType, Streak);
}
}
