#pragma once

#include "data-assets/base/RecordAsset.h"
#include "model/battle/enemies/Difficulty.h"

// The assets of dynamic difficulty, which model/battle/enemies/Difficulty.h explains. All values are percentages.
namespace Game
{
class DifficultyConfigWrapper : public PlainAsset<GameEngine::DifficultyConfig>
{
public:
    DESCRIBED(DifficultyConfigWrapper);

    bool DamageEnabled = false;
    bool StrengthEnabled = false;
    float LeftPoihtWeight = 0;
    float LeftPointValue = 0;
    float MiddlePointWeight = 0;
    float RightPointWeight = 0;
    float RightPointValue = 0;
    float MinDelta = 0;
    float MaxDelta = 0;

    int GetDataHashCode() const;

private:
    void Fill(Config& config) override;
};

class DifficultyModConfigWrapper : public PlainAsset<GameEngine::DifficultyModConfig>
{
public:
    DESCRIBED(DifficultyModConfigWrapper);

    // The record refers to these two, rather than to copies.
    GameEngine::DifficultyMod& DefeatDiffcultyMod = HeldRecord().DefeatDifficultyMod;
    GameEngine::DifficultyMod& WinDifficultyMod = HeldRecord().WinDifficultyMod;

    int GetDataHashCode() const;

private:
    void Fill(Config& config) override {}
};
}
