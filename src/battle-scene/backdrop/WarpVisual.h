#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/async/Task.h"
#include "engine/render/ParticleSystem.h"
#include "ui/EswitchMode.h"
#include "ui/localization/Localization.h"

namespace Game
{
class CameraData;
struct LabelRef;

// How the streaks change while the warp builds up. Each curve runs over the seconds from 0 to accelerateTime.
class WarpData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(WarpData);

    float normalWarpSpeed = 0;
    float accelerateTime = 0;
    Engine::Curve speedCurve;
    Engine::Curve angleCurve;
    Engine::Curve radiusCurve;
    Engine::Curve speedScaleCurve;
    Engine::Curve lenghtScaleCurve;
    LocalizedText warpLocal;

    float GetSpeed(float time) const { return speedCurve.Evaluate(time); }
    float GetAngle(float time) const { return angleCurve.Evaluate(time); }
    float GetRadius(float time) const { return radiusCurve.Evaluate(time); }
    float GetSpeedScale(float time) const { return speedScaleCurve.Evaluate(time); }
    float GetLenghtScale(float time) const { return lenghtScaleCurve.Evaluate(time); }
};

// The streaks of the warp. They speed up and stay, or slow down and vanish; either ends with a jolt of the camera.
class WarpVisual : public Engine::Component
{
public:
    DESCRIBED(WarpVisual);

    using Callback = std::function<void()>;

    // A run that a newer one cuts short still jolts, calls back and completes.
    Engine::Task<> Warp(EswitchMode mode, Callback callback = {});
    Engine::Task<> WarpEffectRun(Callback callback);
    Engine::Task<> WarpEffectStop(Callback callback);
    Engine::Task<> StartAccelerateRoutine(bool isReverse, Callback callback);
    void CancelAccelerateRoutine();
    void WarpShake();

private:
    void Wake() override;
    void Teardown() override { CancelAccelerateRoutine(); }

    Engine::Task<> AccelerateRoutine(bool isReverse, Callback callback, Engine::CancellationToken token);
    void ApplyCurves(float time);

    std::optional<Engine::CancellationSource> _cts;
    Engine::Ref<Engine::ParticleSystem> _mainParticleSystem;
    Engine::AssetRef<WarpData> _warpData;
    Engine::AssetRef<CameraData> _camerapData;
    Engine::AssetRef<LabelRef> _labelRef;
};
}
