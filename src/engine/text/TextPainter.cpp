/*
 * Paints a laid-out text by going over the same glyphs once per layer, where shadow, outline and
 * face differ in tint, growth, softness and offset. The constructor measures how many real pixels
 * one unit covers; that scale sets the width of the soft edges and moves baselines onto pixel
 * rows. The list's transform must therefore be in place before construction and stay the same
 * until Draw returns.
 */
#include "engine/text/TextPainter.h"

#include "engine/render/DrawList.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextStyle.h"

namespace Engine
{
namespace
{
constexpr float CapitalHeight = 0.65f;
}

TextPainter::TextPainter(DrawList& list, const Font& font, std::span<const TextLayout::Glyph> glyphs)
    : _list(list), _font(font), _glyphs(glyphs)
{
    // The transform is probed with one-unit steps from the first glyph, and the result serves the
    // whole text.
    const Vector3 start(glyphs.front().Pen, 0);
    const Vector2 origin = list.ToPixels(start);
    const Vector2 across = list.ToPixels(start + Vector3(1, 0, 0)) - origin;
    const Vector2 up = list.ToPixels(start + Vector3(0, 1, 0)) - origin;
    // The geometric mean evens out unequal scales: 2 across and 8 up give 4.
    _pixelsPerUnit = std::sqrt(glm::length(across) * glm::length(up));
    // Turned, upside-down or unevenly scaled text fails this, and its baselines stay where they
    // are.
    _isUpright = std::abs(across.y) < 1e-3f && std::abs(up.y - _pixelsPerUnit) < 1e-2f;
}

void TextPainter::Draw(const Color& color, const TextEffect& effect)
{
    // Written as a negation so that NaN returns here too.
    if (!(_pixelsPerUnit > 1e-3f))
        return;
    // The layers show through each other while they fade, which would darken the text. Those behind fade sooner.
    const Color fade = Color::White().WithAlpha(color.A * color.A);
    // At a colour alpha of 0.5, shadow and outline get 0.25. The shadow grows by the outline's
    // width to match the outlined letter.
    if (effect.ShadowColor.A > 0)
        DrawLayer({effect.ShadowColor * fade, effect.OutlineWidth, effect.ShadowSoftness, effect.ShadowOffset});
    if (effect.OutlineWidth > 0)
        DrawLayer({effect.OutlineColor * fade, effect.OutlineWidth});
    DrawLayer({.Tint = color, .Face = &effect});
}

void TextPainter::DrawLayer(const Layer& layer)
{
    std::optional<float> baseline;
    float row = 0;
    for (const TextLayout::Glyph& glyph : _glyphs)
    {
        // The empty optional differs from any number, so the first glyph sets the row; later ones
        // reuse it until the baseline changes.
        if (std::exchange(baseline, glyph.Pen.y) != glyph.Pen.y)
            row = OnPixelRow(glyph.Pen.y);
        if (!glyph.IsBlank && glyph.Size > 0)
            DrawGlyph(glyph, Vector2(glyph.Pen.x, row) + layer.Offset, layer);
    }
}

void TextPainter::DrawGlyph(const TextLayout::Glyph& glyph, Vector2 pen, const Layer& layer)
{
    const GlyphAtlas::Entry entry = GlyphAtlas::Shared().Find(_font, glyph.Id);
    if (entry.Ink.IsEmpty())
        return;

    // Coverage falls from 1 to 0 across `ramp`, half of which lies outside the grown edge. The atlas must reach that
    // far.
    const float reach = GlyphAtlas::Reach * glyph.Size;
    const float ramp = std::min(1 / _pixelsPerUnit + std::max(layer.Softness, 0.0f), 2 * reach);
    // Growth plus half the ramp must not pass the atlas's reach, so a wide outline gives way to
    // softness.
    const float growth = std::min(layer.Growth, reach - ramp / 2);
    const Paint paint{.Shared = {.Program = Program::Text}, .Edge = {2 * reach / ramp, (growth - reach) / ramp + 0.5f}};

    const Color tint = layer.Face && glyph.Tint ? glyph.Tint->WithAlpha(glyph.Tint->A * layer.Tint.A) : layer.Tint;
    const auto corner = [&](float x, float y) {
        // Here y is in font sizes: 0 takes BottomTint and 0.65 takes TopTint.
        const Color shade =
            layer.Face ? Lerp(layer.Face->BottomTint, layer.Face->TopTint, y / CapitalHeight) : Color::White();
        return DrawList::Corner{{pen + Vector2(x, y) * glyph.Size, 0}, entry.UvAt({x, y}), tint * shade};
    };
    const float margin = (growth + ramp / 2) / glyph.Size;
    const Vector2 min = entry.Ink.Min() - margin;
    const Vector2 max = entry.Ink.Max() + margin;
    _list.AddPolygon(
        paint, std::array{corner(min.x, min.y), corner(max.x, min.y), corner(max.x, max.y), corner(min.x, max.y)});
}

// A baseline between two rows of pixels would blur the foot of every letter.
float TextPainter::OnPixelRow(float baseline) const
{
    if (!_isUpright)
        return baseline;
    const float row = _list.ToPixels({_glyphs.front().Pen.x, baseline, 0}).y;
    // Row 10.3 goes to 10; at 2 pixels per unit that moves the baseline by -0.15. Row 10.5 goes to
    // 11.
    return baseline + (std::floor(row + 0.51f) - row) / _pixelsPerUnit;
}
}
