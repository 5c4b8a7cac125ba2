#pragma once

#include "engine/math/Color.h"
#include "utility/Enum.h"
#include "utility/json/Described.h"

namespace Engine
{
enum class TextAlign
{
    Left,
    Center,
    Right
};
ENUM_NAMES(TextAlign, Left, Center, Right)

enum class VerticalAlign
{
    Top,
    Middle,
    Bottom
};
ENUM_NAMES(VerticalAlign, Top, Middle, Bottom)

// Everything that decides where the glyphs of a text go. Lengths are design pixels.
struct TextStyle
{
    DESCRIBED(TextStyle);

    float Size = 22;
    // Above zero: text that does not fit its box shrinks, down to this size.
    float MinSize = 0;
    bool Bold = false;
    TextAlign Align = TextAlign::Center;
    VerticalAlign Vertical = VerticalAlign::Middle;
    bool Wrap = true;
    // Text that is still too large for its box at the smallest size ends in "…": a line that does not wrap at the box's
    // edge, a text that wraps on the last line that the box has room for.
    bool Ellipsis = false;
    // Off for what a player has typed.
    bool RichText = true;
    float LetterSpacing = 0;
    float LineSpacing = 1; // times the font's own

    bool operator==(const TextStyle&) const = default;
};

// How a text is painted, besides its colour. Changing it moves no glyph. An outline and the softness of a shadow can
// together reach about a fifth of the font size.
struct TextEffect
{
    DESCRIBED(TextEffect);

    float OutlineWidth = 0;
    Color OutlineColor{6 / 255.0f, 10 / 255.0f, 28 / 255.0f, 1};
    Color ShadowColor = Color::Clear();
    Vector2 ShadowOffset{0, -2};
    float ShadowSoftness = 0;
    // Multiply the text's colour at the top of a capital letter and on the baseline.
    Color TopTint;
    Color BottomTint;
};
}
