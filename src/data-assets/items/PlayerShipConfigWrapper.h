/*
 * Holds a ship as content describes it, in three nested wrappers: one for a mount, one for a level
 * and one for the whole level table. Each has an Unwrap that builds its counterpart in the model,
 * and the ship's Fill calls on them.
 */
#pragma once

#include "data-assets/database/DatabaseObjectWrapper.h"
#include "data-assets/items/ShieldConfigWrapper.h"
#include "model/battle/ship/PlayerShipPrototype.h"

namespace Game
{
// Forward declarations are enough for the references below. The source file includes the full
// types, which it needs to read through them.
class FragmentCurrencyPrototypeWrapper;
class PlayerShipVisualIdWrapper;
class WeaponConfigWrapper;
class WeaponSlotIdWrapper;

// A ship that the player can own, with its shield and its weapon mounts.
class PlayerShipConfigWrapper : public PlainDatabaseAsset<GameEngine::PlayerShipPrototype, UpgradeablePrototypeWrapper>,
                                public Utility::IValidate
{
public:
    DESCRIBED(PlayerShipConfigWrapper);

    struct WeaponMountWrapper
    {
        DESCRIBED(WeaponMountWrapper);

        Engine::AssetRef<WeaponSlotIdWrapper> WeaponSlotId;
        // Unset for a mount that the player fills.
        Engine::AssetRef<WeaponConfigWrapper> EmbededWeapon;
        int UnlockAtLevel = 0;

        GameEngine::WeaponMount Unwrap() const;
    };

    struct PlayerShipLevelInfoWrapper
    {
        DESCRIBED(PlayerShipLevelInfoWrapper);

        GameEngine::UpgradeCost UpgradeCost;
        float StrengthMult = 0;
        float HealMult = 0;
        Engine::AssetRef<PlayerShipVisualIdWrapper> VisualId;

        GameEngine::PlayerShipLevelInfo Unwrap() const;
    };

    // Takes LevelInfos and the check for an empty list from its base, and adds the base values
    // that belong to the table as a whole.
    struct PlayerShipLevelDataWrapper : LevelDataWrapper<PlayerShipLevelInfoWrapper>
    {
        DESCRIBED(PlayerShipLevelDataWrapper);

        int BaseLevel = 0;
        float BaseStrength = 0;
        float BaseHealMult = 0;

        GameEngine::PlayerShipLevelData Unwrap() const;
    };

    Engine::AssetRef<FragmentCurrencyPrototypeWrapper> FragmentsPrototype;
    bool IsEmbeded = false;
    Engine::AssetRef<ResourceIdWrapper> HealResourceId;
    // Held by value, so its full type must be included above. The type is qualified because the
    // member has the same name.
    Game::ShieldMount ShieldMount;
    std::vector<WeaponMountWrapper> WeaponMounts;
    PlayerShipLevelDataWrapper LevelData;

    bool Validate(std::string& sb) override;

private:
    void Fill(Config& config) override;
};
}
