#pragma once

#include "data-assets/items/LevelDataWrapper.h"
#include "model/battle/ship/ShieldConfig.h"

namespace Game
{
class ResourceIdWrapper;
class ShieldFrameIdWrapper;
class ShieldVisualIdWrapper;

// A shield, which rises in level with its ship.
class ShieldConfigWrapper : public PlainAsset<GameEngine::ShieldConfig>, public Utility::IValidate
{
public:
    DESCRIBED(ShieldConfigWrapper);

    struct ShieldLevelInfoWrapper
    {
        DESCRIBED(ShieldLevelInfoWrapper);

        Engine::AssetRef<ShieldVisualIdWrapper> VisualId;
        float StrengthMult = 0;
        float HealMult = 0;
        float RechargeSpeedMult = 0;
        float RechargeDelayMult = 0;

        GameEngine::ShieldLevelInfo Unwrap() const;
    };

    struct ShieldLevelDataWrapper : LevelDataWrapper<ShieldLevelInfoWrapper>
    {
        DESCRIBED(ShieldLevelDataWrapper);

        float BaseStrength = 0;
        float BaseRechargeSpeed = 0;
        float BaseRechargeDelay = 0;
        float BaseHealMult = 0;

        GameEngine::ShieldLevelData Unwrap() const;
    };

    Engine::AssetRef<ResourceIdWrapper> HealResourceId;
    ShieldLevelDataWrapper LevelData;

    bool Validate(std::string& sb) override { return LevelData.Validate(sb); }

private:
    void Fill(Config& config) override;
};

// A shield and its place on a ship.
struct ShieldMount
{
    DESCRIBED(ShieldMount);

    Engine::AssetRef<ShieldFrameIdWrapper> Frame;
    Engine::AssetRef<ShieldConfigWrapper> ShieldConfig;

    // Ships that share a shield share its record, which keeps the frame of the last one to ask.
    std::shared_ptr<GameEngine::ShieldConfig> GetConfig() const;
};
}
