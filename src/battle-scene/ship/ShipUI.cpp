/*
 * Builds the visuals of a fit onto the hull that stands in the scene, and passes warp and ability
 * changes on to the weapons. RebuildShip is the usual path: it destroys the visuals of the last
 * fit, then creates those of the new one. The two lists of visuals are the shared state, and their
 * entries can outlive the objects, so the loops over them test each reference. A hull without
 * visuals is hidden on the first frame and shown again by the next build.
 */
#include "battle-scene/ship/ShipUI.h"

#include "battle-scene/ship/ShieldFrame.h"
#include "battle-scene/ship/ShieldVisual.h"
#include "battle-scene/weapons/WeaponSlot.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "data-assets/visuals/HardpointIds.h"
#include "data-assets/visuals/ShipVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/render/SceneDrawer.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/ShieldConfig.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "screens/hangar/FitEditor.h"

namespace Game
{
using namespace Engine;
using Utility::SceneKit::UIDObjectBase;

DESCRIBE(ShipUI)
{
    BASE(Component);
    FIELDS(_ref, _hull);
}

void ShipUI::FirstFrame()
{
    // A visual in either list means that a fit was built before the first frame, so its hull has
    // to stay in view.
    if (!weaponVusualList.empty() || !shieldVusualList.empty())
        return;
    for (Renderer* renderer : _hull->Owner().GetAllInChildren<Renderer>())
        if (renderer->IsEnabled())
        {
            // Only renderers that were enabled are noted, so ShowHull does not turn on one that
            // was off before.
            renderer->SetEnabled(false);
            _hiddenUntilBuilt.emplace_back(renderer);
        }
}

void ShipUI::ShowHull()
{
    // The exchange empties the list first, so a second build finds nothing to enable again.
    for (const auto& renderer : std::exchange(_hiddenUntilBuilt, {}))
        if (renderer)
            renderer->SetEnabled(true);
}

void ShipUI::CreateShipEntity(const FitEditor& fitEditor)
{
    ShowHull();
    weaponVusualList.clear();
    shieldVusualList.clear();

    const GameEngine::ShipItem& ship = Utility::Require(fitEditor.GetShip(), "The fit's ship");
    if (const auto* look = UIDObjectBase::Find<PlayerShipVisualIdWrapper>(ship.VisualId()))
        _hull->Sprite = look->Sprite;

    // Mount i of the editor is matched with mount i of the prototype, which must list at least as
    // many.
    const auto& mounts = ship.RequirePrototype<GameEngine::PlayerShipPrototype>().WeaponMounts;
    for (int i = 0; i < fitEditor.WeaponMountsCount(); ++i)
    {
        const auto& mountFit = fitEditor.GetWeaponMount(i);
        const auto* slotId = UIDObjectBase::Find<WeaponSlotIdWrapper>(mounts.at(i).WeaponSlotId);
        // An empty mount, an unknown slot id or a slot that is not active adds nothing, so places
        // in the list are not mount numbers: with weapons on mounts 0 and 2 only, entry 1 belongs
        // to mount 2.
        if (WeaponSlot* slot = mountFit.WeaponItem && slotId ? WeaponSlot::ActiveFor(*slotId) : nullptr)
            weaponVusualList.push_back(slot->CreateVisual(mountFit.WeaponItem, false));
    }

    const GameEngine::ShieldStats stats = ship.Shield();
    const auto* frameId =
        UIDObjectBase::Find<ShieldFrameIdWrapper>(Utility::Require(stats.Prototype, "The shield").ShieldFrameId);
    if (ShieldFrame* frame = frameId ? ShieldFrame::ActiveFor(*frameId) : nullptr)
        shieldVusualList.push_back(frame->CreateVisual(stats));
}

void ShipUI::PrefetchPictures(const GameEngine::PlayerShipFit* upcoming) const
{
    SceneDrawer::Prefetch(Owner());
    // The weapons and the shield stand at the top of the scene, where they only follow their places on the hull.
    for (const auto& weapon : weaponVusualList)
        if (weapon)
            SceneDrawer::Prefetch(weapon->Owner());
    for (const auto& shield : shieldVusualList)
        if (shield)
            SceneDrawer::Prefetch(shield->Owner());

    // A hangar opened for the first time builds its ship in the frame that shows it.
    if (!upcoming || !upcoming->Ship)
        return;
    // From here on nothing is built yet, so the pictures are found through the visual ids of the
    // items and read from the templates.
    if (const auto* look = UIDObjectBase::Find<PlayerShipVisualIdWrapper>(upcoming->Ship->VisualId()))
        SceneDrawer::Prefetch(look->Sprite);
    for (const GameEngine::WeaponMountFit& mount : upcoming->Weapons)
        if (mount.WeaponItem)
            if (const auto* visual = UIDObjectBase::Find<WeaponVisualIdWrapper>(mount.WeaponItem->VisualId()))
                SceneDrawer::Prefetch(visual->VisualTemplate);
    // A ship whose shield has no prototype is passed over here, while CreateShipEntity requires
    // one.
    if (const GameEngine::ShieldStats stats = upcoming->Ship->Shield(); stats.Prototype)
        if (const auto* visual = UIDObjectBase::Find<ShieldVisualIdWrapper>(stats.VisualId()))
            SceneDrawer::Prefetch(visual->VisualTemplate);
}

// The entries stay in the lists until CreateShipEntity clears them.
void ShipUI::DestroyShipEntity()
{
    for (const auto& weapon : weaponVusualList)
        if (weapon)
            weapon->Destroy();
    for (const auto& shield : shieldVusualList)
        if (shield)
            shield->Destroy();
}

void ShipUI::RebuildShip(const FitEditor* fitEditor)
{
    if (!fitEditor)
        return;
    // The order matters: CreateShipEntity clears the lists, and with them the only hold this class
    // has on the old visuals.
    DestroyShipEntity();
    CreateShipEntity(*fitEditor);
}

void ShipUI::WarpShift(float time, bool isReverse)
{
    for (const auto& weapon : weaponVusualList)
        if (weapon)
            weapon->WarpShift(time, isReverse);
}

void ShipUI::SetAbilitiesHide(bool hide, bool isEmbedded)
{
    for (const auto& weapon : weaponVusualList)
        if (weapon)
            weapon->SetAbilityHide(hide, isEmbedded);
}
}
