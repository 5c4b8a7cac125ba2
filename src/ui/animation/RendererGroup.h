#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "ui/Fwd.h"
#include "ui/panels/PanelData.h"

namespace Game
{
// Fades sprites and world texts together, as an alpha group does for widgets. It shows over the data's visibleOutTime
// and hides over its visibleInTime, the reverse of a panel.
class RendererGroup : public Engine::Component
{
public:
    DESCRIBED(RendererGroup);

    using RendererRef = Engine::Ref<Engine::SpriteRenderer>;

    // How many renderers it woke with; those after them were added later.
    int staticElementCount = 0;

    // Done when the sprites are; the texts follow one after another.
    Engine::Task<> Fade(bool isVisible, bool instant = false);
    Engine::Task<> FadeRendedrer(bool isFade, RendererRef renderer, bool instant = false);
    // One animation drives them all, from the first one's alpha.
    Engine::Task<> FadeRendedrer(bool isFade, std::vector<RendererRef> rendererList, bool instant = false);
    Engine::Task<> TextRendedrer(bool isFade, Engine::Ref<Engine::WorldText> text, bool instant = false);
    void RenderersFadeReset();
    void TextsFadeReset();

    int RendererElementCount() const { return static_cast<int>(_rendererList.size()); }
    RendererRef GetSpriteRenderer(int index) const { return _rendererList.at(index); }
    void AddSpriteRenderer(RendererRef renderer) { _rendererList.push_back(std::move(renderer)); }
    void RemoveSpriteRenderer(const RendererRef& renderer);
    void RemoveSpriteRenderer(int index);

private:
    void Wake() override;
    void Teardown() override;
    Engine::Task<> RenderersFadeOneAnimation(bool isVisible, bool instant);
    Engine::Task<> TextsFade(bool isVisible, bool instant);
    // `renderers` is asked at every step, because the group's own list may change meanwhile.
    Engine::Task<> FadeTogether(bool isFade, std::function<const std::vector<RendererRef>&()> renderers, bool instant);
    template <class Target>
    Engine::Task<> FadeOne(bool isFade, Target& target, bool instant);

    float _alpha = 0;
    Engine::Tween fadeAnimation;
    std::vector<RendererRef> _rendererList;
    std::vector<Engine::Ref<Engine::WorldText>> _textList;
    Engine::AssetRef<PanelData> _panelData;
};
}
