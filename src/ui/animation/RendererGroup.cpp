/*
 * Moves the alpha of sprites and world texts to the values and over the times that the panel data
 * gives. A list of sprites shares one animation, while a single sprite or text gets a tween of its
 * own. A full fade waits for the sprites, then starts the texts without waiting for them. Teardown
 * stops both.
 */
#include "ui/animation/RendererGroup.h"

#include "engine/assets/ContentFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tweens.h"

namespace Game
{
using namespace Engine;

DESCRIBE(RendererGroup)
{
    BASE(Component);
    FIELDS(_rendererList, _textList, _panelData, staticElementCount);
}

void RendererGroup::Wake()
{
    // An empty list leaves the count that content has set.
    if (!_rendererList.empty())
        staticElementCount = RendererElementCount();
}

void RendererGroup::Teardown()
{
    RenderersFadeReset();
    TextsFadeReset();
}

Task<> RendererGroup::Fade(bool isVisible, bool instant)
{
    co_await RenderersFadeOneAnimation(isVisible, instant);
    TextsFade(isVisible, instant);
}

Task<> RendererGroup::RenderersFadeOneAnimation(bool isVisible, bool instant)
{
    // The return type must be a reference: plain auto would copy the list, and the function would
    // hand back a reference to a dead copy.
    return FadeTogether(isVisible, [this]() -> const auto& { return _rendererList; }, instant);
}

Task<> RendererGroup::TextsFade(bool isVisible, bool instant)
{
    // The group may be destroyed while a text fades, so this is tested again before the next one.
    for (std::size_t i = 0; i < _textList.size() && !IsDestroyed(); ++i)
        if (_textList[i])
            co_await TextRendedrer(isVisible, _textList[i], instant);
}

template <class Target>
Task<> RendererGroup::FadeOne(bool isFade, Target& target, bool instant)
{
    if (!instant)
        return Tweens::Fade(target, _panelData->AlphaFor(isFade), _panelData->TimeFor(!isFade));
    target.Color.A = _panelData->AlphaFor(isFade);
    return {};
}

Task<> RendererGroup::FadeRendedrer(bool isFade, RendererRef renderer, bool instant)
{
    return FadeOne(isFade, *renderer, instant);
}

Task<> RendererGroup::TextRendedrer(bool isFade, Ref<WorldText> text, bool instant)
{
    return FadeOne(isFade, *text, instant);
}

Task<> RendererGroup::FadeRendedrer(bool isFade, std::vector<RendererRef> rendererList, bool instant)
{
    // The lambda owns the list, and the animation's setter keeps a copy of the lambda, so the list
    // outlives this call.
    return FadeTogether(isFade, [list = std::move(rendererList)]() -> const auto& { return list; }, instant);
}

Task<> RendererGroup::FadeTogether(bool isFade, std::function<const std::vector<RendererRef>&()> renderers,
                                   bool instant)
{
    if (renderers().empty())
        return {};

    const auto setAll = [renderers](float alpha) {
        for (const RendererRef& renderer : renderers())
            if (renderer)
                renderer->Color.A = alpha;
    };
    if (instant)
    {
        setAll(_panelData->AlphaFor(isFade));
        return {};
    }
    // The first renderer must be set, while gaps after it are skipped. Sprites at 0.2 and 1 both
    // run on from 0.2.
    _alpha = renderers().front()->Color.A;
    fadeAnimation = Tweens::Value(*this, _alpha, _panelData->AlphaFor(isFade), _panelData->TimeFor(!isFade), setAll);
    return fadeAnimation;
}

void RendererGroup::RenderersFadeReset()
{
    fadeAnimation.Stop();
    // Walks a copy, so a change to the list while tweens stop cannot break the loop.
    for (const RendererRef& renderer : std::vector(_rendererList))
        Tween::StopAll(renderer.Get());
}

void RendererGroup::TextsFadeReset()
{
    for (const Ref<WorldText>& text : _textList)
        Tween::StopAll(text.Get());
}

void RendererGroup::RemoveSpriteRenderer(const RendererRef& renderer)
{
    if (const auto found = std::ranges::find(_rendererList, renderer); found != _rendererList.end())
        _rendererList.erase(found);
}

void RendererGroup::RemoveSpriteRenderer(int index)
{
    // With three renderers, 0 to 2 are valid; those after the removed one move down by one.
    if (index < 0 || index >= RendererElementCount())
        throw Utility::ArgumentOutOfRangeException("The group has no renderer " + std::to_string(index));
    _rendererList.erase(_rendererList.begin() + index);
}
}
