#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "model/battle/core/Entity.h"
#include "model/battle/core/EventBus.h"
#include "utility/Handle.h"

namespace Game
{
// The view of one entity of a battle. The model never calls a view: the view follows its entity's lifecycle and listens
// to the battle's bus. A view may outlive its entity to play a death, and by then the entity may be someone else, so
// it copies what it still needs before OnDestroyed returns.
class BaseEntityWrapper : public Engine::Component
{
public:
    DESCRIBED(BaseEntityWrapper);

    // Null once the entity is destroyed.
    GameEngine::BaseEntity* GetEntity() const { return _entity.Get(); }
    // Its object is destroyed, or will be when this frame ends.
    bool IsGone() const { return _isDestroyed; }

protected:
    using ModifierArgs = GameEngine::BaseEntity::ModifyerEventArgs;

    // Every bus subscription of the view, listed once: it is called to make them and again to undo them.
    virtual void EventsAction(Utility::SubAction subAction) {}
    virtual void OnStarted() { TakeEntityName(); }
    virtual void OnLoaded() { TakeEntityName(); }
    virtual void OnDestroyed();
    virtual void OnModifierEvent(const ModifierArgs& args) {}
    // With _suspendDestroy, this runs in place of the object's destruction, and must end with it.
    virtual Engine::Routine OnSuspendedDestroy();
    void Teardown() override;

    void Bind(GameEngine::BaseEntity& entity);
    void TakeEntityName();
    void DestroyObject();

    // Null once the battle is over.
    GameEngine::EventBus* Bus() const { return _bus.Get(); }

    // Subscribes or removes one of the view's methods.
    template <class TEvent, class View, class Args>
    void Listen(Utility::SubAction subAction, void (View::*handler)(GameEngine::IEventSender*, const Args&))
    {
        if (_bus)
            _bus->Sub<TEvent>(subAction, static_cast<View*>(this), handler);
    }

    template <class T>
    using CreatedArgs = GameEngine::BaseEntity::CreatedEventArgs<T>;

    // The same for the announcement of a new T.
    template <class T, class View>
    void DoSubAction(Utility::SubAction subAction,
                     void (View::*handler)(GameEngine::IEventSender*, const CreatedArgs<T>&))
    {
        Listen<GameEngine::BaseEntity::CreatedEvent<T>>(subAction, handler);
    }

    bool _suspendDestroy = false;

private:
    void OnBaseEntityEvent(GameEngine::BaseEntity& entity, const GameEngine::BaseEntity::BaseEntityEventArgs& args);

    Utility::Handle<GameEngine::BaseEntity> _entity;
    Utility::Handle<GameEngine::EventBus> _bus;
    bool _isDestroyed = false;
};

// A view of a TEntity, made by a TData. Its description names BaseEntityWrapper as its base.
template <class TEntity, class TData>
class BaseEntityWrapperOf : public BaseEntityWrapper
{
public:
    Utility::Handle<TEntity> Entity;
    TData* Data = nullptr;

    // An override calls this first.
    virtual void Init(TEntity& baseEntity, TData& data)
    {
        Entity = &baseEntity;
        Data = &data;
        Bind(baseEntity);
    }
};

namespace BaseEntityExtensions
{
BaseEntityWrapper* LiveWrapper(const GameEngine::BaseEntity* entity);

// Null when there is no entity, or its view is gone or is not a T. T may be an interface.
template <class T = BaseEntityWrapper>
T* GetWrapper(const GameEngine::BaseEntity* entity)
{
    return dynamic_cast<T*>(LiveWrapper(entity));
}

template <class T>
bool TryGetWrapper(const GameEngine::BaseEntity* entity, T*& wrapper)
{
    wrapper = GetWrapper<T>(entity);
    return wrapper != nullptr;
}
}
}
