/*
 * Rebuilds a live fit from stored GUIDs by looking them up in the user's inventory. The ship comes
 * first, because its prototype says how many mounts there are and which have weapons of their own.
 * The stored entries only fill the remaining mounts.
 */
#include "model/meta/profile/PlayerShipFitData.h"

#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "model/meta/profile/User.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
namespace
{
// A ship's own weapon is in no inventory. It grows with the ship.
std::shared_ptr<WeaponItem> CreateEmbededWeapon(const std::shared_ptr<WeaponPrototype>& prototype, const ShipItem& ship)
{
    auto weapon = std::make_shared<WeaponItem>(prototype);
    // With a maximum of 5, the weapon is at level 3 on a ship of level 3 and stays at 5 on one of
    // level 7.
    weapon->Level = std::min(prototype->MaxLevel(), ship.Level);
    return weapon;
}
}

DESCRIBE(WeaponMountFitData)
{
    FIELDS(SlotIndex, WeaponGuid);
}

DESCRIBE(PlayerShipFitData)
{
    FIELDS(ShipGuid, WeaponGuids);
}

std::shared_ptr<PlayerShipFit> PlayerShipFitData::GetShipFit(const User& user) const
{
    auto fit = std::make_shared<PlayerShipFit>();
    PopulateShipFit(*fit, user);
    return fit;
}

void PlayerShipFitData::PopulateShipFit(PlayerShipFit& fit, const User& user) const
{
    // Emptied first, so a fit whose ship is not found ends up without weapons, even if the object
    // was used before.
    fit.Weapons.clear();
    if (!user.Inventory.TryGetValue(ShipGuid, fit.Ship))
        return;

    const auto& mounts = fit.Ship->RequirePrototype<PlayerShipPrototype>().WeaponMounts;
    for (int i = 0; i < std::ssize(mounts); ++i)
    {
        std::shared_ptr<WeaponItem> weapon;
        // The ship's own weapon wins over any stored entry for that slot.
        if (mounts[i].WeaponPrototype)
            weapon = CreateEmbededWeapon(mounts[i].WeaponPrototype, *fit.Ship);
        else if (const WeaponMountFitData* entry = FindMount(i))
            weapon = user.Inventory.GetValue<WeaponItem>(entry->WeaponGuid);
        // Added even when the weapon is null, so that a position in Weapons equals the mount
        // index, as GetWeaponMount expects.
        fit.Weapons.emplace_back(fit.Ship->Prototype(), i, std::move(weapon));
    }
}

const WeaponMountFitData* PlayerShipFitData::FindMount(int slotIndex) const
{
    // If several entries name the slot, the first one counts. The pointer leads into WeaponGuids
    // and holds only until that vector changes.
    const auto found = std::ranges::find(WeaponGuids, slotIndex, &WeaponMountFitData::SlotIndex);
    return found != WeaponGuids.end() ? &*found : nullptr;
}
}
