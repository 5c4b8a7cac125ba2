#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Paint.h"

// The ways to put a sprite on a draw list. Areas are in the list's current space.
namespace Engine
{
class DrawList;
struct Sprite;

// Paint that shows the sprite, with texture coordinates from (0, 0) to (1, 1) across it: a shape of any outline, such
// as a radial fill, needs to know nothing of atlases. Without a sprite it is flat white.
Paint PaintOf(const Sprite* sprite, const Color& tint = {});

// Stretches the paint over the area.
void DrawStretched(DrawList& list, const Paint& paint, const Rect& area);

// Stretches only the middle of the sprite, whose paint this is; its border keeps its size, or shrinks where the area is
// too small for it. `unitsPerPixel` is the size of a design pixel in the list's space.
void DrawSliced(DrawList& list, const Paint& paint, const Sprite& sprite, const Rect& area, float unitsPerPixel = 1);
}
