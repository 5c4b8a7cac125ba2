/*
 * Decides whether a weapon may be put into or taken out of a mount of a live fit, and whether a
 * stored fit is acceptable. The live checks answer with a CanChangeResult. ValidateFit works on
 * PlayerShipFitData instead and gives a text, where empty means no fault. The two paths share
 * ColorOf but little else, so a change to a fitting rule has to be made in both.
 */
#include "model/meta/profile/FitExtensions.h"

#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "utility/text/Format.h"

namespace GameEngine::inline FitExtensions
{
using Utility::Format;

namespace
{
bool IsBlank(const std::optional<std::string>& guid)
{
    return !guid || guid->empty();
}

ResourceId ColorOf(const WeaponItem& weapon)
{
    return weapon.RequirePrototype<WeaponPrototype>().ResourceId;
}

// Walks the ship's mounts, not the entries of the fit, and returns the first fault met. Entries
// that no mount claims are therefore noticed only by the count at the end.
std::string FindMountFault(const PlayerShipFitData& fitData, const ShipItem& ship, const Inventory& inventory)
{
    const auto& mounts = ship.RequirePrototype<PlayerShipPrototype>().WeaponMounts;
    std::vector<ResourceId> usedColors;
    std::size_t counted = 0;

    for (int i = 0; i < std::ssize(mounts); ++i)
    {
        const WeaponMountFitData* entry = fitData.FindMount(i);
        if (!entry)
            continue;
        // The mere presence of an entry is the fault here, even with a blank GUID, since
        // PopulateShipFitData writes none for such a mount.
        if (mounts[i].WeaponPrototype)
            return Format("Custom weapon in embeded slot {0}", i);
        // Counted before the blank test, because an empty mount has an entry too. A blank entry
        // passes even where the mount is still locked.
        ++counted;
        if (IsBlank(entry->WeaponGuid))
            continue;

        const auto weapon = inventory.GetValue<WeaponItem>(entry->WeaponGuid);
        if (!weapon)
            return Format("Wrong weapon guid in slot {0}", i);
        // This also catches one weapon placed in two slots, as it shares its colour with itself.
        if (std::ranges::count(usedColors, ColorOf(*weapon)) > 0)
            return "Color used in other slot";
        // A mount with UnlockAtLevel 3 refuses a weapon on a ship of level 2 and takes it from
        // level 3 on.
        if (ship.Level < mounts[i].UnlockAtLevel)
            return Format("Weapon in not unlocked slot {0}", i);
        usedColors.push_back(ColorOf(*weapon));
    }

    // Finds duplicate slots and slots that the ship lacks: entries for 0, 0 and 1 are three, but
    // only two are counted.
    if (counted != fitData.WeaponGuids.size())
        return Format("Wrong number of weapon slots: expected {0}, actual {1}", fitData.WeaponGuids.size(), counted);
    return {};
}

std::string FindFault(const PlayerShipFitData* fitData, const Inventory& inventory)
{
    if (!fitData)
        return "Fit is null";
    // No ship and no weapon entries is a valid fit, the same form that PopulateShipFitData writes
    // for a fit without a ship.
    if (IsBlank(fitData->ShipGuid))
        return fitData->WeaponGuids.empty() ? "" : "Ship missing, but weapons not empty";
    const auto ship = inventory.GetValue<ShipItem>(fitData->ShipGuid);
    return ship ? FindMountFault(*fitData, *ship, inventory) : "Wrong ship guid";
}
}

bool IsUnlocked(const WeaponMountFit& weaponMountFit, const PlayerShipFit& fit)
{
    return Utility::Require(fit.Ship, "The fit's ship").Level >= weaponMountFit.UnlockLevel();
}

const WeaponMountFit& GetWeaponMount(const PlayerShipFit& fit, int index)
{
    // A negative index turns into a huge unsigned one, so at() rejects it as well.
    return fit.Weapons.at(index);
}

void SetWeaponMount(PlayerShipFit& fit, int index, WeaponMountFit value)
{
    fit.Weapons.at(index) = std::move(value);
}

CanChangeResult CanSetWeapon(const PlayerShipFit& fit, const User& user, int index,
                             const std::optional<std::string>& weaponGuid, std::shared_ptr<WeaponItem>& weapon)
{
    if (!user.Inventory.TryGetValue(weaponGuid, weapon))
        return CanChangeResult::NotAwailable;
    // Whether the mount may be changed at all is the same question for setting and removing.
    if (const CanChangeResult access = CanRemoveWeapon(fit, index); access != CanChangeResult::True)
        return access;

    const auto holdsIt = [&](const WeaponMountFit& mount) {
        return mount.WeaponItem && mount.WeaponItem->Key() == weapon->Key();
    };
    const auto holdsItsColor = [&](const WeaponMountFit& mount) {
        return mount.WeaponItem && ColorOf(*mount.WeaponItem) == ColorOf(*weapon);
    };

    // Must come before the search of all mounts, which includes this one and would answer
    // UsedElsewhere.
    if (holdsIt(GetWeaponMount(fit, index)))
        return CanChangeResult::SameItem;
    if (std::ranges::any_of(fit.Weapons, holdsIt))
        return CanChangeResult::UsedElsewhere;
    if (std::ranges::any_of(fit.Weapons, holdsItsColor))
        return CanChangeResult::ColorUsed;
    return CanChangeResult::True;
}

CanChangeResult CanRemoveWeapon(const PlayerShipFit& fit, int index)
{
    const WeaponMountFit& mount = GetWeaponMount(fit, index);
    // Asked before the level, so a built-in weapon gives NotChangeable even while its mount is
    // locked. An empty mount that is unlocked gives True.
    if (mount.IsEmbeded())
        return CanChangeResult::NotChangeable;
    return IsUnlocked(mount, fit) ? CanChangeResult::True : CanChangeResult::SlotNotUnlocked;
}

bool ValidateFit(const PlayerShipFitData* fitData, const User& user, std::string& error)
{
    error = FindFault(fitData, user.Inventory);
    // The empty text is the only sign of success, so every fault needs a message of its own.
    return error.empty();
}

bool ValidateFit(const PlayerShipFitData& fitData, const User& user, std::string& error)
{
    return ValidateFit(&fitData, user, error);
}
}
