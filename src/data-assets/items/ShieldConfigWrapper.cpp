/*
 * Builds the model's shield record in two stages. ShieldConfigWrapper fills in what belongs to the
 * shield itself, and ShieldMount then adds the frame, which depends on the ship.
 */
#include "data-assets/items/ShieldConfigWrapper.h"

#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/visuals/HardpointIds.h"
#include "data-assets/visuals/ShipVisualIds.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(ShieldConfigWrapper::ShieldLevelInfoWrapper)
{
    FIELDS(VisualId, StrengthMult, HealMult, RechargeSpeedMult, RechargeDelayMult);
}

GameEngine::ShieldLevelInfo ShieldConfigWrapper::ShieldLevelInfoWrapper::Unwrap() const
{
    // Designated initializers must follow the order in which the model's struct declares its
    // members. That is why HealMult comes last here, though the field list above has it third.
    return {.VisualId = GetIdSafe(VisualId),
            .StrengthMult = StrengthMult,
            .RechargeSpeedMult = RechargeSpeedMult,
            .RechargeDelayMult = RechargeDelayMult,
            .HealMult = HealMult};
}

DESCRIBE(ShieldConfigWrapper::ShieldLevelDataWrapper)
{
    FIELDS(BaseStrength, BaseRechargeSpeed, BaseRechargeDelay, BaseHealMult, LevelInfos);
}

GameEngine::ShieldLevelData ShieldConfigWrapper::ShieldLevelDataWrapper::Unwrap() const
{
    GameEngine::ShieldLevelData data;
    Utility::Unwrap(LevelInfos, data.LevelInfos);
    data.BaseStrength = BaseStrength;
    data.BaseRechargeSpeed = BaseRechargeSpeed;
    data.BaseRechargeDelay = BaseRechargeDelay;
    data.BaseHealMult = BaseHealMult;
    return data;
}

DESCRIBE(ShieldConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(HealResourceId, LevelData);
}

void ShieldConfigWrapper::Fill(Config& config)
{
    // Must be set, since it is read without a check.
    config.HealResourceId = HealResourceId->GetId();
    config.LevelData = LevelData.Unwrap();
}

DESCRIBE(ShieldMount)
{
    FIELDS(Frame, ShieldConfig);
}

std::shared_ptr<GameEngine::ShieldConfig> ShieldMount::GetConfig() const
{
    auto config = ShieldConfig->GetConfig();
    // Fill does not set the frame id, so it has to be written after GetConfig. Both references of
    // the mount must be set.
    config->ShieldFrameId = Frame->GetId();
    return config;
}
}
