/*
 * Ties an entity to its manager and keeps its list of modifiers together with a journal of their
 * changes. AddModifier and RemoveModifier edit the list, write the journal and then publish an
 * event, while Undo plays the journal backwards to take back steps of a path. Each journal entry
 * carries the path's index at that moment, so an undo knows where to stop.
 */
#include "model/battle/core/Entity.h"

#include "model/battle/board/Board.h"
#include "model/battle/core/Core.h"
#include "model/battle/core/EntityManager.h"
#include "model/battle/shapes/Modifiers.h"
#include "utility/Log.h"

namespace GameEngine
{
using Utility::Format;
using Utility::Require;

std::string Entity::PathOp::ToString() const
{
    return Format("{0} {1} {2}", Index, IsAdded ? "Added" : "Removed", Modifier);
}

EventBus& Entity::BusOf(const EntityCreateArgs& createArgs)
{
    return *createArgs.Core->EventBus;
}

void Entity::Join(const EntityCreateArgs& createArgs)
{
    Core = createArgs.Core;
    Require(createArgs.EntityManager, "The new entity's manager").AddEntity(this);
}

void Entity::Release()
{
    // Cleared directly, so no ModifierRemoved event goes out and no removal is journalled.
    Modifiers.clear();
    _hasModifiers = false;
    _undo.clear();
    _isUndoing = false;
    if (Manager)
        Manager->RemoveEntity(this);
}

void Entity::Transfer(EntityManager* entityManager)
{
    if (!Manager)
        throw GetException(Format("Current manager is NULL. Transfer manager {0}", entityManager), "Transfer");
    // OnAddedToManager throws while Manager is set, so the old one must let go first.
    Manager->RemoveEntity(this);
    Require(entityManager, "The entity's new manager").AddEntity(this);
}

void Entity::OnAddedToManager(EntityManager* entityManager)
{
    if (!entityManager)
        throw GetException("New manager is NULL", "OnAddedToManager");
    if (Manager)
        throw GetException(Format("Current manager {0} is not NULL. New manager {1}", Manager, entityManager),
                           "OnAddedToManager");
    Manager = entityManager;
}

void Entity::OnRemovedFromManager(EntityManager* entityManager)
{
    if (!Manager)
        throw GetException(Format("Current manager is NULL. Remove manager {0}", entityManager),
                           "OnRemovedFromManager");
    if (Manager != entityManager)
        throw GetException(Format("Current manager {0} not match with removed manager {1}", Manager, entityManager),
                           "OnRemovedFromManager");
    Manager = nullptr;
}

bool Entity::AddModifier(ModifierPtr modifier, bool recordUndo, bool makeCopy)
{
    if (!CanAddModifier(Require(modifier, "The modifier")))
        return false;
    // The clone gives each entity its own object, since removal finds a modifier by pointer. Undo
    // passes false, because older journal entries still point to the very object that it puts
    // back.
    if (makeCopy)
        modifier = modifier->Clone();

    _hasModifiers = true;
    OnBeforeAddModifier(*modifier);
    Modifiers.push_back(modifier);
    if (recordUndo)
        RecordUndo(true, modifier);
    OnAddModifier(modifier);
    return true;
}

bool Entity::RemoveModifier(int index, bool)
{
    if (index < 0 || index >= std::ssize(Modifiers))
        return false;

    // Held in a local, the modifier outlives the erase and can still be journalled and published.
    const ModifierPtr modifier = std::move(Modifiers[index]);
    Modifiers.erase(Modifiers.begin() + index);
    RecordUndo(false, modifier);
    OnRemoveModifier(modifier);
    return true;
}

bool Entity::RemoveModifier(const ModifierPtr& modifier, bool)
{
    // The flag stays true after the list runs empty, so only an entity that got no modifier since
    // Release fails here without a log entry.
    if (!_hasModifiers)
        return false;
    const auto found = std::ranges::find(Modifiers, modifier);
    if (found == Modifiers.end())
        return Utility::Log::E(Format("{0}: Modifier {1} not found", *this, modifier), false);
    return RemoveModifier(static_cast<int>(found - Modifiers.begin()));
}

bool Entity::RemoveModifier(const ModifierSelector& selector)
{
    for (int index = 0; index < std::ssize(Modifiers); ++index)
        if (selector(*Modifiers[index]))
            return RemoveModifier(index);
    return false;
}

int Entity::RemoveModifiers(const ModifierSelector& selector)
{
    // By index, because removing a bomb's mark may remove others from this very list.
    int removed = 0;
    // Only a kept modifier advances the index, because a removal slides the next one into it. The
    // result counts this loop's own removals, not others that they cause.
    for (int index = 0; index < std::ssize(Modifiers);)
    {
        if (selector(*Modifiers[index]))
            removed += RemoveModifier(index);
        else
            ++index;
    }
    return removed;
}

void Entity::RecordUndo(bool add, ModifierPtr modifier)
{
    if (!_isUndoing)
        _undo.push_back({Require(Core->Board, "The board").MatchPath->Index(), std::move(modifier), add});
}

void Entity::Undo(int index)
{
    // While this is set RecordUndo writes nothing; otherwise each reversal would add a new entry
    // for the loop to take back.
    _isUndoing = true;
    // With entries at indexes 0, 1, 2 and 2, Undo(2) takes back the last two, newest first, and
    // Undo(0) takes back all four.
    while (!_undo.empty() && _undo.back().Index >= index)
    {
        const PathOp change = std::move(_undo.back());
        _undo.pop_back();
        if (change.IsAdded)
            RemoveModifier(change.Modifier);
        else
            AddModifier(change.Modifier, true, false);
    }
    _isUndoing = false;
}

void Entity::OnAddModifier(const ModifierPtr& modifier)
{
    NotifyBaseEntityEvent(ModifyerEventArgs(BaseEventType::ModifierAdded, modifier));
}

void Entity::OnRemoveModifier(const ModifierPtr& modifier)
{
    NotifyBaseEntityEvent(ModifyerEventArgs(BaseEventType::ModifierRemoved, modifier));
}
}
