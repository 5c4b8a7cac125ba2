/*
 * Places the hangar's mount panels over the ship's weapon slots and gives each the state of its
 * mount. SetWeaponInfo positions the panels on its first call, gathers the facts they share, then
 * pairs panels with the ship's mounts by slot id.
 */
#include "screens/hangar/WeaponDeskPanel.h"

#include "app/session/Login.h"
#include "battle-scene/weapons/WeaponSlot.h"
#include "data-assets/visuals/HardpointIds.h"
#include "engine/assets/ContentFields.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "screens/hangar/FitEditor.h"
#include "screens/hangar/UIArsenalUtils.h"
#include "screens/hangar/WeaponMountItemPanel.h"
#include "tutorial/TutorialManager.h"

namespace Game
{
using namespace Engine;
using GameEngine::WeaponMount;

DESCRIBE(WeaponDeskPanel)
{
    BASE(Component);
    FIELDS(weaponMountItrmList);
}

void WeaponDeskPanel::Init()
{
    // A panel without an active slot keeps the position it has.
    for (const auto& panel : weaponMountItrmList)
        if (panel->slotId && panel->slotId->ActiveSlot)
            panel->Owner().SetPosition(panel->slotId->ActiveSlot->Owner().Position());
    _isInited = true;
}

void WeaponDeskPanel::SetWeaponInfo(const FitEditor& editor, bool isHaveVacanteWeapon)
{
    if (!_isInited)
        Init();

    // Embedded weapons don't count, so a player who owns nothing else is shown as having no weapon
    // to mount.
    const auto isMountable = [](const auto& weapon) { return !weapon->Prototype()->IsEmbeded; };
    // One record serves the whole loop; only its index changes from panel to panel.
    SSWeaponSlotData data{.nonEmptyMountFitCount = UIArsenalUtils::GetNonEmptyWeaponMountFitCount(editor),
                          .isHaveVacanteWeapon = isHaveVacanteWeapon,
                          .isHaveWeapon = std::ranges::any_of(Login::RequireUser().Inventory.Weapons(), isMountable)};
    if (const auto& tutorial = TutorialManager::Instance)
    {
        data.isBliockingAbilityUI = tutorial->IsBlockedAbilityUI;
        data.isBliockingAuxAbilityUI = tutorial->IsBlockedAuxAbilityUI;
    }
    const auto& mounts = Utility::Require(editor.GetShip(), "The fit's ship").Prototype()->WeaponMounts;

    for (const auto& panel : weaponMountItrmList)
    {
        // The search below dereferences slotId, but only if there are mounts to compare, so a
        // panel without an id is an error only then.
        if (!panel->slotId && !mounts.empty())
            throw Utility::InvalidOperationException("[WeaponMountItemPanel] no instance assigned for slotId");
        const auto mount = std::ranges::find_if(
            mounts, [&](const WeaponMount& candidate) { return candidate.WeaponSlotId == panel->slotId->GetId(); });
        // A match on the third mount gives 2. Without a match this equals the number of mounts,
        // which is no valid index, but then the data isn't passed on.
        data.index = static_cast<int>(mount - mounts.begin());
        if (mount != mounts.end())
            panel->SetWeaponInfo(editor, data);
        else
            panel->SetStatus(ESlotState::Unavaible);
    }
}
}
