#pragma once

#include "model/battle/core/EventBus.h"
#include "model/battle/core/UnmanagedEntity.h"

namespace GameEngine
{
class Core;
class EntityManager;

// What every entity factory takes.
struct EntityCreateArgs
{
    // The sender of the new entity's created-event.
    BaseEntity* Creator = nullptr;
    GameEngine::Core* Core = nullptr;
    GameEngine::EntityManager* EntityManager = nullptr;
};

// An entity that belongs to one manager, which destroys it at the latest with itself. It may carry modifiers, and logs
// every change to them under the index of the path being drawn, so that backing the path up can undo it.
class Entity : public PooledEntity
{
public:
    using ModifierPtr = std::shared_ptr<Modifier>;
    using ModifierSelector = std::function<bool(const Modifier&)>;

    struct PathOp
    {
        int Index = 0;
        ModifierPtr Modifier;
        bool IsAdded = false;

        std::string ToString() const;
    };

    EntityManager* Manager = nullptr;
    GameEngine::Core* Core = nullptr;
    std::vector<ModifierPtr> Modifiers;

    // Arguments for a child of this entity, in its own manager or in another.
    EntityCreateArgs GetEntityCreateArgs() { return {this, Core, Manager}; }
    EntityCreateArgs GetEntityCreateArgs(EntityManager* entityManager) { return {this, Core, entityManager}; }

    void Transfer(EntityManager* entityManager);
    void OnAddedToManager(EntityManager* entityManager);
    void OnRemovedFromManager(EntityManager* entityManager);

    // False when the entity refuses it.
    bool AddModifier(ModifierPtr modifier, bool recordUndo, bool makeCopy = true);
    // Modifiers are shared, so a removed one lives on while anyone holds it: there is no pool to hand it back to, and
    // `returnToPool` changes nothing.
    bool RemoveModifier(int index, bool returnToPool = true);
    // One that the entity does not carry is logged as an error, once it has taken any.
    bool RemoveModifier(const ModifierPtr& modifier, bool returnToPool = true);
    // The first that the selector accepts.
    bool RemoveModifier(const ModifierSelector& selector);
    int RemoveModifiers(const ModifierSelector& selector);

    void RecordUndo(bool add, ModifierPtr modifier);
    // Reverts the changes made at this path index and later, newest first.
    void Undo(int index);
    void ClearUndo() { _undo.clear(); }
    bool HasUndo() const { return !_undo.empty(); }

    // The first half of every factory: a T from its pool, in its battle and its manager.
    template <class T>
    static T* Init(const EntityCreateArgs& createArgs)
    {
        return Init(ClassPool<T>::Get(), createArgs);
    }

    // Puts an entity already taken from its pool in the battle and the manager of `createArgs`.
    template <class T>
    static T* Init(T* entity, const EntityCreateArgs& createArgs)
    {
        static_cast<Entity*>(entity)->Join(createArgs);
        return entity;
    }

    // The last step of the factory of a class that has a view.
    template <class T>
    static void NotifyCreated(const EntityCreateArgs& createArgs, T* entity)
    {
        BusOf(createArgs).Publish<CreatedEvent<T>>(createArgs.Creator, {entity});
    }

    // Pooled arguments for an event of the entity's own; the raiser hands them back after the call.
    template <class T>
    static T* GetEventArgs()
    {
        return SimpleClassPool<T>::Get();
    }

    // Whether the entity would take this modifier now. Only cells and pieces take any.
    virtual bool CanAddModifier(const Modifier&) const { return false; }

protected:
    bool IsUndoing() const { return _isUndoing; }

    virtual void OnBeforeAddModifier(const Modifier&) {}
    virtual void OnAddModifier(const ModifierPtr& modifier);
    virtual void OnRemoveModifier(const ModifierPtr& modifier);

private:
    static EventBus& BusOf(const EntityCreateArgs& createArgs);
    void Join(const EntityCreateArgs& createArgs);
    void Release() final;

    std::vector<PathOp> _undo;
    bool _isUndoing = false;
    // Whether this life has taken a modifier: only then is a missing one worth a line in the log.
    bool _hasModifiers = false;
};

// Ticked by its manager.
class TickEntity : public Entity, public ITickListener
{
};
}
