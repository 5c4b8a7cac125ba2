/*
 * Drives the warp's particles by moving a clock along the curves of the data asset, one step a
 * frame, forwards to build up and backwards to die away. Both directions share _cts: starting one
 * cancels the one in progress, so that two runs don't steer the same particles. The end of a run
 * shakes the camera and then calls back.
 */
#include "battle-scene/backdrop/WarpVisual.h"

#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/cameras/CameraShake.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/scene/Time.h"
#include "ui/panels/LabelPanel.h"

namespace Game
{
using namespace Engine;

DESCRIBE(WarpData)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    FIELDS(normalWarpSpeed, accelerateTime, speedCurve, angleCurve, radiusCurve, speedScaleCurve, lenghtScaleCurve,
           warpLocal);
}

DESCRIBE(WarpVisual)
{
    BASE(Component);
    FIELDS(_mainParticleSystem, _warpData, _camerapData, _labelRef);
}

void WarpVisual::Wake()
{
    _mainParticleSystem->PlayOnWake = false;
}

Task<> WarpVisual::Warp(EswitchMode mode, Callback callback)
{
    switch (mode)
    {
    case EswitchMode::On: return WarpEffectRun(std::move(callback));
    case EswitchMode::Off: return WarpEffectStop(std::move(callback));
    }
    // A mode other than these two starts nothing and drops the callback.
    return {};
}

Task<> WarpVisual::WarpEffectRun(Callback callback)
{
    _labelRef->Value->SetLabel(_warpData->warpLocal.Value());
    _mainParticleSystem->Play();
    return StartAccelerateRoutine(false, std::move(callback));
}

Task<> WarpVisual::WarpEffectStop(Callback callback)
{
    _labelRef->Value->SetVisible(false);
    return StartAccelerateRoutine(true, std::move(callback));
}

Task<> WarpVisual::StartAccelerateRoutine(bool isReverse, Callback callback)
{
    // The old token must be cancelled before emplace replaces its source.
    CancelAccelerateRoutine();
    return AccelerateRoutine(isReverse, std::move(callback), _cts.emplace().Token());
}

void WarpVisual::CancelAccelerateRoutine()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
}

Task<> WarpVisual::AccelerateRoutine(bool isReverse, Callback callback, CancellationToken token)
{
    const float length = _warpData->accelerateTime;
    float time = isReverse ? length : 0;
    for (bool accelerating = true; accelerating && !token.IsCancellationRequested();)
    {
        time += isReverse ? -Time::Delta() : Time::Delta();
        // Reaching either end exactly still counts as accelerating, so it takes a step beyond the
        // end to finish.
        accelerating = time >= 0 && time <= length;
        if (time < 0)
        {
            _mainParticleSystem->Stop();
            _mainParticleSystem->Clear();
        }
        // The last step overshoots, so the time is clamped. With an accelerateTime of 2 and frames
        // of 0.5, a build-up evaluates 0.5, 1, 1.5, 2 and then 2.5 as 2.
        ApplyCurves(std::max(std::min(time, length), 0.f));
        co_await NextFrame();
    }

    WarpShake();
    if (callback)
        callback();
}

void WarpVisual::ApplyCurves(float time)
{
    const WarpData& data = *_warpData;
    ParticleSystem& streaks = *_mainParticleSystem;
    // The speed curve is a factor on normalWarpSpeed, while the other curves give their values
    // directly.
    streaks.Velocity.z = data.GetSpeed(time) * data.normalWarpSpeed;
    streaks.Angle = data.GetAngle(time);
    streaks.Radius = data.GetRadius(time);
    streaks.LengthScale = data.GetLenghtScale(time);
    streaks.VelocityScale = data.GetSpeedScale(time);
}

void WarpVisual::WarpShake()
{
    if (const auto shake = _camerapData->Camera2D->cameraShake())
        shake->ShakePosition(0.5f, EShakeType::Warp);
}
}
