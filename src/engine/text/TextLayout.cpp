/*
 * Sets a text in a box. Shape makes a cell of each character; the constructor then looks for a
 * scale at which the cells fit, cuts what is still too much if the style asks for an ellipsis,
 * breaks the rest into lines and places the glyphs. All steps up to the placing work at full size
 * in a box divided by the scale, and only the results are multiplied by it. Measure shares the
 * shaping and breaking but neither shrinks nor cuts.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/RichText.h"
#include "engine/text/TextPainter.h"
#include "engine/text/TextStyle.h"

namespace Engine
{
namespace
{
constexpr float Unlimited = std::numeric_limits<float>::infinity();
// A box that was sized by Measure must hold its text in spite of rounding.
constexpr float Tolerance = 0.01f;
constexpr char32_t NoBreakSpace = 0xA0;

// A character and the room that it takes at the style's full size.
struct Cell
{
    StyledCharacter Character;
    Font::GlyphId Glyph = 0;
    float Size = 0;
    float Width = 0;
    float Inset = 0; // centres the glyph in a fixed width
    float Gap = 0;   // kerning and letter spacing, when it does not start a line

    // Control characters count as spaces too, line breaks and tabs among them. The no-break space
    // does not, so no line ends at it.
    bool IsSpace() const { return Character.Code <= ' '; }
};

struct Line
{
    std::size_t First = 0;
    std::size_t End = 0;
    float Width = 0;    // without the spaces at its end
    float Baseline = 0; // below the top of the block
};

struct Block
{
    std::vector<Line> Lines;
    Vector2 Size{0, 0};
    // Tells LargestScaleThatFits that a word was wider than the line, which the size alone would
    // not show.
    bool SplitsAWord = false;
};

const Font& FontOf(const TextStyle& style)
{
    return style.Bold ? Font::Bold() : Font::Regular();
}

std::vector<Cell> Shape(std::string_view text, const TextStyle& style)
{
    const Font& font = FontOf(style);
    std::vector<Cell> cells;
    for (const StyledCharacter& character : ParseText(text, style.RichText))
    {
        Cell cell{character};
        // Spaces and control characters share the space's glyph, so none of them sends the font to
        // its fallbacks or shows the box for the unknown.
        cell.Glyph = font.GlyphOf(cell.IsSpace() || character.Code == NoBreakSpace ? ' ' : character.Code);
        cell.Size = character.Size.value_or(style.Size);
        // A tab is as wide as a space; other control characters, such as the line break, take no
        // room.
        if (character.Code >= ' ' || character.Code == '\t')
        {
            const float advance = font.Advance(cell.Glyph) * cell.Size;
            cell.Width = character.FixedWidth.value_or(advance);
            // A glyph 6 wide in a fixed width of 10 moves right by 2. One wider than its cell gets
            // a negative inset and sticks out evenly on both sides.
            cell.Inset = (cell.Width - advance) / 2;
            cell.Gap = style.LetterSpacing;
        }
        // Kerning next to a fixed width would push the columns out of step.
        if (!cells.empty() && !character.FixedWidth && !cells.back().Character.FixedWidth)
            cell.Gap += font.Kerning(cells.back().Glyph, cell.Glyph) * cell.Size;
        cells.push_back(cell);
    }
    return cells;
}

// Takes as many words as fit, and at least one character.
Line TakeLine(const std::vector<Cell>& cells, std::size_t first, float width, bool& splitsAWord)
{
    Line line{first, first};
    std::optional<Line> atLastBreak;
    float pen = 0;
    for (; line.End < cells.size(); ++line.End)
    {
        const Cell& cell = cells[line.End];
        // The line break belongs to the line that it ends. A text that ends in one therefore gets
        // no empty line after it.
        if (cell.Character.Code == '\n')
            return {first, line.End + 1, line.Width};

        const bool startsLine = line.End == first;
        pen += cell.Width + (startsLine ? 0 : cell.Gap);
        // Spaces may run past the edge, so they do not start the next line. The first character is
        // taken however wide it is; otherwise BreakIntoLines would never advance.
        if (!cell.IsSpace() && !startsLine && pen > width + Tolerance)
        {
            // With cells 10 wide, no gaps and a width of 50, "ab cdef" runs over at the e and goes
            // back to the break after the space: End 3, Width 20. Without such a break the line
            // ends just before this cell, within the word.
            splitsAWord |= !atLastBreak;
            return atLastBreak.value_or(line);
        }
        if (!cell.IsSpace())
            line.Width = pen;
        // A long path or address has no spaces, but may break after each of its slashes.
        const bool joinsWords =
            (cell.Character.Code == '-' || cell.Character.Code == '/') && !startsLine && !cells[line.End - 1].IsSpace();
        // The hyphen or slash stays on its line. At the start of a line or after a space it begins
        // a word, as in a negative number, and allows no break.
        if (cell.IsSpace() || joinsWords)
            atLastBreak = Line{first, line.End + 1, line.Width};
    }
    return line;
}

Block BreakIntoLines(const std::vector<Cell>& cells, const TextStyle& style, float width)
{
    const Font& font = FontOf(style);
    Block block;
    for (std::size_t first = 0; first < cells.size(); first = block.Lines.back().End)
    {
        // Without wrapping, or with no positive width, only line breaks in the text end a line.
        Line line = TakeLine(cells, first, style.Wrap && width > 0 ? width : Unlimited, block.SplitsAWord);
        // The largest character sets the line's height. A line break has a size as well, so an
        // empty line keeps its height.
        float size = 0;
        for (std::size_t index = first; index < line.End; ++index)
            size = std::max(size, cells[index].Size);

        // A spacing of 1 stacks the lines without a gap. With 1.5, a size of 20 and ascent and
        // descent of 1.2 together, 0.5 * 1.2 * 20 = 12 is added above each line but the first.
        const float leading = first == 0 ? 0 : (style.LineSpacing - 1) * (font.Ascent() + font.Descent()) * size;
        line.Baseline = block.Size.y + leading + font.Ascent() * size;
        block.Size = {std::max(block.Size.x, line.Width), line.Baseline + font.Descent() * size};
        block.Lines.push_back(line);
    }
    return block;
}

// Shrinking the text is the same as setting it in a larger box, so it is shaped only once.
float LargestScaleThatFits(const std::vector<Cell>& cells, const TextStyle& style, Vector2 box)
{
    if (!(style.MinSize > 0 && style.MinSize < style.Size && box.x > 0))
        return 1;
    const auto fits = [&](float scale) {
        const Block block = BreakIntoLines(cells, style, box.x / scale);
        const Vector2 size = block.Size * scale - Tolerance;
        // A box without height limits only the width. A split word counts as not fitting, even
        // when the lines do.
        return !block.SplitsAWord && size.x <= box.x && (size.y <= box.y || box.y <= 0);
    };
    if (fits(1))
        return 1;

    // Only a scale that fits becomes small, so the result fits unless even the smallest size is
    // too large; then that size is returned. Seven halvings leave 1/128 of the range: between 0.5
    // and 1 the result is within 0.004.
    float small = style.MinSize / style.Size;
    float large = 1;
    for (int halving = 0; halving < 7; ++halving)
    {
        const float middle = (small + large) / 2;
        (fits(middle) ? small : large) = middle;
    }
    return small;
}

// Ends `line` in an ellipsis within `width`, dropping as many characters as that needs and any space before it.
void EndWithEllipsis(std::vector<Cell>& line, const TextStyle& style, float width)
{
    constexpr char32_t Ellipsis = 0x2026;
    const Font& font = FontOf(style);
    // Starts from the line's first character, so that it has an offset and a tint from the text
    // even if no character is kept.
    Cell ellipsis{line.empty() ? StyledCharacter{} : line.front().Character};
    ellipsis.Character.Code = Ellipsis;
    ellipsis.Glyph = font.GlyphOf(Ellipsis);
    ellipsis.Size = style.Size;
    ellipsis.Width = font.Advance(ellipsis.Glyph) * ellipsis.Size;
    ellipsis.Gap = style.LetterSpacing;

    std::size_t kept = 0;
    for (float pen = 0; kept < line.size(); ++kept)
    {
        pen += line[kept].Width + (kept == 0 ? 0 : line[kept].Gap);
        // Each kept character must leave room for the ellipsis. With cells and ellipsis 10 wide,
        // no gaps and a width of 35, two are kept, as a third would need 40.
        if (pen + ellipsis.Gap + ellipsis.Width > width + Tolerance)
            break;
    }
    while (kept > 0 && line[kept - 1].IsSpace())
        --kept;
    line.resize(kept);
    if (!line.empty())
    {
        ellipsis.Character.Offset = line.back().Character.Offset;
        ellipsis.Character.Tint = line.back().Character.Tint;
    }
    // Added even when the width is too small for it alone.
    line.push_back(ellipsis);
}

// Cuts every line of a text that does not wrap where it leaves the box.
void CutLongLines(std::vector<Cell>& cells, const TextStyle& style, float width)
{
    std::vector<Cell> cut;
    for (std::size_t first = 0; first < cells.size();)
    {
        std::size_t end = first;
        while (end < cells.size() && cells[end].Character.Code != '\n')
            ++end;
        std::vector<Cell> line(cells.begin() + first, cells.begin() + end);
        float pen = 0;
        // This sum includes spaces at the end, unlike a Line's Width.
        for (std::size_t index = 0; index < line.size(); ++index)
            pen += line[index].Width + (index == 0 ? 0 : line[index].Gap);
        if (pen > width + Tolerance)
            EndWithEllipsis(line, style, width);
        cut.insert(cut.end(), line.begin(), line.end());
        // The line break goes back in, so that BreakIntoLines finds the same lines afterwards.
        if (end < cells.size())
            cut.push_back(cells[end]);
        first = end + 1;
    }
    cells = std::move(cut);
}

// Keeps the lines of a wrapping text that fit the box's height, the last of them ending in an ellipsis.
void CutLowLines(std::vector<Cell>& cells, const TextStyle& style, Vector2 room)
{
    const Block block = BreakIntoLines(cells, style, room.x);
    if (block.Size.y <= room.y + Tolerance)
        return;
    const float descent = FontOf(style).Descent() * style.Size;
    // The first line stays even in a box that is too low for it. With baselines at 16, 40 and 64,
    // a descent of 4 and room for 50, the second line fits at 44 and the third does not at 68.
    std::size_t shown = 1;
    while (shown < block.Lines.size() && block.Lines[shown].Baseline + descent <= room.y + Tolerance)
        ++shown;
    const Line& last = block.Lines[shown - 1];
    std::vector<Cell> line(cells.begin() + last.First, cells.begin() + last.End);
    // Left in place, the line break would push the ellipsis onto a line of its own.
    if (!line.empty() && line.back().Character.Code == '\n')
        line.pop_back();
    EndWithEllipsis(line, style, room.x);
    cells.resize(last.First);
    cells.insert(cells.end(), line.begin(), line.end());
}

// The share of the spare room that lies before the text: both kinds of alignment count start, middle, end.
template <class Alignment>
float ShareBefore(Alignment alignment)
{
    // Gives 0, 0.5 or 1.
    return float(alignment) / 2;
}
}

TextLayout::TextLayout(std::string_view text, const TextStyle& style, const Rect& box) : _font(&FontOf(style))
{
    std::vector<Cell> cells = Shape(text, style);
    const float scale = LargestScaleThatFits(cells, style, box.Size());
    if (style.Ellipsis && box.Width > 0 && !style.Wrap)
        CutLongLines(cells, style, box.Width / scale);
    else if (style.Ellipsis && box.Width > 0 && box.Height > 0)
        CutLowLines(cells, style, box.Size() / scale);
    // Broken again because the cuts may have changed the cells.
    const Block block = BreakIntoLines(cells, style, box.Width / scale);

    // A line of 120 set in the middle of a box of 200 starts 40 from its left. If the text is too
    // large, the spare room is negative and the text overhangs by the same shares.
    const auto leftFor = [&](float width) { return box.X + (box.Width - width) * ShareBefore(style.Align); };
    const Vector2 size = block.Size * scale;
    // The y axis points up, so the text hangs down from the box's upper edge.
    const float top = box.Max().y - (box.Height - size.y) * ShareBefore(style.Vertical);
    _bounds = {leftFor(size.x), top - size.y, size.x, size.y};
    _lineCount = int(block.Lines.size());
    _fontSize = style.Size * scale;

    for (const Line& line : block.Lines)
    {
        float pen = leftFor(line.Width * scale);
        for (std::size_t index = line.First; index < line.End; ++index)
        {
            const Cell& cell = cells[index];
            // Leaves out the first gap just as TakeLine does, so that the glyphs end where the
            // line's Width says.
            pen += index == line.First ? 0 : cell.Gap * scale;
            // Pen already includes the inset, so Advance counts only from there to the cell's end:
            // 8 for a width of 10 and an inset of 2.
            _glyphs.push_back({.Id = cell.Glyph,
                               .IsBlank = cell.IsSpace(),
                               .Offset = cell.Character.Offset,
                               .Pen = {pen + cell.Inset * scale, top - line.Baseline * scale},
                               .Advance = (cell.Width - cell.Inset) * scale,
                               .Size = cell.Size * scale,
                               .Tint = cell.Character.Tint});
            pen += cell.Width * scale;
        }
    }
}

Vector2 TextLayout::Measure(std::string_view text, const TextStyle& style, float width)
{
    return BreakIntoLines(Shape(text, style), style, width).Size;
}

void TextLayout::Draw(DrawList& list, const Color& color, const TextEffect& effect) const
{
    // A fully transparent colour also leaves out the effect.
    if (!_glyphs.empty() && color.A > 0)
        TextPainter(list, *_font, _glyphs).Draw(color, effect);
}
}
