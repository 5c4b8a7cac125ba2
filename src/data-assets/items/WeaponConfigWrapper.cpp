/*
 * Turns a weapon's content into the prototype record that the model uses. Fill copies the weapon's
 * own values and unwraps the level table, which in turn unwraps its entries one by one.
 */
#include "data-assets/items/WeaponConfigWrapper.h"

#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/items/CurrencyWrappers.h"
#include "data-assets/items/DamageConfigWrapper.h"
#include "data-assets/items/WeaponAbilityConfigWrapper.h"
#include "data-assets/scripting/LabelWrapper.h"
#include "data-assets/visuals/ShipVisualIds.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(WeaponConfigWrapper::WeaponLevelInfoWrapper)
{
    FIELDS(UpgradeCost, DamageMult, VisualId, Ability);
}

GameEngine::WeaponLevelInfo WeaponConfigWrapper::WeaponLevelInfoWrapper::Unwrap() const
{
    // The values go in by position, so their order must stay that of WeaponLevelInfo.
    return {UpgradeCost, DamageMult, GetIdSafe(VisualId), Utility::UnwrapSafe(Ability)};
}

DESCRIBE(WeaponConfigWrapper::WeaponLevelDataWrapper)
{
    FIELDS(BaseLevel, BaseDamage, LevelInfos);
}

GameEngine::WeaponLevelData WeaponConfigWrapper::WeaponLevelDataWrapper::Unwrap() const
{
    GameEngine::WeaponLevelData data;
    data.BaseLevel = BaseLevel;
    // Must be set: the whole table has one damage record, and each level brings just its
    // DamageMult.
    data.BaseDamage = BaseDamage->GetConfig();
    Utility::Unwrap(LevelInfos, data.LevelInfos);
    return data;
}

DESCRIBE(WeaponConfigWrapper)
{
    BASE(UpgradeablePrototypeWrapper);
    FIELDS(FragmentsPrototype, IsEmbeded, Mask, ResourceId, IsTower, LevelData);
}

void WeaponConfigWrapper::Fill(Config& config)
{
    SetPrototypeData(config);
    config.FragmentsGuid = FragmentsGuidOf(FragmentsPrototype);
    config.IsEmbeded = IsEmbeded;
    // A weapon may have no mask. It then gets a default-built label, so the field is written in
    // either case.
    config.Mask = Mask ? Mask->Mask() : GameEngine::LongLabel();
    config.ResourceId = ResourceId->GetId();
    config.IsTower = IsTower;
    config.LevelData = LevelData.Unwrap();
}
}
