#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Game
{
class BackgroundVisualIdWrapper;

// The star of the current backdrop, with a corona of particles. Its look changes at once; only its size moves.
class StarVisual : public Engine::Component
{
public:
    DESCRIBED(StarVisual);

    void CrossFadeTo(const BackgroundVisualIdWrapper& data, bool instant);
    void SetStarData(const BackgroundVisualIdWrapper& data);

private:
    Engine::Ref<Engine::ParticleSystem> _mainParticleSystem;
    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
    Engine::Tween _anim;
};
}
