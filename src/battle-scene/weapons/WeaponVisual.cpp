/*
 * Moves and colours one turret. SetTargetTransform turns the barrel at once and starts a
 * countdown, which Update runs down before it turns the barrel back; Fire plays the shot, the
 * flash and the recoil; WarpShift lowers or raises the picture. Recoil moves the owner, aiming
 * moves _rotatePoint and warping moves _visual, so stopping the tweens of one object is not meant
 * to disturb the other motions.
 */
#include "battle-scene/weapons/WeaponVisual.h"

#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/weapons/WeaponAbilityVisual.h"
#include "battle-scene/weapons/WeaponEffect.h"
#include "battle-scene/weapons/WeaponSlot.h"
#include "battle-scene/weapons/WeaponWrapper.h"
#include "data-assets/audio/AudioRef.h"
#include "data-assets/visuals/ShapeVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/WeaponItem.h"

namespace Game
{
using namespace Engine;
using GameEngine::WeaponPrototype;

namespace
{
// A distance of 25 pixels, turned into scene units.
constexpr float WarpDrop = 25 / Screen::PixelsPerUnit;
constexpr float SmallestTurn = 0.1f; // degrees
constexpr float AimTime = 0.1f;
constexpr float TurnBackTime = 0.5f;
constexpr Vector3 RestAngles(0, 1, 0);
}

DESCRIBE(WeaponVisual)
{
    BASE(Component);
    FIELDS(Data, _visual, _rotatePoint, _weaponEffects, _weaponColor, _abilityVisual, FireAudio);
}

void WeaponVisual::Wake()
{
    // The resting place is taken once, before a shift can move the picture, because WarpShift
    // measures both of its ends from it.
    _defalutPosition = _visual->LocalPosition();
    _abilityVisual->Init(*this);
}

void WeaponVisual::Init(WeaponSlot& slot, std::shared_ptr<GameEngine::WeaponItem> weaponItem, bool abilityVisualHide)
{
    Slot = slot;
    // Config has to be set before Color() is called below, which reads the prototype from it.
    Config = std::move(weaponItem);
    // A scale of -1 on X flips the picture for a slot that asks for a mirrored turret.
    _visual->SetLocalScale({slot.MirrorX ? -1 : 1, 1, 1});
    _weaponColor->Color = Color();
    _abilityVisual->SetAbilityHide(abilityVisualHide);
}

void WeaponVisual::SetWrapper(Game::WeaponWrapper* wrapper)
{
    WeaponWrapper = wrapper;
}

Engine::Color WeaponVisual::Color() const
{
    const auto& prototype = Utility::Require(Config, "The weapon").RequirePrototype<WeaponPrototype>();
    return ShapeVisualIdWrapper::GetColor(nullptr, true, prototype.ResourceId);
}

void WeaponVisual::SetAbilityHide(bool hide, bool isEmbedded)
{
    if (Utility::Require(Config, "The weapon").RequirePrototype<WeaponPrototype>().IsEmbeded == isEmbedded)
        _abilityVisual->SetAbilityHide(hide);
}

// A null target changes nothing: the barrel keeps its present target and countdown. A new target
// starts the countdown afresh, so repeated orders hold the barrel out until FireDuration has
// passed since the last one.
void WeaponVisual::SetTargetTransform(SceneObject* target)
{
    if (!target)
        return;
    _targetTransform = target;
    _isRotate = true;
    _timeRotate = Data->FireDuration;
    Rotate();
}

// Once there is a target, this needs WeaponWrapper to be set, since the cameras are reached
// through the wrapper's data.
void WeaponVisual::Rotate()
{
    if (!_targetTransform)
        return;
    const CameraData& cameras = *WeaponWrapper->Data->CameraData;
    // The target stands in space and the turret in the flat world, so the target is projected
    // first; only then can the two positions be subtracted.
    const Vector3 direction = cameras.Transform3DTo2DScreen(_targetTransform->Position()) - Owner().Position();
    // The angle is counted from straight up, and grows to the left. A direction of (0, 1) gives 0,
    // (1, 0) gives -90 and (-1, 0) gives 90.
    const float angle = glm::degrees(std::atan2(-direction.x, direction.y));
    if (std::abs(angle) <= SmallestTurn)
        return;
    // A turn back that is still running would outlast this one and pull the barrel off its target.
    Tween::StopAll(_rotatePoint.Get());
    Tweens::RotateLocal(*_rotatePoint, Owner().EulerAngles() + Vector3(0, 0, angle), AimTime);
}

void WeaponVisual::Update()
{
    if (!_isRotate)
        return;
    // With a FireDuration of 0.5 and frames of 0.2 seconds, the rest goes 0.3, 0.1, -0.1, and the
    // barrel turns back on the third frame.
    _timeRotate -= Time::Delta();
    if (_timeRotate > 0)
        return;
    _isRotate = false;
    Tween::StopAll(_rotatePoint.Get());
    Tweens::RotateLocal(*_rotatePoint, RestAngles, TurnBackTime);
}

// Without a target the effects stay still, but the sound, the flash and the recoil still play.
void WeaponVisual::Fire(SceneObject* target)
{
    if (target)
        for (const auto& effect : _weaponEffects)
            effect->Fire(*target, false);
    if (FireAudio)
        FireAudio->Play();

    // The last flash is stopped first, or two tweens would write the same alpha. The colour drops
    // to clear at the shot and fills up again over FireDuration.
    _blinkAnim.Stop();
    _blinkAnim =
        Tweens::Value(*this, 0.f, 1.f, Data->FireDuration, [this](float alpha) { _weaponColor->Color.A = alpha; });
    // A recoil that began in the middle of another would come to rest beside the mount.
    Tween::StopAll(&Owner(), true);
    Tweens::PunchPosition(Owner(), Data->Punch, Data->FireDuration, Data->PunchVibrato, 1);
}

void WeaponVisual::WarpShift(float time, bool isReverse)
{
    Tween::StopAll(_visual.Get());
    // Both ends are counted from the stored resting height and not from the present one, so
    // repeated or interrupted shifts don't add up. In reverse the picture comes back to rest,
    // slowing as it arrives; otherwise it sinks by WarpDrop, gathering speed.
    Tweens::MoveLocal(*_visual, Tweens::Axis::Y, _defalutPosition.y - (isReverse ? 0 : WarpDrop), time)
        .SetEase(isReverse ? Ease::OutCubic : Ease::InCubic);
}
}
