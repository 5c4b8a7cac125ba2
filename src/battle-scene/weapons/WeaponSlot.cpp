/*
 * Ties a weapon's place on the ship to the turret that stands in it. An enabled slot writes itself
 * into its id asset, so code that holds only the id can reach the slot through ActiveFor.
 * CreateVisual then looks up the item's look by number and lets that look build the turret at the
 * slot's position and rotation.
 */
#include "battle-scene/weapons/WeaponSlot.h"

#include "battle-scene/weapons/WeaponVisual.h"
#include "data-assets/visuals/HardpointIds.h"
#include "data-assets/visuals/ShipVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "model/meta/inventory/WeaponItem.h"
#include "utility/Log.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;

DESCRIBE(WeaponSlot)
{
    BASE(Component);
    FIELDS(_slotId, MirrorX);
}

WeaponSlot* WeaponSlot::ActiveFor(const WeaponSlotIdWrapper& slotId)
{
    if (!slotId.ActiveSlot)
        Utility::Log::E(Utility::Format("Slot {0} not active", slotId.Name()));
    return slotId.ActiveSlot.Get();
}

void WeaponSlot::OnEnable()
{
    _slotId->ActiveSlot = this;
}

void WeaponSlot::OnDisable()
{
    // The id asset is shared and is not part of the slot, so it must not go on pointing at a slot
    // that is off screen.
    _slotId->ActiveSlot = nullptr;
}

Ref<WeaponVisual> WeaponSlot::CreateVisual(const std::shared_ptr<GameEngine::WeaponItem>& weaponItem,
                                           bool isAbilityHide)
{
    const int visualId = Utility::Require(weaponItem, "The weapon").VisualId();
    if (const auto* visual = Utility::SceneKit::UIDObjectBase::Find<WeaponVisualIdWrapper>(visualId))
        ActiveVisual = visual->CreateVisual(*this, weaponItem, isAbilityHide);
    return ActiveVisual;
}

// Init runs before the turret is handed back, so the caller gets one that already has its slot,
// item and colour.
WeaponVisual& WeaponVisualIdWrapper::CreateVisual(WeaponSlot& slot, std::shared_ptr<GameEngine::WeaponItem> config,
                                                  bool isAbilityHide) const
{
    WeaponVisual& visual = VisualTemplate.Instantiate(slot.Owner().Position(), slot.Owner().Rotation());
    visual.Init(slot, std::move(config), isAbilityHide);
    return visual;
}
}
