/*
 * Runs the player's ship through a battle. Create checks the fit and prepares an entity with its
 * own module manager, and Start, which must come before any resources or damage, fills the hull
 * and creates the shield and weapons in that manager. Resources go to the weapons first, then to
 * hull and shield; damage goes to the shield first, then to the hull, whose loss sets the defeat.
 * FocusedEntity is the shared target, changed by taps and kills and filled by the search for the
 * nearest enemy.
 */
#include "model/battle/ship/PlayerShip.h"

#include "model/battle/core/Core.h"
#include "model/battle/core/EntityManager.h"
#include "model/battle/enemies/MetaEnitity.h"
#include "model/battle/shapes/ResourceCollection.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/Shield.h"
#include "model/battle/ship/Weapon.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/profile/PlayerShipFit.h"

namespace GameEngine
{
using Utility::Require;

PlayerShip* PlayerShip::Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<const PlayerShipFit> fit)
{
    // Checked before Init, so that an incomplete fit throws while there is no entity yet.
    auto prototype = Require(Require(fit, "The ship's fit").Ship, "The fit's ship").Prototype();
    Require(prototype, "The ship's prototype");

    PlayerShip* ship = Init<PlayerShip>(entityCreateArgs);
    ship->Config = std::move(fit);
    ship->_prototype = std::move(prototype);
    ship->ModuleManager = EntityManager::Create();
    ship->IsEndGame = false;
    ship->FocusedEntity = nullptr;
    ship->CurrentStrength = 0;
    ship->CurrentLine = nullptr;
    ship->Shield = nullptr;
    NotifyCreated(entityCreateArgs, ship);
    return ship;
}

void PlayerShip::Start(Line* line)
{
    CurrentStrength = Config->Ship->Strength();
    CurrentLine = line;

    Shield = GameEngine::Shield::Create(GetEntityCreateArgs(ModuleManager), ShieldStats(Config->Ship), this);
    Shield->Start();

    const auto& mounts = _prototype->WeaponMounts;
    for (std::size_t index = 0; index < Config->Weapons.size(); ++index)
    {
        const auto& item = Config->Weapons[index].WeaponItem;
        // An empty place keeps its index, so the weapon at index 2 still gets mount 2. It is
        // skipped before the range check and so never throws.
        if (!item)
            continue;
        if (index >= mounts.size())
            throw Utility::ArgumentOutOfRangeException(Utility::Format("The ship has no weapon mount {0}", index));
        GenerateWeapon(item, mounts[index].WeaponSlotId);
    }
    NotifyBaseEntityEvent(BaseEventType::Started);
}

void PlayerShip::GenerateWeapon(std::shared_ptr<WeaponItem> weaponItem, WeaponSlotId weaponSlotId)
{
    Weapon* weapon = Weapon::Create(GetEntityCreateArgs(ModuleManager), std::move(weaponItem));
    Weapons.push_back(weapon);
    weapon->Start(weaponSlotId);
}

void PlayerShip::OnTick(float dt)
{
    ModuleManager->Tick(dt);
}

void PlayerShip::OnDestroyed()
{
    // Create does not reset this list, so it has to be emptied here.
    Weapons.clear();
    ModuleManager->DestroyToPool();
}

float PlayerShip::MissingStrength() const
{
    return std::max(Config->Ship->Strength() - CurrentStrength, 0.0f);
}

void PlayerShip::ReceiveResources(const ResourceCollection& resources)
{
    FireWeapons(resources);

    // GetHealInfo caps the heal at the missing strength: at 90 of 100, 5 units with a multiplier
    // of 4 heal 10 rather than 20. A full hull gets 0 and raises no event.
    if (const ResourceValue* repair = resources.Find(_prototype->HealResourceId))
        if (const float heal = GetHealInfo(*repair).Heal; heal > 0)
        {
            CurrentStrength += heal;
            Event(*this, DamageArgs(PEventType::Heal, heal, nullptr));
        }

    if (const ResourceValue* charge = resources.Find(Shield->Config.Prototype->HealResourceId))
        Shield->Heal(*charge);
}

// The weapon that takes the most of the chain's resources fires first; equals fire in mount order.
void PlayerShip::FireWeapons(const ResourceCollection& resources)
{
    // All amounts are worked out before the first weapon fires, so firing cannot alter the order.
    // A weapon with an amount of 0 is still called.
    PooledList<std::pair<Weapon*, float>> charges;
    for (Weapon* weapon : Weapons)
        charges.emplace_back(weapon, weapon->CalcResourcesAmount(resources));
    std::ranges::stable_sort(charges, std::greater(), [](const auto& charge) { return charge.second; });

    for (const auto& [weapon, amount] : charges)
        weapon->ReceiveResources(&resources);
}

HealInfo PlayerShip::GetHealInfo(const ResourceValue& resourceValue) const
{
    if (resourceValue.ResourceId != _prototype->HealResourceId)
        return {};
    return HealInfo::For(resourceValue.Amount, Config->Ship->HealMult(), MissingStrength());
}

DamageHandleResult PlayerShip::ReceiveDamage(Damage& damage)
{
    // The result reports the hit as handled, but the record keeps its UnhandledDamage.
    if (IsEndGame)
        return DamageHandleResult::Invulnerable(CurrentStrength, damage.UnhandledDamage);

    DamageHandleResult result = Shield->ReceiveDamage(damage);
    if (result.IsHandled)
        return result;

    // If the shield leaves 10 of a hit and the hull has 50, the hull falls to 40. This overwrites
    // the shield's result, so the caller gets the hull's share alone.
    CurrentStrength = damage.Handle(CurrentStrength, result);
    Event(*this, DamageArgs(PEventType::Damage, result.HandledDamage, &damage));
    if (CurrentStrength <= 0)
        Core->SetGameResult(GameResultType::Defeat);
    return result;
}

void PlayerShip::SetFocusEntity(MetaEnitity* entity)
{
    // A living enemy takes the focus. A killed one gives it up only if it held it, so the death of
    // another enemy does not disturb the player's choice. The old target is kept to raise the
    // event only when the search below ends on a different one.
    const MetaEnitity* before = FocusedEntity.Get();
    if (!Require(entity, "The entity to focus on").IsGameplayDestroyed)
        FocusedEntity = entity;
    else if (entity == before)
        FocusedEntity = nullptr;

    FindNearestTarget();
    if (FocusedEntity.Get() != before)
        Event(*this, FocusChangedArgs());
}

MetaEnitity* PlayerShip::FindNearestTarget()
{
    if (IsEndGame)
        return nullptr;
    // An existing focus wins over distance, even when another enemy has come nearer.
    if (FocusedEntity)
        return FocusedEntity.Get();

    MetaEnitity* nearest = nullptr;
    // The strict comparison keeps the earlier enemy in the list when two are equally far.
    for (MetaEnitity* enemy : Core->MetaEnitities)
        if (enemy && !enemy->IsGameplayDestroyed && (!nearest || enemy->LineDistance < nearest->LineDistance))
            nearest = enemy;
    FocusedEntity = nearest;
    return nearest;
}

void PlayerShip::SetEndGame()
{
    FocusedEntity = nullptr;
    IsEndGame = true;
}

void PlayerShip::WarpOut()
{
    Event(*this, WarpOutArgs());
}

std::string PlayerShip::ToString() const
{
    return Utility::Format("PlayerShip (HP={0})", CurrentStrength);
}
}
