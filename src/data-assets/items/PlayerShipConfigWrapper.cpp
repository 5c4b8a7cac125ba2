/*
 * Turns a ship's content into the prototype record that the model uses. Fill copies the plain
 * values itself and leaves the nested parts to their own Unwrap methods, which replace asset
 * references by ids or records. Validate looks at the level lists of the ship and of its shield
 * together, since the two must be equally long.
 */
#include "data-assets/items/PlayerShipConfigWrapper.h"

#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/items/CurrencyWrappers.h"
#include "data-assets/items/WeaponConfigWrapper.h"
#include "data-assets/visuals/HardpointIds.h"
#include "data-assets/visuals/ShipVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "utility/text/Format.h"

namespace Game
{
DESCRIBE(PlayerShipConfigWrapper::WeaponMountWrapper)
{
    FIELDS(WeaponSlotId, EmbededWeapon, UnlockAtLevel);
}

GameEngine::WeaponMount PlayerShipConfigWrapper::WeaponMountWrapper::Unwrap() const
{
    // The values go in by position, so their order must stay that of WeaponMount.
    return {GetIdSafe(WeaponSlotId), Utility::UnwrapSafe(EmbededWeapon), UnlockAtLevel};
}

DESCRIBE(PlayerShipConfigWrapper::PlayerShipLevelInfoWrapper)
{
    FIELDS(UpgradeCost, StrengthMult, HealMult, VisualId);
}

GameEngine::PlayerShipLevelInfo PlayerShipConfigWrapper::PlayerShipLevelInfoWrapper::Unwrap() const
{
    return {UpgradeCost, StrengthMult, HealMult, GetIdSafe(VisualId)};
}

DESCRIBE(PlayerShipConfigWrapper::PlayerShipLevelDataWrapper)
{
    FIELDS(BaseLevel, BaseStrength, BaseHealMult, LevelInfos);
}

GameEngine::PlayerShipLevelData PlayerShipConfigWrapper::PlayerShipLevelDataWrapper::Unwrap() const
{
    GameEngine::PlayerShipLevelData data;
    Utility::Unwrap(LevelInfos, data.LevelInfos);
    data.BaseLevel = BaseLevel;
    data.BaseStrength = BaseStrength;
    data.BaseHealMult = BaseHealMult;
    return data;
}

DESCRIBE(PlayerShipConfigWrapper)
{
    BASE(UpgradeablePrototypeWrapper);
    FIELDS(FragmentsPrototype, IsEmbeded, HealResourceId, ShieldMount, WeaponMounts, LevelData);
}

void PlayerShipConfigWrapper::Fill(Config& config)
{
    SetPrototypeData(config);
    config.FragmentsGuid = FragmentsGuidOf(FragmentsPrototype);
    config.IsEmbeded = IsEmbeded;
    // Must be set: it is read directly, unlike the references that go through GetIdSafe.
    config.HealResourceId = HealResourceId->GetId();
    Utility::Unwrap(WeaponMounts, config.WeaponMounts);
    config.ShieldConfig = ShieldMount.GetConfig();
    config.LevelData = LevelData.Unwrap();
}

bool PlayerShipConfigWrapper::Validate(std::string& sb)
{
    // True means that a problem was found. With no ship levels the check ends here, as comparing
    // the counts would add nothing.
    if (LevelData.Validate(sb))
        return true;
    const std::size_t own = LevelData.LevelInfos.size();
    const std::size_t shields = ShieldMount.ShieldConfig->LevelData.LevelInfos.size();
    // Five ship levels and four shield levels are reported as "(5) != (4)"; equal counts give
    // false and leave sb alone.
    return own != shields &&
           Report(sb,
                  Utility::Format("Levels count not match: ship levels ({0}) != ({1}) shield levels", own, shields));
}
}
