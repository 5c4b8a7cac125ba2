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
// A gate that switches the map to another episode. It appears once the node before it is completed.
class EpisodeLink : public BaseMapNode, public Engine::IPointerHandler
{
public:
    DESCRIBED(EpisodeLink);

    void Init(Game::MapPanel& panel, MapTree::EpisodeLinkNode& node, StatePtr nodeState);
    // Fading out stops the arrows for good.
    void Fade(bool isVisible, bool instant) override;

    void OnPointerEnter(const Engine::PointerEvent&) override { Enlarge(*_visualTr, true); }
    void OnPointerExit(const Engine::PointerEvent&) override { Enlarge(*_visualTr, false); }
    void OnPointerDown(const Engine::PointerEvent&) override;

private:
    void Wake() override;
    void SetArrowState(bool active);
    void SetHighlighted();
    void AppendArrowWave(float alpha, float duration, Engine::Ease ease);
    void AnimKill() { std::exchange(seq, {}).Stop(); }

    Engine::Sequence seq;
    MapTree::EpisodeLinkNode* _node = nullptr;
    Engine::Ref<Engine::Collider> _collider;
    Engine::Ref<Engine::SpriteRenderer> _back;
    // In the order in which they light up.
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _arrows;
    Engine::Ref<Engine::SceneObject> _visualTr;
};
}
