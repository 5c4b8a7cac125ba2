/*
 * Draws sprites and plain quads as rectangles in their object's space, nine-sliced when a sprite
 * renderer has a Size of its own.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/ContentFields.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteShapes.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine
{
DESCRIBE(SpriteRenderer)
{
    BASE(Renderer);
    FIELDS(Sprite, Size, FlipX, FlipY);
}

void SpriteRenderer::DrawWith(const Material& material, DrawList& list, const Camera&)
{
    if (!Sprite)
        return;
    // Mirrors about the object's origin, where Unflipped puts the pivot, so the pivot stays in
    // place. With width 4 and pivot 0.25 the sprite spans -1 to 3, and flipped -3 to 1.
    if (FlipX || FlipY)
        list.SetTransform(glm::scale(Owner().WorldMatrix(), {Flip(), 1}));

    const Engine::Sprite& sprite = *Sprite;
    if (Size)
        DrawSliced(list, PaintFor(material, &sprite), sprite, Unflipped(), 1 / Screen::PixelsPerUnit);
    else
        DrawStretched(list, PaintFor(material, &sprite), Unflipped());
}

Rect SpriteRenderer::Unflipped() const
{
    const Vector2 size = Size.value_or(Sprite->WorldSize());
    return {-Sprite->Pivot.x * size.x, -Sprite->Pivot.y * size.y, size.x, size.y};
}

DESCRIBE(QuadRenderer)
{
    BASE(Renderer);
}

void QuadRenderer::DrawWith(const Material& material, DrawList& list, const Camera&)
{
    DrawStretched(list, PaintFor(material), {-0.5f, -0.5f, 1, 1});
}
}
