/*
 * Joins a weapon of the battle model to the turret on screen. On start it goes from the weapon's
 * slot id to the id asset, then to the enabled slot and the turret in it. From then on the
 * weapon's events become calls on that turret, until the weapon is destroyed and the turret is let
 * go.
 */
#include "battle-scene/weapons/WeaponWrapper.h"

#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/weapons/WeaponAbilityVisual.h"
#include "battle-scene/weapons/WeaponSlot.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "data-assets/visuals/HardpointIds.h"
#include "engine/assets/ContentFields.h"
#include "utility/Log.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;
using GameEngine::Weapon;
using Utility::Format;
using Utility::Log;

namespace
{
// Gives the scene object that shows the entity, or logs the complaint, whose {0} takes the entity,
// and gives null.
SceneObject* ViewOf(const GameEngine::BaseEntity* target, std::string_view complaint)
{
    if (const BaseEntityWrapper* view = BaseEntityExtensions::GetWrapper(target))
        return &view->Owner();
    Log::E(Format(complaint, target));
    return nullptr;
}
}

DESCRIBE(WeaponData)
{
    BASE(BaseEntityData);
    FIELDS(_wrapperTemplate, Punch, FireDuration, BulletSpeed, PunchVibrato, CameraData);
}

DESCRIBE(WeaponWrapper)
{
    BASE(BaseEntityWrapper);
}

void WeaponWrapper::EventsAction(Utility::SubAction subAction)
{
    Entity->Event.Sub(subAction, this, &WeaponWrapper::OnEvent);
}

// The slot must be enabled and already hold its turret by now, as the search is made only here.
// Each early return leaves WeaponVisual empty, which the other methods check for.
void WeaponWrapper::OnStarted()
{
    BaseEntityWrapper::OnStarted();
    const auto* slotId = Utility::SceneKit::UIDObjectBase::Find<WeaponSlotIdWrapper>(Entity->WeaponSlotId);
    if (!slotId)
        return Log::E(Format("SlotId {0} not found", Entity->WeaponSlotId.Id));
    const WeaponSlot* slot = WeaponSlot::ActiveFor(*slotId);
    // ActiveFor has already logged the missing slot.
    if (!slot)
        return;
    if (!slot->ActiveVisual)
        return Log::E(Format("Slot {0} has no weapon", slotId->Name()));

    WeaponVisual = slot->ActiveVisual;
    WeaponVisual->SetWrapper(this);
    WeaponVisual->AbilityVisual().SetAbility(Entity->Ability.get());
}

// The turret is told to forget both this view and the ability, so that it keeps neither after the
// weapon is gone.
void WeaponWrapper::OnDestroyed()
{
    if (WeaponVisual)
    {
        WeaponVisual->SetWrapper(nullptr);
        WeaponVisual->AbilityVisual().SetAbility(nullptr);
    }
    BaseEntityWrapper::OnDestroyed();
}

void WeaponWrapper::OnEvent(Weapon&, const Weapon::Args& args)
{
    if (!WeaponVisual)
        return;
    if (const auto* shot = dynamic_cast<const Weapon::FireArgs*>(&args))
    {
        // A shot at an entity without a view is dropped whole, with no sound or recoil, although
        // the turret's Fire would accept null.
        if (SceneObject* target = ViewOf(shot->FireableEntity, "Unknown Fire Target {0}"))
            WeaponVisual->Fire(target);
    }
    else if (const auto* turn = dynamic_cast<const Weapon::TargetRotateArgs*>(&args))
        WeaponVisual->SetTargetTransform(ViewOf(turn->FireableEntity, "Unknown Rotate Target {0}"));
}

std::optional<Vector3> WeaponWrapper::ResourcePoint() const
{
    return WeaponVisual ? std::optional(WeaponVisual->Owner().Position()) : std::nullopt;
}

std::optional<Vector3> WeaponWrapper::SpawnPoint() const
{
    // Pieces start from the ability's picture, not from the middle of the turret.
    return WeaponVisual ? std::optional(WeaponVisual->AbilityVisual().Owner().Position()) : std::nullopt;
}
}
