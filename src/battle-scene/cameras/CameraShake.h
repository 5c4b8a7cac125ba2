#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"

namespace Game
{
enum class EShakeType
{
    Damage,
    Warp
};

// The feel of one kind of shake.
class CameraShakeData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(CameraShakeData);

    float Duration = 0;
    // World units or degrees on each axis, at a range of 1.
    Engine::Vector3 Strength{0};
    int Vibratto = 0;
    float Randomness = 0;
    bool Snap = false;
    bool FadeOut = false;

    Engine::Tweens::Shake AtRange(float shakingRange) const;
};

// Shakes the camera on its object. A new shake of either kind replaces the running one, and each ends at the camera's
// place on its rig, so that whatever moves the rig is not disturbed.
class CameraShake : public Engine::Component
{
public:
    DESCRIBED(CameraShake);

    Engine::AssetRef<CameraShakeData> WarpShakeData;
    Engine::AssetRef<CameraShakeData> DamageShakeData;

    const CameraShakeData& GetShakeData(EShakeType type) const;
    // A range of 0 only ends the running shake.
    void ShakePosition(float shakingRange, EShakeType type);
    void ShakeRotation(float shakingRange, EShakeType type);

private:
    void Wake() override;
    void Teardown() override;

    Engine::Vector3 _defalutPosition{0};
    Engine::Quaternion _defalutRotation{1, 0, 0, 0};
};
}
