/*
 * Copies the difficulty settings from their assets into the model's records and hashes them for
 * the preview. DifficultyConfigWrapper keeps its own values, which Fill copies over.
 * DifficultyModConfigWrapper edits its record directly, so it has nothing to copy.
 */
#include "data-assets/enemies/DifficultyWrappers.h"

#include "data-assets/base/AssetFields.h"
#include "data-assets/enemies/DataHash.h"

namespace Game
{
DESCRIBE(DifficultyConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(DamageEnabled, StrengthEnabled, LeftPoihtWeight, LeftPointValue, MiddlePointWeight, RightPointWeight,
           RightPointValue, MinDelta, MaxDelta);
}

int DifficultyConfigWrapper::GetDataHashCode() const
{
    // The hash depends on the order as well as the values. A field left out here could be edited
    // without the preview's hash changing.
    return DataHash(DamageEnabled, StrengthEnabled, LeftPoihtWeight, LeftPointValue, MiddlePointWeight,
                    RightPointWeight, RightPointValue, MinDelta, MaxDelta);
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
    SHARED_FIELD(DefeatDiffcultyMod);
    SHARED_FIELD(WinDifficultyMod);
}

int DifficultyModConfigWrapper::GetDataHashCode() const
{
    // The mods are records of the model, so their schema hashes them field by field, and the two
    // results are then mixed, defeat first.
    const Utility::RecordType& mod = GameEngine::DifficultyMod::Schema();
    return DataHash(mod.Hash(&DefeatDiffcultyMod), mod.Hash(&WinDifficultyMod));
}
}
