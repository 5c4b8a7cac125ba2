#pragma once

#include <memory>
#include <string>

namespace GameEngine
{
class User;
struct PlayerShipFit;
struct RewardConfig;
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

    const std::shared_ptr<GameEngine::PlayerShipFit>& Fit() const { return _fit; }
    // The ship and its side weapons, with the levels that the hangar shows.
    std::string DescribeFit() const;

    void Collect(const std::shared_ptr<GameEngine::RewardConfig>& reward);

private:
    void OpenBoxes();
    bool TryUpgrade(const std::string& guid);
    void Refit();

    std::shared_ptr<GameEngine::User> _player;
    std::shared_ptr<GameEngine::PlayerShipFit> _fit;
};
}
