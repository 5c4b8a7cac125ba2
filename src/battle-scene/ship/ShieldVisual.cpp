/*
 * Turns three weights, moved by tweens, into the dome's colour each frame. SetActive decides
 * whether strength is followed at all, CheckChangeStreinght starts an animation only when a limit
 * is crossed, and Hit adds a flash. Starting an animation stops the previous one of the same
 * weight, so they do not pull against each other.
 */
#include "battle-scene/ship/ShieldVisual.h"

#include "battle-scene/ship/ShieldFrame.h"
#include "battle-scene/ship/ShieldWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"

namespace Game
{
using namespace Engine;

DESCRIBE(ShieldVisual)
{
    BASE(Component);
    FIELDS(Data, _shieldRenderer);
}

void ShieldVisual::Init(ShieldFrame& frame, const GameEngine::ShieldStats& stats)
{
    Frame = frame;
    Config = stats;
    SetActive(false, true);
}

void ShieldVisual::SetActive(bool active, bool instant)
{
    // With 0 as the last share, a first share above the critical limit counts as a crossing and
    // fades out what a stopped pulse left behind.
    _prevStrength = 0;
    _isActive = active;
    // A pulse of a nearly spent shield would otherwise go on for ever after its battle, with nothing left to show.
    _criticalSequence.Stop();
    if (!instant)
        return AnimateActive(active);
    _active = active ? 1 : 0;
    UpdateGraphics();
}

void ShieldVisual::CheckChangeStreinght(float share)
{
    if (!_isActive)
        return;
    if ((share > 0) != (_prevStrength > 0))
        AnimateActive(share > 0);
    const bool critical = share <= Data->CriticalStrengthLimit;
    // With a limit of 0.25, going from 0.5 to 0.2 starts the pulse, 0.2 to 0.1 leaves it running,
    // and 0.1 to 0.4 fades it out.
    if (critical != (_prevStrength <= Data->CriticalStrengthLimit))
        AnimateCritical(critical);
    _prevStrength = share;
}

void ShieldVisual::Hit(float damage)
{
    if (damage > 0)
        AnimateHit();
}

void ShieldVisual::UpdateGraphics()
{
    Color color = Lerp(Data->DisabledColor, Data->EnabledColor, _active);
    color = Lerp(color, Data->CriticalColor, _active * _critical);
    // The flash is blended last, so with _active and _hit both at 1 it hides the critical colour
    // completely.
    _shieldRenderer->Color = Lerp(color, Data->HitColor, _active * _hit);
}

void ShieldVisual::AnimateActive(bool active)
{
    _activeAnim.Stop();
    _activeAnim = Tweens::Member(*this, &ShieldVisual::_active, active ? 1.f : 0.f,
                                 active ? Data->ActivateUpDuration : Data->ActivateDownDuration);
}

void ShieldVisual::AnimateHit()
{
    _hitSequence.Stop();
    _hitSequence = Pulse(&ShieldVisual::_hit, Data->HitUpDuration, Data->HitDownDuration);
}

void ShieldVisual::AnimateCritical(bool critical)
{
    _criticalSequence.Stop();
    // The pulse loops until it is stopped, and leaving the critical range replaces it with a
    // single fade to 0.
    if (critical)
        _criticalSequence = Pulse(&ShieldVisual::_critical, Data->CriticalUpDuration, Data->CriticalDownDuration)
                                .SetLoops(Tween::Forever)
                                .SetEase(Data->CriticalEase);
    else
        _criticalSequence = Tweens::Member(*this, &ShieldVisual::_critical, 0.f, Data->CriticalDownDuration);
}

Sequence ShieldVisual::Pulse(float ShieldVisual::* weight, float upDuration, float downDuration)
{
    return Sequence(*this)
        .Append(Tweens::Member(*this, weight, 1.f, upDuration))
        .Append(Tweens::Member(*this, weight, 0.f, downDuration));
}
}
