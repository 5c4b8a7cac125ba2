#pragma once

#include <memory>

namespace GameEngine
{
class BaseEntity;

// What one absorber made of a hit.
struct DamageHandleResult
{
    float NewStrength = 0;
    float HandledDamage = 0;
    // Nothing of the hit is left.
    bool IsHandled = false;

    // For a target that ignores the hit.
    static DamageHandleResult Invulnerable(float currentStrength, float incomingDamage)
    {
        return {currentStrength, incomingDamage, true};
    }
};

// One hit. Each absorber in its way takes what it can and leaves the rest, so afterwards the record tells how much
// really landed. It comes from a pool and is valid for the length of the hit.
class Damage
{
public:
    float InitialDamage = 0;
    // How hard the camera shakes when the player's hull takes it.
    float ShakingRange = 0;
    // Seconds until an enemy visibly reacts to it.
    float ReactionDelay = 0;
    BaseEntity* Source = nullptr;
    float UnhandledDamage = 0;

    // A negative damage throws.
    void Init(float initalDamage, float shakingRange, float reactionDelay, BaseEntity* source);
    bool IsHandled() const { return UnhandledDamage == 0; }
    // Wears the hit down on an absorber of this strength, and gives the strength that is left.
    float Handle(float currentStrength, DamageHandleResult& result);
};

struct ReturnDamageToPool
{
    void operator()(Damage* damage) const;
};

// Holds the result of a GetPooledDamage, and returns it to its pool.
using PooledDamage = std::unique_ptr<Damage, ReturnDamageToPool>;

class IDamageReciever
{
public:
    virtual ~IDamageReciever() = default;
    virtual DamageHandleResult ReceiveDamage(Damage& damage) = 0;
};
}
