#pragma once

namespace GameEngine
{
class MetaEnitity;
}

namespace Game
{
// Something in space that the player can tap to aim at. It sits on or above the collider that the tap hits.
class ITapTarget
{
public:
    // Null once the enemy is destroyed, though its view may still be on screen.
    virtual GameEngine::MetaEnitity* TapEntity() const = 0;
    virtual void OnPointerClick() = 0;

protected:
    ~ITapTarget() = default;
};
}
