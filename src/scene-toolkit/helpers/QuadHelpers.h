#pragma once

#include "engine/assets/Lazy.h"
#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/WiredEvent.h"

namespace Utility::SceneKit
{
// Shows a part of a renderer's texture, for as long as it is enabled.
class RendererScaleOffset : public Engine::Component
{
public:
    DESCRIBED(RendererScaleOffset);

    Engine::Rect ScaleOffset() const { return _scaleOffset; }
    void SetScaleOffset(Engine::Rect scaleOffset);

private:
    void OnEnable() override
    {
        _isEnabled = true;
        Apply();
    }
    void OnDisable() override
    {
        _isEnabled = false;
        Apply();
    }
    void Apply() const;

    // Switched off, the renderer shows its whole texture.
    bool _isEnabled = false;
    Engine::Ref<Engine::Renderer> _renderer;
    Engine::Rect _scaleOffset{0, 0, 1, 1};
};

// Fits a unit quad to a rectangle of pixels less a margin, and shows the matching part of its texture.
class Fit2DMesh : public Engine::Component
{
public:
    DESCRIBED(Fit2DMesh);

    struct Margin
    {
        DESCRIBED(Margin);
        int left = 0, right = 0, top = 0, bottom = 0;
    };

    Engine::Vector2 PixelSize() const { return _pixelSize; }
    void SetPixelSize(Engine::Vector2 size);
    Margin PixelOffset() const { return _pixelOffset; }
    void SetPixelOffset(Margin margin);

private:
    void Fit();

    Engine::Vector2 _pixelSize{0};
    Margin _pixelOffset;
    Engine::Ref<RendererScaleOffset> _rendererScaleOffset;
};

// Scales a unit quad to the pixel size of a clip. The engine plays no video, so the clip is a still picture.
class VideoFitter : public Engine::Component
{
public:
    DESCRIBED(VideoFitter);

    float Scale = 1;

    void SetNativeSize();

private:
    void OnEnable() override { SetNativeSize(); }

    Engine::Lazy<Engine::Sprite> _clip;
};

// Names a renderer's texture and who should get it, for authoring tools. It does nothing in the running game.
class TextureGrabber : public Engine::Component
{
public:
    DESCRIBED(TextureGrabber);

    Engine::Ref<Engine::Renderer> Renderer;
    std::string TextureName = "_MainTex";
    Engine::WiredEvent<const Engine::Sprite*> TextureSetterEvent;
};
}
