#pragma once

#include "engine/math/Rect.h"
#include "engine/text/Font.h"

#include <cstdint>
#include <map>

namespace Engine
{
// The one texture of all text. It holds, for each glyph drawn so far, every pixel's distance from the glyph's edge
// rather than its picture: that stays sharp at any size and density, and outlines and shadows are the same glyph cut at
// another distance.
class GlyphAtlas
{
public:
    static constexpr int Size = 2048;
    static constexpr float PixelsPerFontSize = 64;
    // How far from the edge distances are kept, as a fraction of the font size. Bytes run from 0 at that distance
    // outside to 255 at that distance inside.
    static constexpr float Reach = 14 / PixelsPerFontSize;

    struct Entry
    {
        Rect Ink;      // from the pen, in fractions of the font size; empty for a blank glyph
        Vector2 PenUv; // where the pen stands in the texture

        Vector2 UvAt(Vector2 fromPen) const { return PenUv + fromPen * (PixelsPerFontSize / Size); }
    };

    static GlyphAtlas& Shared();

    // Adds the glyph if it is new.
    Entry Find(const Font& font, Font::GlyphId glyph);

    // One byte to a pixel, the top row first, as far as the rows in use.
    const std::uint8_t* Bytes() const { return _bytes.data(); }
    int UsedRows() const { return _shelfBottom; }
    // Changes whenever the bytes do.
    int Revision() const { return _revision; }

private:
    Entry Add(const std::vector<Font::Contour>& outline);
    glm::ivec2 Reserve(glm::ivec2 size);

    std::vector<std::uint8_t> _bytes; // the rows in use so far
    std::map<std::pair<const Font*, Font::GlyphId>, Entry> _entries;
    glm::ivec2 _next{0, 0};
    int _shelfBottom = 0;
    int _revision = 0;
};
}
