#pragma once

#include "model/battle/core/Entity.h"
#include "model/battle/core/EntitySet.h"

namespace GameEngine
{
// Owns a group of entities, ticks those that tick, and destroys what is left in it with itself. Nothing may join or
// leave while it ticks; the battle's queues exist for that.
class EntityManager : public UnmanagedTickEntity
{
public:
    EntitySet<Entity> Entities;
    EntitySet<TickEntity> TickEntities;

    static EntityManager* Create() { return ClassPool<EntityManager>::Get(); }

    void AddEntity(Entity* entity);
    void RemoveEntity(Entity* entity);

protected:
    void OnTick(float dt) override;
    void OnDestroyed() override;
};
}
