#pragma once

#include <memory>
#include <vector>

namespace GameEngine
{
class PlayerShipPrototype;
class ShipItem;
class WeaponItem;
struct PlayerShipFitData;

// One weapon mount of a ship, and the weapon in it.
class WeaponMountFit
{
public:
    WeaponMountFit() = default;
    WeaponMountFit(std::shared_ptr<PlayerShipPrototype> prototype, int mountIndex,
                   std::shared_ptr<GameEngine::WeaponItem> weaponItem);

    // Null for an empty mount.
    std::shared_ptr<GameEngine::WeaponItem> WeaponItem;

    // The mount carries a weapon that is part of the ship.
    bool IsEmbeded() const;
    // The ship level from which the mount can be used.
    int UnlockLevel() const;

private:
    std::shared_ptr<PlayerShipPrototype> _prototype;
    int _mountIndex = 0;
};

// A ship and its weapons as live items: what the hangar edits and a battle starts with. The profile stores it as
// PlayerShipFitData.
struct PlayerShipFit
{
    // Null when the fit names no ship that the player owns.
    std::shared_ptr<ShipItem> Ship;
    // One entry for each mount of the ship, in mount order.
    std::vector<WeaponMountFit> Weapons;

    // The stored form: one entry for each mount that the player fills. A fit without a ship stores neither.
    PlayerShipFitData GetShipFitData() const;
    void PopulateShipFitData(PlayerShipFitData& fitData) const;
};
}
