/*
 * Turns sprites into paint and rectangles into quads on a draw list, either stretched whole or cut
 * into nine slices.
 */
#include "engine/render/SpriteShapes.h"

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace Engine
{
namespace
{
// The four lines that bound the three slices along one axis.
struct Cuts
{
    // Borders shrink together when they do not fit: borders of 30 and 10 on a length of 20, at one
    // unit per pixel, get scale 0.5 and the places 0, 15, 15, 20, which leaves the middle empty.
    // Without borders the scale is 0, which also avoids dividing by zero, and only the middle
    // slice has any length.
    Cuts(float start, float length, float spriteLength, float near, float far, float unitsPerPixel)
    {
        const float scale = near + far > 0 ? std::min(unitsPerPixel, std::max(length, 0.0f) / (near + far)) : 0;
        Places = {start, start + near * scale, start + length - far * scale, start + length};
        Uvs = {0, near / spriteLength, 1 - far / spriteLength, 1};
    }

    std::array<float, 4> Places;
    std::array<float, 4> Uvs;
};
}

Paint PaintOf(const Sprite* sprite, const Color& tint)
{
    if (!sprite)
        return {.Tint = tint};
    const Rect uv = sprite->Uv();
    return {.Shared = {.Main = sprite->Texture.get()}, .Tint = tint, .Placement = {uv.Width, uv.Height, uv.X, uv.Y}};
}

void DrawStretched(DrawList& list, const Paint& paint, const Rect& area)
{
    list.AddQuad(paint, area, {0, 0, 1, 1}, Color::White());
}

void DrawSliced(DrawList& list, const Paint& paint, const Sprite& sprite, const Rect& area, float unitsPerPixel)
{
    const SpriteBorder& border = sprite.Border;
    const Cuts x(area.X, area.Width, sprite.Size.x, border.Left, border.Right, unitsPerPixel);
    // Rows run upwards, so the bottom border is the near one.
    const Cuts y(area.Y, area.Height, sprite.Size.y, border.Bottom, border.Top, unitsPerPixel);
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            // Slices without area are left out, as are all of them when the area's width or height
            // is zero or negative.
            if (x.Places[column + 1] <= x.Places[column] || y.Places[row + 1] <= y.Places[row])
                continue;
            // Neighbours share the very same corners: a rounding error between them would show as a seam.
            const auto corner = [&](int across, int up) {
                return DrawList::Corner{{x.Places[column + across], y.Places[row + up], 0},
                                        {x.Uvs[column + across], y.Uvs[row + up]}};
            };
            list.AddPolygon(paint, std::array{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
        }
    }
}
}
