/*
 * Scrolls a star layer by advancing a texture offset each frame and writing it to the renderer's
 * overrides. Speed and scale come from the data asset, and the first frame ramps the speed up from
 * zero.
 */
#include "battle-scene/backdrop/Background.h"

#include "battle-scene/backdrop/ShaderProperties.h"
#include "engine/assets/ContentFields.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"

namespace Game
{
using namespace Engine;

DESCRIBE(BackgroundMoveData)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    FIELDS(speed, scale);
}

DESCRIBE(Background)
{
    BASE(Component);
    FIELDS(_isActive, Speed, Scale, _backData, _meshRenderer);
}

void Background::SetBackData(BackgroundMoveData& data)
{
    // A ramp left running would go on overwriting the Speed set below.
    _ramp.Stop();
    _backData = &data;
    Speed = data.speed;
    Scale = data.scale;
}

void Background::SetActive(bool isActive)
{
    _meshRenderer->SetEnabled(isActive);
    _isActive = isActive;
}

void Background::FirstFrame()
{
    if (_backData)
        SetBackData(*_backData);
    // Runs after the data is applied, so the ramp aims at the asset's speed. With InQuad, a full
    // speed of 0.4 has reached 0.1 at half time.
    const float fullSpeed = std::exchange(Speed, 0.f);
    _ramp = Tweens::Member(*this, &Background::Speed, fullSpeed, 1).SetEase(Ease::InQuad);
}

void Background::Update()
{
    if (!_isActive)
        return;
    // Keeps the offset within one texture length, so it never grows large enough to lose
    // precision: 0.9 + 0.25 becomes 0.15. A negative speed gives offsets between -1 and 0.
    _position = std::fmod(_position + Speed * Time::Delta(), 1.f);
    _meshRenderer->Overrides.SetVector(ShaderProperties::_MainTex_ST, {Scale, 0, _position});
}
}
