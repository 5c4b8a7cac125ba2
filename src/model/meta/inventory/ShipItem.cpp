/*
 * Answers what an owned ship can do, looks like and costs by looking up its Level in the
 * prototype's LevelData. No figure is cached, so a change of Level shows in the next call.
 */
#include "model/meta/inventory/ShipItem.h"

#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/ShieldStats.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(ShipItem)
{
    // The ship adds no field of its own: Level is described by the base.
    BASE(UpgradeableStaticItem);
}

ShipItem::ShipItem(std::shared_ptr<PlayerShipPrototype> prototype) : UpgradeableStaticItem(std::move(prototype)) {}

std::shared_ptr<PlayerShipPrototype> ShipItem::Prototype() const
{
    return GetPrototype<PlayerShipPrototype>();
}

float ShipItem::Strength() const
{
    return RequirePrototype<PlayerShipPrototype>().LevelData.GetStrength(Level);
}

float ShipItem::HealMult() const
{
    return RequirePrototype<PlayerShipPrototype>().LevelData.GetHealMult(Level);
}

VisualId ShipItem::VisualId() const
{
    return RequirePrototype<PlayerShipPrototype>().LevelData.GetVisualId(Level);
}

UpgradeCost ShipItem::UpgradeCost() const
{
    // CanUpgrade asks for this only after it has ruled out a negative level and the highest one.
    return RequirePrototype<PlayerShipPrototype>().LevelData.GetUpgradeCost(Level);
}

int ShipItem::DisplayLevel() const
{
    return DisplayLevelFrom(RequirePrototype<PlayerShipPrototype>().LevelData.BaseLevel);
}

ShieldStats ShipItem::Shield() const
{
    return ShieldStats(shared_from_this());
}
}
