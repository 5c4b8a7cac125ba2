/*
 * Draws a sprite or a flat colour over a box, whole or partly filled, and tells whether it covers
 * the view. Draw settles the area first, then takes one of three ways: a polygon for a round fill,
 * nine slices for a sprite with a border, or a plain quad. Hides first rules out images that may
 * let something show through, then tests the projected box against the view.
 */
#include "engine/widgets/Image.h"

#include "engine/assets/ContentFields.h"
#include "engine/math/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteShapes.h"

#include <array>
#include <numbers>

namespace Engine
{
namespace
{
// The filled part of a unit square.
Rect LinearPart(FillMode mode, float fill)
{
    // A fill of 0.25 from the right gives x 0.75 and width 0.25. Draw sends a round mode here only
    // when it is full, and the default then yields the whole square.
    switch (mode)
    {
    case FillMode::FromRight: return {1 - fill, 0, fill, 1};
    case FillMode::FromBottom: return {0, 0, 1, fill};
    case FillMode::FromTop: return {0, 1 - fill, 1, fill};
    default: return {0, 0, fill, 1};
    }
}

// Builds a fan: the centre, the middle of the top edge, each corner of the square that the fill
// has passed, and the point where it ends. Corners lie at 0.125, 0.375, 0.625 and 0.875 turns, so
// a fill of 0.3 passes just one.
void DrawSector(DrawList& list, const Paint& paint, const Rect& area, float fill, bool clockwise)
{
    std::vector<DrawList::Corner> corners;
    const auto add = [&](Vector2 uv) { corners.push_back({Vector3(area.PointAt(uv), 0), uv, {}}); };
    const auto addOnRim = [&](float turns) {
        const float angle = (clockwise ? 2 : -2) * std::numbers::pi_v<float> * turns;
        const Vector2 direction(std::sin(angle), std::cos(angle));
        // Dividing by the larger component pushes the point from a circle out to the square's
        // edge. At 0.125 turns clockwise both are about 0.707, which gives the corner (1, 1).
        add(0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
    };

    add(Vector2(0.5f));
    addOnRim(0);
    for (float corner = 0.125f; corner < fill; corner += 0.25f)
        addOnRim(corner);
    addOnRim(fill);
    list.AddPolygon(paint, corners);
}
}

DESCRIBE(Image)
{
    BASE(Graphic);
    FIELDS(Sprite, KeepAspect, Additive, BorderScale, Fill, FillFrom);
}

bool Image::IsSliced() const
{
    return Sprite && Sprite->Border.Left + Sprite->Border.Top + Sprite->Border.Right + Sprite->Border.Bottom > 0;
}

void Image::ShapeNewBox(Box& box) const
{
    if (Sprite && !IsSliced())
        box.SetSize(Sprite->Size);
    else
        Graphic::ShapeNewBox(box);
}

bool Image::Hides(const Matrix4& worldToClip, float alpha) const
{
    if (!Sprite || !Sprite->Opaque || Additive || KeepAspect || Fill < 1 || FinalColor(alpha).A < 1)
        return false;
    const Rect area = GetBox().Area();
    const Matrix4 toClip = worldToClip * Owner().WorldMatrix();
    std::array<Vector2, 4> corners;
    const Vector2 min = area.Min();
    const Vector2 max = area.Max();
    for (int index = 0; const Vector2 corner : {min, Vector2(max.x, min.y), max, Vector2(min.x, max.y)})
    {
        const Vector4 clip = toClip * Vector4(corner, 0, 1);
        // A corner at or behind the eye has no usable projection. The negated test also refuses
        // NaN.
        if (!(clip.w > 0))
            return false;
        corners[index++] = Vector2(clip) / clip.w;
    }
    // The quad is convex; the view's square lies within it if each of its corners lies on the inner side of every edge.
    // Rounding may leave a quad that was made to fit the view a little short of it, which no pixel would show.
    constexpr float Near = 1 - 1e-4f;
    const auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    // The sign tells which way round the corners run, so that a mirrored box passes the edge test
    // too. Zero means a quad collapsed to a line.
    const float turn = cross(corners[1] - corners[0], corners[2] - corners[1]);
    if (turn == 0)
        return false;
    for (int edge = 0; edge < 4; ++edge)
    {
        const Vector2 from = corners[edge];
        const Vector2 along = corners[(edge + 1) % 4] - from;
        for (const Vector2 view : {Vector2(-Near, -Near), Vector2(Near, -Near), Vector2(Near), Vector2(-Near, Near)})
            if (cross(along, view - from) * turn < 0)
                return false;
    }
    return true;
}

void Image::Draw(DrawList& list, float alpha) const
{
    Rect area = GetBox().Area();
    Paint paint = PaintOf(Sprite.Get(), FinalColor(alpha));
    paint.Additive = Additive;
    if (area.IsEmpty() || !(Fill > 0) || paint.Tint.A <= 0)
        return;

    if (KeepAspect && Sprite)
    {
        // The smaller ratio makes the whole sprite fit: 200 by 100 in a box of 100 by 100 is
        // scaled by 0.5 to 100 by 50, and then centred.
        const Vector2 size = Sprite->Size * std::min(area.Width / Sprite->Size.x, area.Height / Sprite->Size.y);
        area = Rect::Between(area.Center() - size / 2.f, area.Center() + size / 2.f);
    }

    const float fill = Clamp01(Fill);
    // Relies on the round modes standing last in FillMode.
    if (fill < 1 && FillFrom >= FillMode::Clockwise)
        return DrawSector(list, paint, area, fill, FillFrom == FillMode::Clockwise);

    // A sliced bar keeps both its ends as it shortens; a plain one is cut off.
    const Rect part = LinearPart(FillFrom, fill);
    const Rect filled = Rect::Between(area.PointAt(part.Min()), area.PointAt(part.Max()));
    if (IsSliced())
        DrawSliced(list, paint, *Sprite, filled, BorderScale);
    else
        list.AddQuad(paint, filled, part, {});
}
}
