#include "data-assets/enemies/DifficultyWrappers.h"

#include "utility/json/Fields.h"

namespace Game
{
DESCRIBE(DifficultyConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(DamageEnabled, StrengthEnabled, LeftPoihtWeight, LeftPointValue, MiddlePointWeight, RightPointWeight,
           RightPointValue, MinDelta, MaxDelta);
}

void DifficultyConfigWrapper::Fill(Config& config)
{
    config.DamageEnabled = DamageEnabled;
    config.StrengthEnabled = StrengthEnabled;
    config.LeftPointWeight = LeftPoihtWeight;
    config.LeftPointValue = LeftPointValue;
    config.MiddlePointWeight = MiddlePointWeight;
    config.RightPointWeight = RightPointWeight;
    config.RightPointValue = RightPointValue;
    config.MinDelta = MinDelta;
    config.MaxDelta = MaxDelta;
}

DESCRIBE(DifficultyModConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(DefeatDiffcultyMod, WinDifficultyMod);
}
}
