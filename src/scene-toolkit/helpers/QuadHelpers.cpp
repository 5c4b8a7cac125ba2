/*
 * Sizes quads in pixels and picks the part of the texture they show. Changes to a Fit2DMesh lead
 * to Fit, which places and scales its own object and passes the matching fractions to
 * RendererScaleOffset, which writes them to the renderer's overrides. VideoFitter only scales its
 * object to its clip.
 */
#include "scene-toolkit/helpers/QuadHelpers.h"

#include "engine/assets/ContentFields.h"
#include "engine/render/Sprite.h"

namespace Utility::SceneKit
{
using Engine::Vector2;

DESCRIBE(RendererScaleOffset)
{
    BASE(Engine::Component);
    FIELDS(_renderer, _scaleOffset);
}

DESCRIBE(Fit2DMesh::Margin)
{
    FIELDS(left, right, top, bottom);
}

DESCRIBE(Fit2DMesh)
{
    BASE(Engine::Component);
    FIELDS(_pixelSize, _pixelOffset, _rendererScaleOffset);
}

DESCRIBE(VideoFitter)
{
    BASE(Engine::Component);
    FIELDS(_clip, Scale);
}

DESCRIBE(TextureGrabber)
{
    BASE(Engine::Component);
    FIELDS(Renderer, TextureName, TextureSetterEvent);
}

void RendererScaleOffset::SetScaleOffset(Engine::Rect scaleOffset)
{
    // The new part is stored even while disabled, and OnEnable applies it later.
    if (std::exchange(_scaleOffset, scaleOffset) != scaleOffset)
        Apply();
}

void RendererScaleOffset::Apply() const
{
    const Engine::Rect part = _isEnabled ? _scaleOffset : Engine::Rect{0, 0, 1, 1};
    if (_renderer)
        _renderer->Overrides.SetVector("_MainTex_ST", {part.Size(), part.Min()});
}

void Fit2DMesh::SetPixelSize(Vector2 size)
{
    // This is a squared length, so changes below about 0.00001 pixels are ignored.
    if (glm::dot(size - _pixelSize, size - _pixelSize) < 9.9999994e-11f)
        return;
    _pixelSize = size;
    Fit();
}

void Fit2DMesh::SetPixelOffset(Margin margin)
{
    _pixelOffset = margin;
    Fit();
}

void Fit2DMesh::Fit()
{
    // A zero size would be divided by below.
    if (!_rendererScaleOffset || _pixelSize.x == 0 || _pixelSize.y == 0)
        return;
    const Vector2 low(_pixelOffset.left, _pixelOffset.bottom), high(_pixelOffset.right, _pixelOffset.top);
    const Vector2 size = _pixelSize - (low + high);
    // With 100 by 100 pixels and a left margin of 20, the quad becomes 80 by 100 and moves 10 to
    // the right, and the texture part starts at 0.2 with width 0.8.
    Owner().SetLocalPosition({(low - high) * 0.5f, 0});
    Owner().SetLocalScale({size, 0});
    const Vector2 corner = low / _pixelSize, share = size / _pixelSize;
    _rendererScaleOffset->SetScaleOffset({corner.x, corner.y, share.x, share.y});
}

void VideoFitter::SetNativeSize()
{
    if (_clip)
        Owner().SetLocalScale({Scale * _clip->Size, 1});
}
}
