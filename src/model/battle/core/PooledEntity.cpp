/*
 * Guards one life in the pool: a stored return action means the entity is alive.
 */
#include "model/battle/core/PooledEntity.h"

namespace GameEngine
{
void PooledEntity::CreateFromPool(std::function<void()> onDestroyAction)
{
    if (_onDestroyAction)
        throw GetException("Already created", "CreateFromPool");
    _onDestroyAction = std::move(onDestroyAction);
}

void PooledEntity::DestroyToPool()
{
    // Emptied first, so destroying it again from OnDestroyed or a handler throws instead of
    // returning it twice.
    const auto returnToPool = std::exchange(_onDestroyAction, nullptr);
    if (!returnToPool)
        throw GetException("Already destroyed", "DestroyToPool");

    OnDestroyed();
    NotifyBaseEntityEvent(BaseEventType::Destroyed);
    Release();
    EndLife();
    returnToPool();
}
}
