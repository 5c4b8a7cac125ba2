/*
 * Answers questions about a mount from the ship's prototype, and turns a live fit into its stored
 * form. A WeaponMountFit keeps only the prototype and an index, so MountOf looks the mount up anew
 * each time. PopulateShipFitData mirrors PlayerShipFitData::PopulateShipFit, except that built-in
 * weapons are left out here and created again there.
 */
#include "model/meta/profile/PlayerShipFit.h"

#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/PlayerShipFitData.h"

namespace GameEngine
{
namespace
{
const WeaponMount& MountOf(const std::shared_ptr<PlayerShipPrototype>& ship, int index)
{
    // The prototype must be set, which it is not in a default-constructed WeaponMountFit.
    return Utility::Require(ship, "The mount's ship").WeaponMounts.at(index);
}
}

WeaponMountFit::WeaponMountFit(std::shared_ptr<PlayerShipPrototype> prototype, int mountIndex,
                               std::shared_ptr<GameEngine::WeaponItem> weaponItem)
    : WeaponItem(std::move(weaponItem)), _prototype(std::move(prototype)), _mountIndex(mountIndex)
{
}

bool WeaponMountFit::IsEmbeded() const
{
    return MountOf(_prototype, _mountIndex).WeaponPrototype != nullptr;
}

int WeaponMountFit::UnlockLevel() const
{
    return MountOf(_prototype, _mountIndex).UnlockAtLevel;
}

PlayerShipFitData PlayerShipFit::GetShipFitData() const
{
    PlayerShipFitData fitData;
    PopulateShipFitData(fitData);
    return fitData;
}

void PlayerShipFit::PopulateShipFitData(PlayerShipFitData& fitData) const
{
    // Cleared before the test for a ship, so that a reused object keeps nothing of an earlier fit.
    fitData.ShipGuid.reset();
    fitData.WeaponGuids.clear();
    if (!Ship)
        return;

    const auto& ship = Ship->RequirePrototype<PlayerShipPrototype>();
    fitData.ShipGuid = ship.Guid;

    for (int i = 0; i < std::ssize(ship.WeaponMounts); ++i)
    {
        if (ship.WeaponMounts[i].WeaponPrototype)
            continue;
        // An empty mount gets an entry without a GUID. If mount 1 of three is built in, the
        // entries are for slots 0 and 2, so a position in the list is not a mount index.
        WeaponMountFitData entry{.SlotIndex = i};
        if (i < std::ssize(Weapons) && Weapons[i].WeaponItem)
            entry.WeaponGuid = Weapons[i].WeaponItem->Key();
        fitData.WeaponGuids.push_back(std::move(entry));
    }
}
}
