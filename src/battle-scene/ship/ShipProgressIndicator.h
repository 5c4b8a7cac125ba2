#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"
#include "ui/Refs.h"

namespace Game
{

enum class EBarChangeDirection
{
    BarUp,
    BarDown
};

// The gauge of the hull or of the shield. It slides in for a battle, counts towards each new value, and flashes and
// sparkles while it does.
class ShipProgressIndicator : public Engine::Component
{
public:
    DESCRIBED(ShipProgressIndicator);

    void SetVisible(bool visible, bool instant);
    void Show() { SetVisible(true, false); }
    void Hide() { SetVisible(false, false); }
    // A count that is still running jumps to its end first.
    void UpdateValues(float current, float max, bool instant);

    // The sparkles of a rise or a fall: starting one stops the other.
    void SetBarChangeEffect(float share);
    void StartBarChangeEffect(EBarChangeDirection direction);
    void StopBarChangeEffect(EBarChangeDirection direction);
    void StopAllBarChangeEffect();
    static EBarChangeDirection Reverse(EBarChangeDirection direction);
    Engine::ParticleSystem* GetParticleSystem(EBarChangeDirection direction) const;

private:
    void Wake() override;
    void ShowProgress(float progress, float value);

    Engine::AssetRef<ShipProgressIndicatorRef> _ref;
    Engine::Ref<Engine::SpriteRenderer> _fill;
    Engine::Ref<Engine::SceneObject> _maskRect;
    Engine::Ref<Engine::WorldText> _maxText;
    Engine::Ref<Engine::WorldText> _currentText;
    std::string _format;
    Engine::Color _color;
    Engine::Gradient _increase;
    Engine::Gradient _decrease;
    Engine::Ref<Engine::ParticleSystem> _plusEffectParticleSystem;
    Engine::Ref<Engine::ParticleSystem> _minusEffectParticleSystem;
    float _hidePos = 0;
    float _showPos = 0;

    float _max = 0;
    float _progress = 0;
    float _prevProgress = 0;
    Engine::Tween _progressAnim;
    Engine::Tween _colorAnim;
};
}
