/*
 * Ties an ability to its weapon's lifetime. Create builds the object first and then calls Attach,
 * so OnCreate reaches the derived class, and the weapon's Destroyed event later leads to
 * OnDestroy.
 */
#include "model/battle/ship/WeaponAbility.h"

#include "model/battle/ship/Weapon.h"

namespace GameEngine
{
void WeaponAbility::Attach(std::shared_ptr<const WeaponAbilityConfig> config, GameEngine::Weapon& weapon)
{
    Config = std::move(config);
    Weapon = &weapon;
    weapon.BaseEntityEvent.Subscribe(this, &WeaponAbility::OnWeaponLifecycle);
    // Comes last because overrides use Weapon, which must be set by now.
    OnCreate();
}

void WeaponAbility::OnWeaponLifecycle(BaseEntity& weapon, const BaseEntity::BaseEntityEventArgs& args)
{
    if (args.EventType != BaseEntity::BaseEventType::Destroyed)
        return;
    weapon.BaseEntityEvent.Unsubscribe(this, &WeaponAbility::OnWeaponLifecycle);
    OnDestroy();
}
}
