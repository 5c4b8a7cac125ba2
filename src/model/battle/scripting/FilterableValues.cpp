/*
 * Copies destroy and fire events into the form that task filters read, and picks the entity a
 * filter asks for. CopyFrom must run first; GetEntity then takes the selection from the filter's
 * configuration and passes it to Get.
 */
#include "model/battle/scripting/FilterableValues.h"

#include "model/battle/core/BattleEvents.h"
#include "model/battle/scripting/TaskFilterConfig.h"
#include "model/battle/ship/Weapon.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(DestroyedEntityFV::DestroyedEntityFVFilter)
{
    FIELDS(Selection);
}

DESCRIBE(FireWeaponFV::FireWeaponFVFilter)
{
    FIELDS(Selection);
}

void DestroyedEntityFV::CopyFrom(const DestroyedEventArgs& args)
{
    // The entities are borrowed, so these values must not outlive them. Core is not set here and
    // is left to the caller.
    DestroyedEntity = args.DestroyedEntity;
    DestroyerSource = args.DestroyerSource;
    DestroyType = args.DestroyType;
}

const BaseEntity* DestroyedEntityFV::Get(DestroyedEntitySelection selection) const
{
    switch (selection)
    {
    case DestroyedEntitySelection::Destroyed: return DestroyedEntity;
    case DestroyedEntitySelection::Source: return DestroyerSource;
    }
    // Reached when the selection is a number outside the enum.
    return nullptr;
}

const BaseEntity* DestroyedEntityFV::GetEntity(const DestroyedEntityFV& values, const TaskFilterConfig& config)
{
    return values.Get(config.DestroyedEntityFV.Selection);
}

void FireWeaponFV::CopyFrom(const FireWeaponEventArgs& args)
{
    Weapon = args.Weapon;
    Target = args.Target;
    // The damage travels with the event, but no selection returns it, as it is not one of the two
    // entities.
    Damage = args.Damage;
}

const BaseEntity* FireWeaponFV::Get(FireFVSelection selection) const
{
    switch (selection)
    {
    case FireFVSelection::Weapon: return Weapon;
    case FireFVSelection::Target: return Target;
    }
    return nullptr;
}

const BaseEntity* FireWeaponFV::GetEntity(const FireWeaponFV& values, const TaskFilterConfig& config)
{
    return values.Get(config.FireFV.Selection);
}
}
