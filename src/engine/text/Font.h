#pragma once

#include "engine/math/Vector.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine
{
// One weight of the game's typeface: its measures and the outlines of its glyphs. Lengths are fractions of the font
// size. It needs no window. A name or address that a player typed may hold letters that the typeface lacks (Chinese,
// accents set as marks, emoji); those come from the fallback faces, in their order.
class Font
{
public:
    using GlyphId = unsigned;
    // A closed line, with the curves cut into short straight pieces.
    using Contour = std::vector<Vector2>;

    static const Font& Regular();
    static const Font& Bold();

    // Throws, naming the file. The fallbacks are opened when a character is first missing from the typeface; one that
    // cannot be read is left out.
    explicit Font(const std::filesystem::path& file, const std::vector<std::filesystem::path>& fallbacks = {});
    ~Font();

    float Ascent() const;
    // Below the baseline, as a positive length.
    float Descent() const;

    // A character that no face has gets the box for the unknown (0). A mark that only steers its neighbours gets a
    // glyph with no width and no outline.
    GlyphId GlyphOf(char32_t character) const;
    float Advance(GlyphId glyph) const;
    float Kerning(GlyphId left, GlyphId right) const;
    std::vector<Contour> Outline(GlyphId glyph) const;

    struct Face;

private:
    static constexpr GlyphId Invisible = ~GlyphId(0);

    const Face& FaceOf(GlyphId glyph) const;
    void OpenFallbacks() const;

    // The typeface first, then its fallbacks once they are opened: most texts never need them, and opening them
    // would slow every start.
    std::vector<std::filesystem::path> _fallbacks;
    mutable std::once_flag _fallbacksOpened;
    mutable std::vector<std::unique_ptr<Face>> _faces;
};
}
