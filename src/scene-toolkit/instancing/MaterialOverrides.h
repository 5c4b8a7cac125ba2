#pragma once

#include "engine/render/SpriteRenderer.h"
#include "utility/Event.h"

// Values that differ per object, on materials that stay shared. Consumers write into their holder's block, and the
// holder gives it to the renderer late in a frame in which one of them asked.
namespace Utility::SceneKit::inline Instancing
{
class MaterialOverridesHolder : public Engine::Component
{
public:
    DESCRIBED(MaterialOverridesHolder);

    // Keeps what other code has put into the renderer's block.
    bool UseGetPropertyBlock = false;
    Event<Engine::PropertyBlock&> RefreshEvent;

    // False without a renderer.
    bool Init() { return _Inited = _Inited || _Renderer; }
    void RequestRefresh() { _refreshNeeded = true; }

private:
    void LateUpdate() override;

    Engine::Ref<Engine::Renderer> _Renderer;
    bool _Inited = false;
    Engine::PropertyBlock _MaterialOverrides;
    bool _refreshNeeded = false;
};

class MaterialOverridesConsumer : public Engine::Component
{
public:
    DESCRIBED(MaterialOverridesConsumer);

    // Joins the holder. False until that is possible.
    bool Init();
    void RequestRefresh() { _MaterialOverridesHolder->RequestRefresh(); }

protected:
    virtual void OnInit() {}
    virtual void OnRefresh(Engine::PropertyBlock& block) = 0;
    // Asks for a refresh if `value` is not what `last` holds, and keeps it there.
    void Track(Engine::Vector4& last, Engine::Vector4 value);

private:
    bool _Inited = false;
    Engine::Ref<MaterialOverridesHolder> _MaterialOverridesHolder;
};

class InstancedColor : public MaterialOverridesConsumer
{
public:
    DESCRIBED(InstancedColor);

    Engine::Color Color;

private:
    void Update() override { Track(_lastColor, Color.ToVector()); }
    void OnRefresh(Engine::PropertyBlock& block) override { block.SetColor("_Color", Color); }

    Engine::Vector4 _lastColor{0};
};

// Contrast, brightness and saturation run from -1 to 1; 0 changes nothing.
class InstancedColorFix : public MaterialOverridesConsumer
{
public:
    DESCRIBED(InstancedColorFix);

    float Contrast = 0;
    float Brightness = 0;
    float Saturation = 0;
    float Alpha = 1;

private:
    void Update() override
    {
        Track(_lastColorFix, {(Engine::Vector3(Contrast, Brightness, Saturation) + 1.f) * 0.5f, Alpha});
    }
    void OnRefresh(Engine::PropertyBlock& block) override { block.SetVector("_ColorFix", _lastColorFix); }

    Engine::Vector4 _lastColorFix{0};
};

// Shows a sprite renderer's sprite through a quad with a shared material.
class SpriteLocalUV : public MaterialOverridesConsumer
{
public:
    DESCRIBED(SpriteLocalUV);

    float ScaleOverride = 1;

private:
    void OnInit() override;
    void LateUpdate() override;
    void OnRefresh(Engine::PropertyBlock& block) override { block.SetVector("_MinMax", _minMax); }

    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
    Engine::Ref<Engine::QuadRenderer> _meshRenderer;
    Engine::Vector4 _minMax{0};
    Engine::Vector2 _lastSize{0};
    const Engine::Sprite* _lastSprite = nullptr;
};
}
