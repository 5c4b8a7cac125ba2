/*
 * Plays two particle systems, at once or after a delay, and on the first frame takes its lifetime
 * from the duration of the main one.
 */
#include "battle-scene/effects/ExplosiveEffectBase.h"

#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"

namespace Game
{
using namespace Engine;

DESCRIBE(ExplosiveEffectBase)
{
    BASE(EntityLife);
    FIELDS(_mainGlow, _shardsGlow);
}

void ExplosiveEffectBase::FirstFrame()
{
    timeLife = _mainGlow->Duration;
    StartLife();
}

void ExplosiveEffectBase::Explosion()
{
    _mainGlow->Play();
    _shardsGlow->Play();
}

Routine ExplosiveEffectBase::WaitAndExplode(float delay)
{
    co_await Delay(delay);
    Explosion();
}
}
