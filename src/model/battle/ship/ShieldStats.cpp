/*
 * Answers for a shield's figures by joining two sources: the ship's prototype supplies the tables
 * and the owned ship supplies the level. The prototype's config is taken once, at construction,
 * while the level is read again on each call, so a change of the item's Level shows in the next
 * figure.
 */
#include "model/battle/ship/ShieldStats.h"

#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "utility/Errors.h"

namespace GameEngine
{
using Utility::Require;

ShieldStats::ShieldStats(std::shared_ptr<const ShipItem> userItem) : _userItem(std::move(userItem))
{
    // A null item is allowed and leaves Prototype null; the figures then must not be asked for, as
    // they require both.
    if (_userItem)
        Prototype = Require(_userItem->Prototype(), "The ship's prototype").ShieldConfig;
}

float ShieldStats::Strength() const
{
    return LevelData().GetStrength(Level());
}

float ShieldStats::RechargeSpeed() const
{
    return LevelData().GetRechargeSpeed(Level());
}

float ShieldStats::RechargeDelay() const
{
    return LevelData().GetRechargeDelay(Level());
}

float ShieldStats::HealMult() const
{
    return LevelData().GetHealMult(Level());
}

VisualId ShieldStats::VisualId() const
{
    return LevelData().GetVisualId(Level());
}

const ShieldLevelData& ShieldStats::LevelData() const
{
    return Require(Prototype, "The ship's ShieldConfig").LevelData;
}

int ShieldStats::Level() const
{
    return Require(_userItem, "The shield's ship").Level;
}
}
