/*
 * Turns a loot config into a pooled object that carries the amount and the source, and shares
 * ownership of the config.
 */
#include "model/battle/enemies/Drop.h"

#include "utility/pools/ClassPool.h"

namespace GameEngine
{
Drop* DropConfig::CreateDrop(float amount, BaseEntity* source) const
{
    // Throws std::bad_weak_ptr unless a shared_ptr already owns this config.
    return Drop::Create(shared_from_this(), amount, source);
}

Drop* Drop::Create(std::shared_ptr<const DropConfig> config, float amount, BaseEntity* source)
{
    Drop* drop = SimpleClassPool<Drop>::Get();
    drop->Config = std::move(config);
    drop->Amount = amount;
    drop->Source = source;
    return drop;
}

void Drop::DestroyToPool()
{
    EndLife();
    ReturnClass(this);
}
}
