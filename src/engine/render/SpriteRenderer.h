#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine
{
// Draws a sprite in its object's x-y plane, with its pivot on the object's position.
class SpriteRenderer : public Renderer
{
public:
    DESCRIBED(SpriteRenderer);

    Lazy<Engine::Sprite> Sprite;
    // In world units. Unset: the sprite's own. A sprite that has a border is nine-sliced to it.
    std::optional<Vector2> Size;
    bool FlipX = false;
    bool FlipY = false;

protected:
    void DrawWith(const Material& material, DrawList& list, const Camera& camera) override;

private:
    Rect Unflipped() const;
    Vector2 Flip() const { return {FlipX ? -1 : 1, FlipY ? -1 : 1}; }
};

// Draws its material's picture on a square of one unit around its object, which the object's scale stretches: for
// backdrops, scrolling layers and links.
class QuadRenderer : public Renderer
{
public:
    DESCRIBED(QuadRenderer);

protected:
    void DrawWith(const Material& material, DrawList& list, const Camera& camera) override;
};
}
