/*
 * Keeps the account of one hit: Init enters the whole amount as unhandled, and each Handle moves a
 * part of it to an absorber.
 */
#include "model/battle/ship/Damage.h"

#include "model/battle/core/BaseEntity.h"
#include "utility/pools/ClassPool.h"

namespace GameEngine
{
void Damage::Init(float initalDamage, float shakingRange, float reactionDelay, BaseEntity* source)
{
    if (initalDamage < 0)
        throw GameEngineException("Negative damage {0} from entity {1}", initalDamage, source);
    InitialDamage = initalDamage;
    ShakingRange = shakingRange;
    ReactionDelay = reactionDelay;
    Source = source;
    UnhandledDamage = initalDamage;
}

float Damage::Handle(float currentStrength, DamageHandleResult& result)
{
    // A hit of 30 on strength 20 takes 20 and leaves 10. The last absorber takes exactly the
    // remainder, so the comparison with zero in IsHandled holds.
    const float taken = IsHandled() ? 0 : std::min(currentStrength, UnhandledDamage);
    UnhandledDamage -= taken;
    result = {currentStrength - taken, taken, IsHandled()};
    return result.NewStrength;
}

void ReturnDamageToPool::operator()(Damage* damage) const
{
    ReturnClass(damage);
}
}
