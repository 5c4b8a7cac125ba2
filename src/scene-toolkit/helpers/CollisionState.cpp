/*
 * Switches an object between two layers and holds back the return to the enabled one while
 * something overlaps it. Update compares the wanted Enabled flag with the current state and asks
 * Cast whether the place is free, and SetState then changes the layer. Cast leaves its hits in one
 * shared array, so the next call overwrites them.
 */
#include "scene-toolkit/helpers/CollisionState.h"

namespace Utility::SceneKit
{
int PhysicsExtensions::Cast(const Engine::Collider& collider, const ContactFilter& filter)
{
    const auto within = [](float value, Engine::Vector2 range) { return value >= range.x && value <= range.y; };
    int count = 0;
    for (Engine::Collider* other : Engine::Collider::Running(filter.Layers))
    {
        const Engine::Vector2 normal = collider.Bounds().Center() - other->Bounds().Center();
        const bool counts = &other->Owner() != &collider.Owner() && (filter.Triggers || !other->IsTrigger) &&
                            within(other->Owner().Position().z, filter.Depth) &&
                            within(glm::degrees(std::atan2(normal.y, normal.x)), filter.NormalAngles);
        // With 16 hits stored, further colliders are neither tested nor counted, so a result of 16
        // means at least 16.
        if (counts && count < std::ssize(SHARED_HITS) && collider.Overlaps(*other))
            SHARED_HITS[count++] = other;
    }
    // Entries from this count on may be left over from earlier calls.
    return count;
}

void CollisionState::Init(Engine::SceneObject& object, bool enabled, int enabledLayer, int disabledLayer)
{
    Enabled = enabled;
    _enabledLayer = enabledLayer;
    _disabledLayer = disabledLayer;
    SetState(object, enabled ? CollisionsStateType::Enabled : CollisionsStateType::Disabled);
}

void CollisionState::SetState(Engine::SceneObject& object, CollisionsStateType state)
{
    // Enabling still uses the disabled layer, so a blocked object stays there.
    if (std::exchange(_currentState, state) != state)
        object.SetLayer(state == CollisionsStateType::Enabled ? _enabledLayer : _disabledLayer);
}

void CollisionState::Update(Engine::SceneObject& object, const Engine::Collider& collider, Engine::LayerMask layerMask)
{
    if (!Enabled)
        SetState(object, CollisionsStateType::Disabled);
    else if (_currentState != CollisionsStateType::Enabled)
    {
        // Only an object that is not yet enabled is tested, so a later overlap does not push it
        // back.
        const bool blocked = PhysicsExtensions::Cast(collider, ContactFilter().WithLayerMask(layerMask)) > 0;
        SetState(object, blocked ? CollisionsStateType::Enabling : CollisionsStateType::Enabled);
    }
}
}
