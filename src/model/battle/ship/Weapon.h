#pragma once

#include "model/battle/core/Entity.h"
#include "model/battle/shapes/ResourceValue.h"
#include "model/battle/ship/WeaponAbility.h"

namespace GameEngine
{
class Board;
class Damage;
class ResourceCollection;
class WeaponItem;
class WeaponPrototype;

// A mounted weapon during a battle. It has no ammunition and no cooldown: at the end of each chain it adds up the
// resources that it accepts and fires them as one shot.
class Weapon : public Entity
{
public:
    // A handler finds the kind of event with dynamic_cast.
    struct Args
    {
        virtual ~Args() = default;
    };

    struct FireArgs final : Args
    {
        explicit FireArgs(BaseEntity* target) : FireableEntity(target) {}

        BaseEntity* FireableEntity;
    };

    struct TargetRotateArgs final : Args
    {
        explicit TargetRotateArgs(BaseEntity* target) : FireableEntity(target) {}

        BaseEntity* FireableEntity;
    };

    // Raised before the shot, also when there is nothing to shoot at.
    struct AcceptResourceArgs final : Args
    {
        explicit AcceptResourceArgs(GameEngine::ResourceValue accepted) : ResourceValue(accepted) {}

        // The weapon's own resource, and the amount after the path's multiplier.
        GameEngine::ResourceValue ResourceValue;
    };

    std::shared_ptr<WeaponItem> Config;
    GameEngine::WeaponSlotId WeaponSlotId;
    // May be null.
    std::unique_ptr<WeaponAbility> Ability;
    Utility::Event<Weapon&, const Args&> Event;

    static Weapon* Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<WeaponItem> weaponItem);
    void Start(GameEngine::WeaponSlotId weaponSlotId);

    const WeaponPrototype& Prototype() const { return *_prototype; }

    static bool CanAcceptResource(const WeaponPrototype& weaponPrototype, const Board& board, ResourceId resourceId);
    bool CanAcceptResource(ResourceId resourceId) const;
    // Before the path's multiplier.
    float CalcResourcesAmount(const ResourceCollection& resources) const;
    void ReceiveResources(const ResourceCollection* resources);
    // Without a target the shot is lost.
    void Fire(Damage& damage);
    void TargetRotate(BaseEntity* entity);

    std::string ToString() const override;

private:
    std::shared_ptr<const WeaponPrototype> _prototype;
};
}
