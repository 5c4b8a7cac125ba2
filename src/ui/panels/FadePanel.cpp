/*
 * Drives the cover's alpha, and the volume if wanted, from one value, _progress, which is 0 when
 * clear and 1 when covered. SetVisible stops the running tween and starts the next from where
 * _progress stands.
 */
#include "ui/panels/FadePanel.h"

#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Widget.h"

namespace Game
{
using namespace Engine;

DESCRIBE(FadePanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _canvasGroup, MuteAudio, AudioGroup);
}

void FadePanel::Wake()
{
    _ref->Init(this);
    SetVisible(false, {}, true);
}

Task<> FadePanel::SetVisible(bool visible, Callback, bool instant)
{
    _animation.Stop();
    const float end = visible ? 1 : 0;
    if (instant)
    {
        SetCover(visible, end);
        return {};
    }

    // Nothing to animate, but the step still gives a muted group its full volume back.
    if (!visible && _progress == 0)
    {
        SetCover(false, 0);
        OnFadeStep(0);
        return {};
    }

    // Reversed at 0.25 with an out time of 2 seconds, the way back to 0 takes 0.25 * 2 = 0.5
    // seconds.
    const float duration = std::abs(end - _progress) * _panelData->TimeFor(visible);
    _animation = Tweens::Value(*this, _progress, end, duration, [this](float progress) { OnFadeStep(progress); });
    _animation.SetEase(Ease::Linear);
    // The cover blocks input from the start of a show, and until the end of a hide.
    if (visible)
        return _animation.OnStart([this] { SetCover(true, _progress); });
    return _animation.OnComplete([this] { SetCover(false, 0); });
}

void FadePanel::SetCover(bool present, float alpha)
{
    Owner().SetActive(present);
    _canvasGroup->Alpha = _progress = alpha;
    _canvasGroup->BlocksRaycasts = present;
}

void FadePanel::OnFadeStep(float progress)
{
    _canvasGroup->Alpha = _progress = progress;
    if (MuteAudio && SetVolume)
        SetVolume(AudioGroup, 1 - progress);
}
}
