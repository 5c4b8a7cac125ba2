#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/tween/Tween.h"
#include "screens/map/nodes/BaseMapNode.h"

namespace Engine
{
class Collider;
}

namespace Game
{
class MaskedSimplePopup;
class SimpleAudioRef;

// What level pins and chests share: they are tapped, they pulse when they want to be, and they say in a bubble why a
// tap was refused.
class PulsingMapNode : public BaseMapNode, public Engine::IPointerHandler
{
public:
    DESCRIBED(PulsingMapNode);

    void Fade(bool isVisible, bool instant) override;

protected:
    void Wake() override;

    // Pulses, after a moment, until ResetHighlight.
    void StartHighlight();
    virtual void ResetHighlight();

    void Refuse(std::string hint);

    bool isHighlight = false;
    Engine::Ref<Engine::Collider> _collider;
    // The part that grows under the pointer.
    Engine::Ref<Engine::SceneObject> _visualTr;
    Engine::Ref<Engine::SpriteRenderer> _mainRenderer;
    Engine::AssetRef<SimpleAudioRef> _disabledTap;

private:
    void KeepHintInView();
    void SetHighlighted(float delay);
    // Each adds its half of a beat to the pulse.
    void ScaleUp();
    void ScaleDown();

    // The part that pulses, and its glow.
    Engine::Ref<Engine::SceneObject> _localVisualTr;
    Engine::Ref<Engine::SpriteRenderer> _auxRenderer;
    Engine::Ref<MaskedSimplePopup> _hintPopUp;
    Engine::Sequence _pulse;
};
}
