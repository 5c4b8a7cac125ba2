#pragma once

#include "model/battle/core/Entity.h"
#include "model/battle/shapes/ResourceValue.h"
#include "model/battle/ship/Damage.h"
#include "model/battle/ship/HealInfo.h"

namespace GameEngine
{
class Line;
class MetaEnitity;
class PlayerShipPrototype;
class ResourceCollection;
class Shield;
class Weapon;
class WeaponItem;
struct PlayerShipFit;

// The player's side of a battle: a hull, a shield and the fitted weapons. What a chain yields fires the weapons and
// heals hull and shield; the battle is lost when the hull is gone.
class PlayerShip : public TickEntity
{
public:
    enum class PEventType
    {
        Damage,
        Heal
    };

    // A handler finds the kind of event with dynamic_cast.
    struct PlayerShipEventArgs
    {
        virtual ~PlayerShipEventArgs() = default;
    };

    // The hull's strength has changed.
    struct DamageArgs final : PlayerShipEventArgs
    {
        DamageArgs(PEventType eventType, float strengthChange, const Damage* damageInfo)
            : EventType(eventType), StrengthChange(strengthChange), DamageInfo(damageInfo)
        {
        }

        PEventType EventType;
        float StrengthChange;
        // Null for a heal.
        const Damage* DamageInfo;
    };

    struct WarpOutArgs final : PlayerShipEventArgs
    {
    };

    // The player's tap, or the end of the last target, has turned the weapons elsewhere.
    struct FocusChangedArgs final : PlayerShipEventArgs
    {
    };

    // What every weapon shoots at, until it is destroyed or the player taps another.
    Utility::Handle<MetaEnitity> FocusedEntity;
    std::shared_ptr<const PlayerShipFit> Config;
    float CurrentStrength = 0;
    bool IsEndGame = false;
    // Holds the shield and the weapons.
    EntityManager* ModuleManager = nullptr;
    Line* CurrentLine = nullptr;
    // In mount order.
    std::vector<Weapon*> Weapons;
    GameEngine::Shield* Shield = nullptr;
    Utility::Event<PlayerShip&, const PlayerShipEventArgs&> Event;

    static PlayerShip* Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<const PlayerShipFit> fit);
    void Start(Line* line);
    void GenerateWeapon(std::shared_ptr<WeaponItem> weaponItem, WeaponSlotId weaponSlotId);

    const PlayerShipPrototype& Prototype() const { return *_prototype; }
    float MissingStrength() const;

    // Nothing is consumed: every weapon and both heals see the full amounts.
    void ReceiveResources(const ResourceCollection& resources);
    HealInfo GetHealInfo(const ResourceValue& resourceValue) const;
    // The shield takes what it can and the hull the rest.
    DamageHandleResult ReceiveDamage(Damage& damage);

    // Called for a tapped enemy, and by a killed one to let go of it.
    void SetFocusEntity(MetaEnitity* entity);
    // The focused enemy; without one the nearest, which then stays in focus. Null when there is none.
    MetaEnitity* FindNearestTarget();

    // From here on the ship takes no damage and finds no target.
    void SetEndGame();
    void WarpOut();

    std::string ToString() const override;

protected:
    void OnTick(float dt) override;
    void OnDestroyed() override;

private:
    void FireWeapons(const ResourceCollection& resources);

    std::shared_ptr<const PlayerShipPrototype> _prototype;
};
ENUM_NAMES(PlayerShip::PEventType, Damage, Heal)
}
