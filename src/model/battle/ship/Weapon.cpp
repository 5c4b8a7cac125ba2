/*
 * Turns the resources of a chain into one shot at the nearest target. ReceiveResources weighs what
 * the weapon accepts, announces the amount, takes a damage record sized to it and hands that to
 * Fire. Create sets the item and prototype that the other methods rely on, and Start then gives
 * the weapon its slot and ability.
 */
#include "model/battle/ship/Weapon.h"

#include "model/battle/board/Board.h"
#include "model/battle/core/Core.h"
#include "model/battle/enemies/MetaEnitity.h"
#include "model/battle/shapes/ResourceCollection.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/WeaponItem.h"

namespace GameEngine
{
namespace
{
// What the tower gets out of a resource that is not its own.
constexpr float FreeResourceWeight = 0.5f;
}

Weapon* Weapon::Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<WeaponItem> weaponItem)
{
    auto prototype = Utility::Require(weaponItem, "The weapon item").Prototype();
    Utility::Require(prototype, "The weapon's prototype");

    Weapon* weapon = Init<Weapon>(entityCreateArgs);
    weapon->Config = std::move(weaponItem);
    weapon->_prototype = std::move(prototype);
    weapon->WeaponSlotId = {};
    weapon->Ability.reset();
    NotifyCreated(entityCreateArgs, weapon);
    return weapon;
}

void Weapon::Start(GameEngine::WeaponSlotId weaponSlotId)
{
    WeaponSlotId = weaponSlotId;

    const auto group = _prototype->IsTower ? DisabledAbilities::TowerGun : DisabledAbilities::SideGuns;
    // DisabledAbilities is a set of bits, so towers and side guns can be switched off separately.
    const bool isDisabled = static_cast<int>(Core->RuntimeConfig.DisabledAbilities) & static_cast<int>(group);
    const auto ability = isDisabled ? nullptr : Config->AbilityConfig();
    // The ability is in place before Started is raised, so a handler of that event can already
    // find it.
    Ability = ability ? ability->GetAbility(*this) : nullptr;

    NotifyBaseEntityEvent(BaseEventType::Started);
}

bool Weapon::CanAcceptResource(const WeaponPrototype& weaponPrototype, const Board& board, ResourceId resourceId)
{
    if (resourceId == weaponPrototype.ResourceId)
        return true;
    // For a tower, a resource counts as free when it is missing from the board's NotFreeResources.
    return weaponPrototype.IsTower && !std::ranges::count(board.NotFreeResources, resourceId);
}

bool Weapon::CanAcceptResource(ResourceId resourceId) const
{
    return CanAcceptResource(*_prototype, Utility::Require(Core->Board, "The board"), resourceId);
}

float Weapon::CalcResourcesAmount(const ResourceCollection& resources) const
{
    float amount = 0;
    // A tower given 4 of its own resource and 6 of a free one gets 4 + 6 * 0.5 = 7.
    for (const auto& [id, value] : resources)
        if (CanAcceptResource(id))
            amount += (id == _prototype->ResourceId ? 1 : FreeResourceWeight) * value.Amount;
    return amount;
}

void Weapon::ReceiveResources(const ResourceCollection* resources)
{
    // A weapon whose resource is the default id never fires from a chain.
    if (!resources || _prototype->ResourceId == ResourceId())
        return;
    // The path's multiplier applies to the weighted sum: 7 with a DamageMult of 1.5 becomes 10.5.
    const float amount = CalcResourcesAmount(*resources) * resources->DamageMult;
    if (amount <= 0)
        return;

    Event(*this, AcceptResourceArgs({_prototype->ResourceId, amount}));
    // The record is borrowed for this one shot, so handlers reached through Fire should not keep
    // its address.
    const PooledDamage damage(Config->GetPooledDamage(this, amount));
    Fire(*damage);
}

void Weapon::Fire(Damage& damage)
{
    MetaEnitity* target = Core->PlayerShip->FindNearestTarget();
    if (!target)
        return;

    // The damage lands before the events go out, so listeners see the target as the hit left it.
    target->ReceiveDamage(damage);
    Core->EventBus->Publish<FireWeaponEvent>(this, {this, target, &damage});
    Event(*this, FireArgs(target));
    TargetRotate(target);
}

void Weapon::TargetRotate(BaseEntity* entity)
{
    Event(*this, TargetRotateArgs(entity));
}

std::string Weapon::ToString() const
{
    return Utility::Format("Weapon {0} (R={1})", _prototype->AssetName, _prototype->ResourceId);
}
}
