#pragma once

#include "model/battle/core/PooledEntity.h"

namespace GameEngine
{
// An entity that belongs to no manager: whoever creates it destroys it.
class UnmanagedEntity : public PooledEntity
{
};

// Something that advances with the battle's fixed step.
class ITickListener
{
public:
    virtual ~ITickListener() = default;

    // Raised after each step, with its length.
    Utility::Event<float> Ticked;

    void Tick(float dt)
    {
        OnTick(dt);
        Ticked(dt);
    }

protected:
    virtual void OnTick(float dt) = 0;
};

// Ticked by its owner.
class UnmanagedTickEntity : public UnmanagedEntity, public ITickListener
{
};
}
