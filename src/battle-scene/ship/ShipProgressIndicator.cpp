/*
 * Shows a strength gauge as a scaled bar with its numbers, and slides it in and out sideways.
 * UpdateValues either sets the bar at once or animates it with a tint and particles that match the
 * direction. _progress is the share on display, while _prevProgress is the share last asked for
 * and decides the direction of the next change.
 */
#include "battle-scene/ship/ShipProgressIndicator.h"

#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"
#include "utility/Log.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;
using enum EBarChangeDirection;

DESCRIBE(ShipProgressIndicator)
{
    BASE(Component);
    FIELDS(_ref, _fill, _maskRect, _maxText, _currentText, _format, _color, _increase, _decrease,
           _plusEffectParticleSystem, _minusEffectParticleSystem, _hidePos, _showPos);
}

void ShipProgressIndicator::Wake()
{
    _ref->Init(this);
    _fill->Color = _color;
    SetVisible(false, true);
}

void ShipProgressIndicator::SetVisible(bool visible, bool instant)
{
    Vector3 position = Owner().LocalPosition();
    position.x = visible ? _showPos : _hidePos;
    // Ends a slide still under way, so that a quick show and hide do not pull against each other.
    Tween::StopAll(&Owner());
    if (instant)
        Owner().SetLocalPosition(position);
    else
        Tweens::MoveLocal(Owner(), position, 1);
    // Hiding ends the particles at once instead of when the running change completes.
    if (!visible)
        StopAllBarChangeEffect();
}

void ShipProgressIndicator::UpdateValues(float current, float max, bool instant)
{
    _max = max;
    _maxText->Text = Utility::ToText(max, _format);
    // Jumps a running change to its end, so the new one starts from the share asked for last. It
    // must come before SetBarChangeEffect, because the old change's completion switches off both
    // particle effects.
    _progressAnim.Stop(true);

    // A current value of 30 with a max of 120 gives 0.25, and a max of 0 shows an empty bar.
    const float share = max > 0 ? current / max : 0;
    if (instant)
    {
        ShowProgress(share, current);
        _fill->Color = _color;
    }
    else
    {
        // The number is worked out from the moving share, so it counts along with the bar: at 0.5
        // with a max of 200 it reads 100.
        _progressAnim =
            Tweens::Value(*this, _progress, share, 1, [this](float value) { ShowProgress(value, _max * value); });
        _progressAnim.OnComplete([this] { StopAllBarChangeEffect(); });
        SetBarChangeEffect(share);
    }
    _prevProgress = share;
}

void ShipProgressIndicator::ShowProgress(float progress, float value)
{
    _progress = progress;
    _maskRect->SetLocalScale({1, progress, 1});
    _currentText->Text = Utility::ToText(value, _format);
}

void ShipProgressIndicator::SetBarChangeEffect(float share)
{
    // An unchanged share has no direction, so it gets neither tint nor particles.
    if (share == _prevProgress)
        return;
    const bool rises = share > _prevProgress;
    _colorAnim.Stop();
    _colorAnim = Tweens::Tint(*_fill, rises ? _increase : _decrease, 1);
    StartBarChangeEffect(rises ? BarUp : BarDown);
}

void ShipProgressIndicator::StartBarChangeEffect(EBarChangeDirection direction)
{
    // The opposite effect is switched off first, so a fall right after a rise does not show both.
    StopBarChangeEffect(Reverse(direction));
    if (ParticleSystem* effect = GetParticleSystem(direction))
        effect->Emitting = true;
}

void ShipProgressIndicator::StopBarChangeEffect(EBarChangeDirection direction)
{
    if (ParticleSystem* effect = GetParticleSystem(direction))
        effect->Emitting = false;
}

void ShipProgressIndicator::StopAllBarChangeEffect()
{
    StopBarChangeEffect(BarUp);
    StopBarChangeEffect(BarDown);
}

EBarChangeDirection ShipProgressIndicator::Reverse(EBarChangeDirection direction)
{
    switch (direction)
    {
    case BarUp: return BarDown;
    case BarDown: return BarUp;
    }
    // Reached only by a value outside the two named directions, which is logged and handed back
    // unchanged.
    Utility::Log::E(Utility::Format("Reverse: Wrong {0}", static_cast<int>(direction)));
    return direction;
}

ParticleSystem* ShipProgressIndicator::GetParticleSystem(EBarChangeDirection direction) const
{
    switch (direction)
    {
    case BarUp: return &*_plusEffectParticleSystem;
    case BarDown: return &*_minusEffectParticleSystem;
    }
    Utility::Log::E(Utility::Format("GetParticleSystem: Wrong {0}", static_cast<int>(direction)));
    // Both callers test for null, so a wrong direction is logged and starts or stops nothing.
    return nullptr;
}
}
