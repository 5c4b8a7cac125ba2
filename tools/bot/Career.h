#pragma once

#include "tools/bot/BattleSetup.h"

#include <string>

namespace GameEngine
{
class LevelNodeConfig;
}

namespace Bot
{
// The hangar of a frugal player on the way through the campaign. They win each level once, open its boxes, and spend
// what they earn on the ship and weapons that they fly. They never shop, replay a level or wait for a chest, so a real
// player is seldom worse equipped.
class Career
{
public:
    explicit Career(std::shared_ptr<GameEngine::User> newPlayer);

    // The player's side of a battle: a copy of the profile and the fit as they are now, and the runtime switches.
    BattleSetup NextBattle() const;
    // The ship and its side weapons, with the levels that the hangar shows.
    std::string DescribeFit() const;

    void Win(const GameEngine::LevelNodeConfig& level);

private:
    void OpenBoxes();
    bool TryUpgrade(const std::string& guid);
    void Refit();

    std::shared_ptr<GameEngine::User> _player;
    std::shared_ptr<GameEngine::PlayerShipFit> _fit;
};
}
