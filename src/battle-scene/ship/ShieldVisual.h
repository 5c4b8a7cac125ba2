#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "model/battle/ship/ShieldStats.h"

namespace Game
{
class ShieldData;
class ShieldFrame;

// The dome over the ship. Its colour is a blend of three animated weights: whether the shield is up, a pulse while it
// is nearly spent, and a flash for each hit. The last two show only as far as the first does.
class ShieldVisual : public Engine::Component
{
public:
    DESCRIBED(ShieldVisual);

    Engine::AssetRef<ShieldData> Data;
    GameEngine::ShieldStats Config;
    Engine::Ref<ShieldFrame> Frame;

    void Init(ShieldFrame& frame, const GameEngine::ShieldStats& stats);
    // Only a shield that is switched on follows its strength.
    void SetActive(bool active, bool instant);
    void CheckChangeStreinght(float share);
    void Hit(float damage);
    void Destroy() { Owner().Destroy(); }
    void UpdateGraphics();
    void AnimateActive(bool active);
    void AnimateHit();
    void AnimateCritical(bool critical);

private:
    void Update() override { UpdateGraphics(); }
    // Up to 1 and down to 0.
    Engine::Sequence Pulse(float ShieldVisual::* weight, float upDuration, float downDuration);

    Engine::Ref<Engine::SpriteRenderer> _shieldRenderer;
    Engine::Tween _activeAnim;
    Engine::Tween _hitSequence;
    Engine::Tween _criticalSequence;
    bool _isActive = false;
    float _prevStrength = 0;
    float _active = 0;
    float _hit = 0;
    float _critical = 0;
};
}
