/*
 * Shows progress through the overlay's fill alone and reads it back from there, so no second value
 * has to be kept in step.
 */
#include "battle-scene/ship/CircleProgressBar.h"

#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Image.h"

namespace Game
{
DESCRIBE(CircleProgressBar)
{
    BASE(Engine::Component);
    FIELDS(_fill, _additional, _overlay, Duration, Ease);
}

Engine::Image& CircleProgressBar::Fill() const
{
    return *_fill;
}

Engine::Image& CircleProgressBar::Overlay() const
{
    return *_overlay;
}

float CircleProgressBar::Progress() const
{
    return 1 - _overlay->Fill;
}

void CircleProgressBar::SetProgress(float progress, bool instant, std::function<void()> callback)
{
    // This comes before Progress() is read below, so a new animation starts from the old one's
    // end.
    _anim.Stop(true);
    if (instant)
    {
        Show(progress);
        if (callback)
            callback();
        return;
    }
    _anim = Engine::Tweens::Value(*this, Progress(), progress, Duration, [this](float value) { Show(value); });
    _anim.SetEase(Ease).OnComplete(std::move(callback));
}

void CircleProgressBar::Show(float progress)
{
    // Progress 0.3 leaves 0.7 of the ring covered, and 1.4 is clamped and shows a full ring.
    _overlay->Fill = 1 - Engine::Clamp01(progress);
}
}
