#pragma once

#include "battle-scene/entity/EntityLife.h"
#include "engine/render/ParticleSystem.h"

namespace Game
{
// An explosion of particles that removes itself when its main system has run its course.
class ExplosiveEffectBase : public EntityLife
{
public:
    DESCRIBED(ExplosiveEffectBase);

    // For systems that do not play as soon as they are made.
    void Explosion();
    void ExplosionWithDelay(float delay) { _waitRoutine = WaitAndExplode(delay); }

private:
    void FirstFrame() override;
    Engine::Routine WaitAndExplode(float delay);

    Engine::Ref<Engine::ParticleSystem> _mainGlow;
    Engine::Ref<Engine::ParticleSystem> _shardsGlow;
    Engine::Routine _waitRoutine;
};
}
