#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/text/Font.h"

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine
{
class DrawList;
struct TextEffect;
struct TextStyle;

// A text set in a box: kerned, wrapped, shrunk and aligned, in design pixels with y up. Making one needs no window.
// Keep it for as long as the text, the style and the box stay the same.
class TextLayout
{
public:
    // One for every character that is not part of a tag, spaces and line ends included.
    struct Glyph
    {
        Font::GlyphId Id = 0;
        bool IsBlank = false;
        std::size_t Offset = 0; // of the character's first byte in the text
        Vector2 Pen{0, 0};      // on the baseline, at the glyph's left: where a caret before it stands
        float Advance = 0;
        float Size = 0;
        std::optional<Color> Tint;
    };

    TextLayout() = default;
    // Text that does not fit reaches out of the box. A box without width wraps nothing and shrinks nothing.
    TextLayout(std::string_view text, const TextStyle& style, const Rect& box);

    // The room that the text wants at its full size, given at most this width. Empty text wants none.
    static Vector2 Measure(std::string_view text, const TextStyle& style,
                           float width = std::numeric_limits<float>::infinity());

    const std::vector<Glyph>& Glyphs() const { return _glyphs; }
    // What the lines cover.
    const Rect& Bounds() const { return _bounds; }
    int LineCount() const { return _lineCount; }
    // The style's size, or less if the text had to shrink.
    float FontSize() const { return _fontSize; }

    // Adds the text to the list, in its current space. A colour tag replaces `color`, and its alpha is multiplied by
    // that of `color`, so that fading works on all of it.
    void Draw(DrawList& list, const Color& color, const TextEffect& effect) const;

private:
    const Font* _font = nullptr;
    std::vector<Glyph> _glyphs;
    Rect _bounds;
    int _lineCount = 0;
    float _fontSize = 0;
};
}
