#pragma once

#include "model/battle/core/BaseEntity.h"
#include "utility/pools/ClassPool.h"

namespace GameEngine
{
// An entity that lives in a ClassPool. Destroying it is logical: the object stays at its address with its old field
// values, so every factory must reset what it uses, and long-lived references are handles.
class PooledEntity : public BaseEntity, public IPoolableClass
{
public:
    void CreateFromPool(std::function<void()> onDestroyAction) final;
    void DestroyToPool() final;

protected:
    // The class's own clean-up, before Destroyed is raised.
    virtual void OnDestroyed() {}
    // What must stay in place until the handlers of Destroyed have run.
    virtual void Release() {}

private:
    std::function<void()> _onDestroyAction;
};
}
