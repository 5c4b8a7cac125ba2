#pragma once

#include "model/battle/ship/ShieldConfig.h"

#include <memory>

namespace GameEngine
{
class ShipItem;

// The figures of an owned ship's shield, which has no level of its own but the ship's.
class ShieldStats
{
public:
    ShieldStats() = default;
    ShieldStats(std::shared_ptr<const ShipItem> userItem);

    // Null without a ship.
    std::shared_ptr<const ShieldConfig> Prototype;

    bool IsEmpty() const { return !_userItem; }
    float Strength() const;
    float RechargeSpeed() const;
    float RechargeDelay() const;
    float HealMult() const;
    GameEngine::VisualId VisualId() const;

private:
    const ShieldLevelData& LevelData() const;
    int Level() const;

    std::shared_ptr<const ShipItem> _userItem;
};
}
