/*
 * Ties a view to one entity: Bind subscribes to the entity and its bus, and the entity's lifecycle
 * events then drive the view's virtual handlers. When the entity is destroyed, the view stops
 * listening first, and then its object goes at once or by way of OnSuspendedDestroy. The flag
 * _isDestroyed is shared by all the ways out, so the object is destroyed only once.
 */
#include "battle-scene/entity/BaseEntityWrapper.h"

#include "engine/assets/ContentFields.h"
#include "model/battle/core/Core.h"

namespace Game
{
using GameEngine::BaseEntity;
using Utility::SubAction;

namespace
{
// A member of a battle leads to the bus through its Core, and a Core gives its own. For any other
// entity this is null, and Listen then does nothing.
GameEngine::EventBus* BusOf(BaseEntity& entity)
{
    const auto* member = dynamic_cast<GameEngine::Entity*>(&entity);
    const auto* core = member ? member->Core : dynamic_cast<GameEngine::Core*>(&entity);
    return core ? core->EventBus : nullptr;
}
}

DESCRIBE(BaseEntityWrapper)
{
    BASE(Engine::Component);
    FIELDS(_suspendDestroy);
}

void BaseEntityWrapper::Bind(BaseEntity& entity)
{
    _entity = &entity;
    _bus = BusOf(entity);
    entity.BaseEntityEvent.Subscribe(this, &BaseEntityWrapper::OnBaseEntityEvent);
    entity.Wrapper = Engine::Ref<BaseEntityWrapper>(this);
    TakeEntityName();
    EventsAction(SubAction::Subscribe);
}

void BaseEntityWrapper::OnBaseEntityEvent(BaseEntity&, const BaseEntity::BaseEntityEventArgs& args)
{
    using enum BaseEntity::BaseEventType;
    switch (args.EventType)
    {
    case Started: return OnStarted();
    case Loaded: return OnLoaded();
    case ModifierAdded:
    case ModifierRemoved: return OnModifierEvent(dynamic_cast<const ModifierArgs&>(args));
    case Destroyed: return OnDestroyed();
    case Stopped: return;
    }
}

void BaseEntityWrapper::OnDestroyed()
{
    // This comes before the _isDestroyed test, so a view whose object went first still lets go of
    // the bus and the entity.
    EventsAction(SubAction::UnSubscribe);
    if (_entity)
        _entity->BaseEntityEvent.Unsubscribe(this, &BaseEntityWrapper::OnBaseEntityEvent);

    if (_isDestroyed)
        return;
    if (_suspendDestroy)
        OnSuspendedDestroy();
    else
        DestroyObject();
}

Engine::Routine BaseEntityWrapper::OnSuspendedDestroy()
{
    DestroyObject();
    co_return;
}

void BaseEntityWrapper::Teardown()
{
    // When the object is torn down from elsewhere, a later DestroyObject must not destroy it
    // again.
    _isDestroyed = true;
}

void BaseEntityWrapper::TakeEntityName()
{
    if (_entity)
        Owner().Name = _entity->ToString();
}

void BaseEntityWrapper::DestroyObject()
{
    if (!std::exchange(_isDestroyed, true))
        Owner().Destroy();
}

BaseEntityWrapper* BaseEntityExtensions::LiveWrapper(const BaseEntity* entity)
{
    // The pointer form of any_cast gives null, not an exception, when Wrapper is empty or holds
    // another type.
    const auto* view = entity ? std::any_cast<Engine::Ref<BaseEntityWrapper>>(&entity->Wrapper) : nullptr;
    return view && *view && !(*view)->IsGone() ? view->Get() : nullptr;
}
}
