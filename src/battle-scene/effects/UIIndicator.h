/*
 * Declares the base of markers, whose virtual methods let each kind choose its own placing and
 * visibility.
 */
#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/SpriteRenderer.h"

namespace Game
{
class CameraData;

// A marker in the flat world that follows something in space.
class UIIndicator : public Engine::Component
{
public:
    DESCRIBED(UIIndicator);

    Engine::AssetRef<Game::CameraData> CameraData;

    virtual void SetVisible(bool visible, bool instant);
    virtual void SetPosition(Engine::Vector3 entityPos, float distance);
    virtual void SetScale(float distance) {}

protected:
    // An override has to call this, or the sprite does not take _color.
    void Wake() override { _spriteRenderer->Color = _color; }

    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
    Engine::Color _color;
};
}
