#pragma once

#include "model/battle/core/LongLabel.h"
#include "model/battle/ship/WeaponLevelData.h"
#include "model/meta/inventory/UpgradeableItemPrototype.h"

namespace GameEngine
{
// One kind of weapon, mountable or part of a ship.
class WeaponPrototype : public UpgradeableItemPrototype
{
public:
    DESCRIBED(WeaponPrototype);

    LongLabel Mask;
    // Its colour: the resource that charges it.
    GameEngine::ResourceId ResourceId;
    // The tower also takes, at half weight, every resource that nothing else on the ship claims.
    bool IsTower = false;
    WeaponLevelData LevelData;

    int MaxLevel() const override { return static_cast<int>(LevelData.LevelInfos.size()) - 1; }
    UpgradeCost BuildCost() const override { return LevelData.GetUpgradeCost(-1); }
    virtual VisualId GetDefaultVisualId() const { return LevelData.GetVisualId(0); }
};
}
