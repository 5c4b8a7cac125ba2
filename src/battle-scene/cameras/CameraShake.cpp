/*
 * Shakes its own object by tweening the local position or rotation with settings from one of two
 * assets. Wake reads the resting pose once, and each tween's completion callback puts it back, so
 * the object must be at rest when it wakes.
 */
#include "battle-scene/cameras/CameraShake.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(CameraShakeData)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    FIELDS(Duration, Strength, Vibratto, Randomness, Snap, FadeOut);
}

Tweens::Shake CameraShakeData::AtRange(float shakingRange) const
{
    // Only Strength grows with the range: a Strength of {2, 2, 0} at a range of 0.5 gives {1, 1,
    // 0}.
    return {Strength * shakingRange, Vibratto, Randomness, Snap, FadeOut};
}

DESCRIBE(CameraShake)
{
    BASE(Component);
    FIELDS(WarpShakeData, DamageShakeData);
}

const CameraShakeData& CameraShake::GetShakeData(EShakeType type) const
{
    return type == EShakeType::Warp ? *WarpShakeData : *DamageShakeData;
}

void CameraShake::ShakePosition(float shakingRange, EShakeType type)
{
    const CameraShakeData& data = GetShakeData(type);
    // This comes before the test for 0, so that a range of 0 still stops the running shake.
    Tween::StopAll(&Owner(), true);
    if (shakingRange == 0)
        return;
    Tweens::ShakePosition(Owner(), data.Duration, data.AtRange(shakingRange)).SetEase(Ease::InQuad).OnComplete([this] {
        Owner().SetLocalPosition(_defalutPosition);
    });
}

void CameraShake::ShakeRotation(float shakingRange, EShakeType type)
{
    const CameraShakeData& data = GetShakeData(type);
    Tween::StopAll(&Owner(), true);
    if (shakingRange == 0)
        return;
    Tweens::Shake shake = data.AtRange(shakingRange);
    // Rotation never snaps, whatever the asset says.
    shake.Snap = false;
    Tweens::ShakeRotation(Owner(), data.Duration, shake).OnComplete([this] {
        Owner().SetLocalRotation(_defalutRotation);
    });
}

void CameraShake::Wake()
{
    _defalutPosition = Owner().LocalPosition();
    _defalutRotation = Owner().LocalRotation();
}

void CameraShake::Teardown()
{
    Tween::StopAll(&Owner());
}
}
