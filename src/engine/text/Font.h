#pragma once

#include "engine/math/Vector.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Engine
{
// One weight of the game's typeface: its measures and the outlines of its glyphs. Lengths are fractions of the font
// size. It needs no window.
class Font
{
public:
    using GlyphId = unsigned;
    // A closed line, with the curves cut into short straight pieces.
    using Contour = std::vector<Vector2>;

    static const Font& Regular();
    static const Font& Bold();

    // Throws, naming the file.
    explicit Font(const std::filesystem::path& file);
    ~Font();

    float Ascent() const;
    // Below the baseline, as a positive length.
    float Descent() const;

    // A character that the font lacks gets its box for the unknown.
    GlyphId GlyphOf(char32_t character) const;
    float Advance(GlyphId glyph) const;
    float Kerning(GlyphId left, GlyphId right) const;
    std::vector<Contour> Outline(GlyphId glyph) const;

private:
    struct Face;
    std::unique_ptr<Face> _face;
};
}
