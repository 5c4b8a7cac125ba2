#pragma once

#include "utility/json/Described.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GameEngine
{
class User;
struct PlayerShipFit;

struct WeaponMountFitData
{
    DESCRIBED(WeaponMountFitData);

    // The position among the ship prototype's mounts.
    int SlotIndex = 0;
    // Null or empty for an empty mount.
    std::optional<std::string> WeaponGuid;

    bool operator==(const WeaponMountFitData&) const = default;
};

// A ship fit as the profile stores it: GUIDs only, and nothing for the weapons that are part of the ship.
struct PlayerShipFitData
{
    DESCRIBED(PlayerShipFitData);

    std::optional<std::string> ShipGuid;
    std::vector<WeaponMountFitData> WeaponGuids;

    // The live fit. What the user does not own is left out of it.
    std::shared_ptr<PlayerShipFit> GetShipFit(const User& user) const;
    void PopulateShipFit(PlayerShipFit& fit, const User& user) const;

    // The first entry for that mount, or null.
    const WeaponMountFitData* FindMount(int slotIndex) const;

    bool operator==(const PlayerShipFitData&) const = default;
};
}
