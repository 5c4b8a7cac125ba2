#pragma once

#include "engine/input/Collider.h"

#include <array>

namespace Utility::SceneKit
{
// Which colliders an overlap test counts. Each With gives a changed copy.
struct ContactFilter
{
    Engine::LayerMask Layers;
    Engine::Vector2 Depth{-INFINITY, INFINITY};
    // Of the direction from the other collider's middle to the tested one's, in degrees from -180 to 180.
    Engine::Vector2 NormalAngles{-180, 180};
    bool Triggers = false;

    ContactFilter WithLayerMask(Engine::LayerMask layerMask) const
    {
        return {layerMask, Depth, NormalAngles, Triggers};
    }
    ContactFilter WithDepth(float minDepth, float maxDepth) const
    {
        return {Layers, {minDepth, maxDepth}, NormalAngles, Triggers};
    }
    ContactFilter WithDepth(float depthDelta) const { return WithDepth(-depthDelta, depthDelta); }
    ContactFilter WithNormalAngles(float minNormalAngle, float maxNormalAngle) const
    {
        return {Layers, Depth, {minNormalAngle, maxNormalAngle}, Triggers};
    }
    ContactFilter WithNormalAngles(float normalAngleDelta) const
    {
        return WithNormalAngles(-normalAngleDelta, normalAngleDelta);
    }
    ContactFilter WithTriggers() const { return {Layers, Depth, NormalAngles, true}; }
};

struct PhysicsExtensions
{
    static ContactFilter WithLayerMask(const ContactFilter& filter, Engine::LayerMask layerMask)
    {
        return filter.WithLayerMask(layerMask);
    }
    static ContactFilter WithDepth(const ContactFilter& filter, float depthDelta)
    {
        return filter.WithDepth(depthDelta);
    }
    static ContactFilter WithDepth(const ContactFilter& filter, float minDepth, float maxDepth)
    {
        return filter.WithDepth(minDepth, maxDepth);
    }
    static ContactFilter WithNormalAngles(const ContactFilter& filter, float normalAngleDelta)
    {
        return filter.WithNormalAngles(normalAngleDelta);
    }
    static ContactFilter WithNormalAngles(const ContactFilter& filter, float minNormalAngle, float maxNormalAngle)
    {
        return filter.WithNormalAngles(minNormalAngle, maxNormalAngle);
    }
    static ContactFilter WithTriggers(const ContactFilter& filter) { return filter.WithTriggers(); }

    // The result of the last Cast.
    static inline std::array<Engine::Collider*, 16> SHARED_HITS{};

    // How many colliders on other objects overlap this one, as far as SHARED_HITS has room.
    static int Cast(const Engine::Collider& collider, const ContactFilter& filter);
};

enum class CollisionsStateType
{
    Enabled = 0,
    Enabling = 1,
    Disabled = 2
};

// Moves an object between two layers, and back to the enabled one only once nothing overlaps it.
class CollisionState
{
public:
    bool Enabled = false; // what is wanted

    CollisionsStateType CurrentState() const { return _currentState; }
    void Init(Engine::SceneObject& object, bool enabled, int enabledLayer, int disabledLayer);
    void SetState(Engine::SceneObject& object, CollisionsStateType state);
    void Update(Engine::SceneObject& object, const Engine::Collider& collider, Engine::LayerMask layerMask);

private:
    CollisionsStateType _currentState = CollisionsStateType::Enabled;
    int _enabledLayer = 0;
    int _disabledLayer = 0;
};
}
