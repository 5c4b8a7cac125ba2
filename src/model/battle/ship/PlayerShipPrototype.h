#pragma once

#include "model/battle/ship/PlayerShipLevelData.h"
#include "model/battle/ship/ShieldConfig.h"
#include "model/meta/inventory/UpgradeableItemPrototype.h"

namespace GameEngine
{
class WeaponPrototype;

// A place for a weapon on a ship.
struct WeaponMount
{
    DESCRIBED(WeaponMount);

    GameEngine::WeaponSlotId WeaponSlotId;
    // The weapon that is part of the ship; null for a mount that the player fills.
    std::shared_ptr<GameEngine::WeaponPrototype> WeaponPrototype;
    int UnlockAtLevel = 0;
};

// One kind of ship that the player can own.
class PlayerShipPrototype : public UpgradeableItemPrototype
{
public:
    DESCRIBED(PlayerShipPrototype);

    // The resource that repairs the hull.
    ResourceId HealResourceId;
    std::shared_ptr<GameEngine::ShieldConfig> ShieldConfig;
    std::vector<WeaponMount> WeaponMounts;
    PlayerShipLevelData LevelData;

    int MaxLevel() const override { return static_cast<int>(LevelData.LevelInfos.size()) - 1; }
    UpgradeCost BuildCost() const override { return LevelData.GetUpgradeCost(-1); }
    virtual VisualId GetDefaultVisualId() const { return LevelData.GetVisualId(0); }
};
}
