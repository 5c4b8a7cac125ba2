#pragma once

#include "model/meta/profile/PlayerShipFit.h"
#include "model/meta/profile/PlayerShipFitData.h"
#include "utility/Enum.h"

// The rules of fitting a ship: mounts open with its level, its own weapons stay where they are, and it carries at most
// one weapon of each colour. A mount index that the fit does not have throws.
namespace GameEngine
{
enum class CanChangeResult
{
    True,
    NotChangeable,
    SameItem,
    UsedElsewhere,
    SlotNotUnlocked,
    NotAwailable,
    ColorUsed
};
ENUM_NAMES(CanChangeResult, True, NotChangeable, SameItem, UsedElsewhere, SlotNotUnlocked, NotAwailable, ColorUsed)

inline namespace FitExtensions
{
bool IsUnlocked(const WeaponMountFit& weaponMountFit, const PlayerShipFit& fit);
const WeaponMountFit& GetWeaponMount(const PlayerShipFit& fit, int index);
// Checks nothing: ask CanSetWeapon or CanRemoveWeapon first.
void SetWeaponMount(PlayerShipFit& fit, int index, WeaponMountFit value);

// `weapon` is the user's weapon of that GUID, whatever the answer.
CanChangeResult CanSetWeapon(const PlayerShipFit& fit, const User& user, int index,
                             const std::optional<std::string>& weaponGuid, std::shared_ptr<WeaponItem>& weapon);
CanChangeResult CanRemoveWeapon(const PlayerShipFit& fit, int index);

// The server's check of a fit that a client has sent. `error` is the first fault, or empty.
bool ValidateFit(const PlayerShipFitData* fitData, const User& user, std::string& error);
bool ValidateFit(const PlayerShipFitData& fitData, const User& user, std::string& error);
}
}
