/*
 * Keeps entities in two sets, by whether they tick. An entity hears of joining or leaving only
 * after its set has changed, so a refused call throws before the entity learns of it.
 */
#include "model/battle/core/EntityManager.h"

namespace GameEngine
{
void EntityManager::AddEntity(Entity* entity)
{
    auto* ticking = dynamic_cast<TickEntity*>(entity);
    if (!(ticking ? TickEntities.Add(ticking) : Entities.Add(entity)))
        throw GameEngineException("Failed add enity {0} to manager {1}", entity, *this);
    entity->OnAddedToManager(this);
}

void EntityManager::RemoveEntity(Entity* entity)
{
    // Must test the same type as AddEntity, or the search would go to the wrong set.
    auto* ticking = dynamic_cast<TickEntity*>(entity);
    if (!(ticking ? TickEntities.Remove(ticking) : Entities.Remove(entity)))
        throw GameEngineException("Failed remove enity {0} from manager {1}", entity, *this);
    entity->OnRemovedFromManager(this);
}

void EntityManager::OnTick(float dt)
{
    TickEntities.ForEach([dt](TickEntity& entity) { entity.Tick(dt); });
}

void EntityManager::OnDestroyed()
{
    Entities.DestroyAll();
    TickEntities.DestroyAll();
}
}
