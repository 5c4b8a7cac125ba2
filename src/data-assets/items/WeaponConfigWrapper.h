/*
 * Holds a weapon as content describes it, with a nested wrapper for one level and another for the
 * level table. Fill passes the table to its Unwrap, while Validate rejects a weapon without
 * levels.
 */
#pragma once

#include "data-assets/database/DatabaseObjectWrapper.h"
#include "data-assets/items/LevelDataWrapper.h"
#include "model/battle/ship/WeaponPrototype.h"

namespace Game
{
// Forward declarations are enough for the references below; the source file includes the full
// types.
class DamageConfigWrapper;
class FragmentCurrencyPrototypeWrapper;
class LabelMaskWrapper;
class ResourceIdWrapper;
class WeaponAbilityConfigWrapper;
class WeaponVisualIdWrapper;

// A weapon, mountable or part of a ship.
class WeaponConfigWrapper : public PlainDatabaseAsset<GameEngine::WeaponPrototype, UpgradeablePrototypeWrapper>,
                            public Utility::IValidate
{
public:
    DESCRIBED(WeaponConfigWrapper);

    struct WeaponLevelInfoWrapper
    {
        DESCRIBED(WeaponLevelInfoWrapper);

        GameEngine::UpgradeCost UpgradeCost;
        float DamageMult = 0;
        Engine::AssetRef<WeaponVisualIdWrapper> VisualId;
        // Belongs to the single level, so an ability that should last over several levels must be
        // named in each of their entries.
        Engine::AssetRef<WeaponAbilityConfigWrapper> Ability;

        GameEngine::WeaponLevelInfo Unwrap() const;
    };

    // Takes LevelInfos and the check for an empty list from its base.
    struct WeaponLevelDataWrapper : LevelDataWrapper<WeaponLevelInfoWrapper>
    {
        DESCRIBED(WeaponLevelDataWrapper);

        int BaseLevel = 0;
        Engine::AssetRef<DamageConfigWrapper> BaseDamage;

        GameEngine::WeaponLevelData Unwrap() const;
    };

    Engine::AssetRef<FragmentCurrencyPrototypeWrapper> FragmentsPrototype;
    bool IsEmbeded = false;
    Engine::AssetRef<LabelMaskWrapper> Mask;
    Engine::AssetRef<ResourceIdWrapper> ResourceId;
    bool IsTower = false;
    WeaponLevelDataWrapper LevelData;

    // True means that a problem was found.
    bool Validate(std::string& sb) override { return LevelData.Validate(sb); }

private:
    void Fill(Config& config) override;
};
}
