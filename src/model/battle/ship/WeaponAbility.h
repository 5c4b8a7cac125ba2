#pragma once

#include "model/battle/core/BaseEntity.h"
#include "model/battle/ship/WeaponAbilityConfig.h"

namespace GameEngine
{
// A weapon's side effect during one battle. The weapon owns it, and every battle starts with a fresh one.
class WeaponAbility : public Utility::Mortal
{
public:
    virtual ~WeaponAbility() = default;

    std::shared_ptr<const WeaponAbilityConfig> Config;
    GameEngine::Weapon* Weapon = nullptr;

    template <class T>
    static std::unique_ptr<T> Create(std::shared_ptr<const WeaponAbilityConfig> config, GameEngine::Weapon& weapon)
    {
        auto ability = std::make_unique<T>();
        ability->Attach(std::move(config), weapon);
        return ability;
    }

protected:
    virtual void OnCreate() {}
    // The weapon is being destroyed.
    virtual void OnDestroy() {}

private:
    void Attach(std::shared_ptr<const WeaponAbilityConfig> config, GameEngine::Weapon& weapon);
    void OnWeaponLifecycle(BaseEntity& weapon, const BaseEntity::BaseEntityEventArgs& args);
};
}
