/*
 * Carries changed values from consumers to a renderer. A consumer joins its holder once the holder
 * has a renderer, and asks for a refresh when its value changes. In LateUpdate the holder raises
 * one event, in which its consumers write to the block, and then hands the block over.
 * SpriteLocalUV also watches a sprite and scales its quad to it.
 */
#include "scene-toolkit/instancing/MaterialOverrides.h"

#include "engine/assets/ContentFields.h"
#include "scene-toolkit/instancing/MaterialManager.h"

namespace Utility::SceneKit::inline Instancing
{
DESCRIBE(MaterialOverridesHolder)
{
    BASE(Engine::Component);
    FIELDS(_Renderer, UseGetPropertyBlock);
}

DESCRIBE(MaterialOverridesConsumer)
{
    BASE(Engine::Component);
    FIELDS(_MaterialOverridesHolder);
}

DESCRIBE(InstancedColor)
{
    BASE(MaterialOverridesConsumer);
    FIELDS(Color);
}

DESCRIBE(InstancedColorFix)
{
    BASE(MaterialOverridesConsumer);
    FIELDS(Contrast, Brightness, Saturation, Alpha);
}

DESCRIBE(SpriteLocalUV)
{
    BASE(MaterialOverridesConsumer);
    FIELDS(_spriteRenderer, _meshRenderer, ScaleOverride);
}

void MaterialOverridesHolder::LateUpdate()
{
    // Init is tested first, so a request made before there is a renderer stays pending.
    if (!Init() || !std::exchange(_refreshNeeded, false))
        return;
    if (UseGetPropertyBlock)
        _MaterialOverrides = _Renderer->Overrides;
    RefreshEvent(_MaterialOverrides);
    _Renderer->Overrides = _MaterialOverrides;
}

bool MaterialOverridesConsumer::Init()
{
    if (!_Inited && _MaterialOverridesHolder && _MaterialOverridesHolder->Init())
    {
        _MaterialOverridesHolder->RefreshEvent.Subscribe(this, &MaterialOverridesConsumer::OnRefresh);
        // Set before OnInit, so a nested Init call returns at once instead of subscribing twice.
        _Inited = true;
        OnInit();
    }
    return _Inited;
}

void MaterialOverridesConsumer::Track(Engine::Vector4& last, Engine::Vector4 value)
{
    // Until the holder is joined `last` stays as it was, so the change is still noticed
    // afterwards. Steps too small to count also leave it alone, so a slow drift adds up until it
    // does.
    if (Init() && glm::dot(value - last, value - last) >= 9.9999994e-11f)
    {
        last = value;
        RequestRefresh();
    }
}

void SpriteLocalUV::OnInit()
{
    // From here on the sprite renderer only supplies the sprite, and the quad draws it.
    _spriteRenderer->SetEnabled(false);
    if (Engine::Material* shared = MaterialManager::Instance()->GetSharedInstanceMaterial(
            _meshRenderer->SharedMaterial(), _spriteRenderer->Sprite->Texture))
        _meshRenderer->SetSharedMaterial(*shared);
    _meshRenderer->SetEnabled(true);
}

void SpriteLocalUV::LateUpdate()
{
    // Init comes last because OnInit uses both renderers and the sprite unchecked.
    if (!_spriteRenderer || !_spriteRenderer->Sprite || !_meshRenderer || !Init())
        return;
    if (const Engine::Sprite* sprite = _spriteRenderer->Sprite.Get(); std::exchange(_lastSprite, sprite) != sprite)
    {
        _lastSize = sprite->WorldSize();
        // An area may be given from any corner: the quad always gets its lower and its upper ends.
        const Engine::Rect uv = sprite->Uv();
        // Corners (0.5, 1) and (0, 0) give (0, 0, 0.5, 1).
        _minMax = {glm::min(uv.Min(), uv.Max()), glm::max(uv.Min(), uv.Max())};
        RequestRefresh();
    }
    // Done every frame, as ScaleOverride can change while the sprite does not.
    _meshRenderer->Owner().SetLocalScale({ScaleOverride * _lastSize, 0});
}
}
