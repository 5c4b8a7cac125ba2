#pragma once

#include "engine/text/TextLayout.h"

#include <span>

namespace Engine
{
// Turns placed glyphs into quads: all shadows, then all outlines, then all faces, so that no letter's outline covers
// its neighbour. The edges are made one real pixel wide, at whatever size the text lands on the screen.
class TextPainter
{
public:
    // There must be at least one glyph.
    TextPainter(DrawList& list, const Font& font, std::span<const TextLayout::Glyph> glyphs);

    void Draw(const Color& color, const TextEffect& effect);

private:
    struct Layer
    {
        Color Tint;
        float Growth = 0;
        float Softness = 0;
        Vector2 Offset{0, 0};
        const TextEffect* Face = nullptr; // set for the letters themselves, which take colour tags and shading
    };

    void DrawLayer(const Layer& layer);
    void DrawGlyph(const TextLayout::Glyph& glyph, Vector2 pen, const Layer& layer);
    float OnPixelRow(float baseline) const;

    DrawList& _list;
    const Font& _font;
    std::span<const TextLayout::Glyph> _glyphs;
    float _pixelsPerUnit = 0;
    bool _isUpright = false;
};
}
