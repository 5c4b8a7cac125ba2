#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace Game
{
class BackgroundMoveData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(BackgroundMoveData);

    // Texture lengths a second; the sign gives the direction.
    float speed = 0;
    Engine::Vector2 scale{1};
};

// A layer of stars whose texture scrolls without end. It moves the texture through its renderer's overrides, so the
// material stays shared.
class Background : public Engine::Component
{
public:
    DESCRIBED(Background);

    float Speed = 0;
    Engine::Vector2 Scale{1};

    BackgroundMoveData* BackData() const { return _backData.Get(); }
    void SetBackData(BackgroundMoveData& data);
    // An inactive layer is neither drawn nor moved.
    bool IsActive() const { return _isActive; }
    void SetActive(bool isActive);

private:
    void FirstFrame() override;
    void Update() override;

    bool _isActive = true;
    Engine::AssetRef<BackgroundMoveData> _backData;
    Engine::Ref<Engine::Renderer> _meshRenderer;
    float _position = 0;
    // The layer's start from a standstill, which a new setting cuts short.
    Engine::Tween _ramp;
};
}
