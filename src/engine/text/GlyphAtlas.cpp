/*
 * Draws glyph outlines as distance pictures and packs them into one square texture. Find answers
 * from _entries or calls Add, which feeds the outline's edges to a DistanceField, gets a place
 * from Reserve and writes the rows there. Glyphs stand side by side on shelves; when no shelf is
 * left, Reserve drops all entries and fills the texture from the top again, so an Entry should be
 * looked up anew rather than kept.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace Engine
{
namespace
{
constexpr float ReachInPixels = GlyphAtlas::Reach * GlyphAtlas::PixelsPerFontSize;

// The distance from each pixel's centre to an outline. Rows count upwards.
class DistanceField
{
public:
    // Every square starts at the reach squared, 14 * 14 = 196. That is the cap, and it remains
    // wherever no edge comes near.
    explicit DistanceField(glm::ivec2 size)
        : _size(size), _squares(size.x * size.y, ReachInPixels * ReachInPixels), _crossings(size.x * size.y)
    {
    }

    void AddEdge(Vector2 from, Vector2 to)
    {
        // An edge without length would make MeasureFrom divide by zero.
        if (from == to)
            return;
        MeasureFrom(from, to);
        MarkCrossings(from, to);
    }

    void WriteRow(int y, std::uint8_t* bytes) const
    {
        // Any sum but 0 is inside, so contours that overlap in the same direction stay filled,
        // while a hole has to run the other way round.
        int winding = 0;
        for (int x = 0; x < _size.x; ++x)
        {
            winding += _crossings[y * _size.x + x];
            const float distance = std::sqrt(_squares[y * _size.x + x]) * (winding != 0 ? 1 : -1);
            // On the edge this gives 127.5, rounded to 128; 7 pixels inside give 191, and 14
            // pixels outside give 0.
            bytes[x] = std::uint8_t(std::lround(127.5f + 127.5f * distance / ReachInPixels));
        }
    }

private:
    void MeasureFrom(Vector2 from, Vector2 to)
    {
        // Pixels further than the reach from the edge's bounding box cannot fall below the cap, so
        // they are skipped.
        const glm::ivec2 first = glm::max(glm::ivec2(glm::min(from, to) - ReachInPixels), 0);
        const glm::ivec2 last = glm::min(glm::ivec2(glm::max(from, to) + ReachInPixels), _size - 1);
        const Vector2 edge = to - from;
        // A dot product with this gives the place along the edge as a share of its length: for the
        // edge (4, 0) it is (0.25, 0), and 3 across becomes 0.75. The clamp below makes the nearer
        // end count for pixels beyond the edge.
        const Vector2 toShare = edge / glm::dot(edge, edge);
        for (int y = first.y; y <= last.y; ++y)
        {
            float* squares = &_squares[y * _size.x];
            // Plain numbers: this loop is all the cost of a new glyph, and vectors make it slow in a debug build.
            for (int x = first.x; x <= last.x; ++x)
            {
                float across = x + 0.5f - from.x;
                float up = y + 0.5f - from.y;
                const float share = std::clamp(across * toShare.x + up * toShare.y, 0.0f, 1.0f);
                across -= edge.x * share;
                up -= edge.y * share;
                squares[x] = std::min(squares[x], across * across + up * up);
            }
        }
    }

    // Summed from the left, these say whether a pixel lies inside.
    void MarkCrossings(Vector2 from, Vector2 to)
    {
        for (int y = 0; y < _size.y; ++y)
        {
            const float centre = y + 0.5f;
            // An end right at the centre's height counts as below it. So an outline passing
            // through a corner there is counted once, and a level edge, which would divide by zero
            // below, is left out.
            if ((from.y <= centre) == (to.y <= centre))
                continue;
            const float x = from.x + (to.x - from.x) * (centre - from.y) / (to.y - from.y);
            // Rounding finds the first pixel whose centre lies to the right: a crossing at 3.2
            // marks pixel 3, one at 3.7 marks pixel 4.
            _crossings[y * _size.x + int(std::lround(x))] += to.y > from.y ? 1 : -1;
        }
    }

    glm::ivec2 _size;
    std::vector<float> _squares;
    std::vector<int> _crossings;
};

Rect BoundsOf(const std::vector<Font::Contour>& outline)
{
    // Needs a first point. Add has turned away empty outlines, and each traced contour begins with
    // one.
    Vector2 min = outline.front().front();
    Vector2 max = min;
    for (const Font::Contour& contour : outline)
    {
        for (const Vector2 point : contour)
        {
            min = glm::min(min, point);
            max = glm::max(max, point);
        }
    }
    return Rect::Between(min, max);
}
}

GlyphAtlas& GlyphAtlas::Shared()
{
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::Entry GlyphAtlas::Find(const Font& font, Font::GlyphId glyph)
{
    if (const auto found = _entries.find({&font, glyph}); found != _entries.end())
        return found->second;
    const Entry entry = Add(font.Outline(glyph));
    // Stored after Add, because Reserve may clear the map on the way. Blank glyphs are stored too,
    // which saves tracing them again.
    return _entries[{&font, glyph}] = entry;
}

GlyphAtlas::Entry GlyphAtlas::Add(const std::vector<Font::Contour>& outline)
{
    if (outline.empty())
        return {};
    const Rect ink = BoundsOf(outline);
    // One pixel beyond the reach, so the outermost pixels hold 0 and neighbours do not bleed into
    // each other.
    const float margin = ReachInPixels + 1;
    // The pen stands on a whole pixel. Ink that starts at -2.3 pixels puts it at 15 + 3 = 18, and
    // the ink then begins at 15.7.
    const Vector2 pen = margin - glm::floor(ink.Min() * PixelsPerFontSize);
    const glm::ivec2 size = glm::ceil(pen + ink.Max() * PixelsPerFontSize + margin);

    DistanceField field(size);
    for (const Font::Contour& contour : outline)
        for (std::size_t index = 0; index < contour.size(); ++index)
            field.AddEdge(pen + contour[index] * PixelsPerFontSize,
                          pen + contour[(index + 1) % contour.size()] * PixelsPerFontSize);

    const glm::ivec2 topLeft = Reserve(size);
    const int bottom = topLeft.y + size.y;
    if (const std::size_t used = std::size_t(bottom) * Size; _bytes.size() < used)
        _bytes.resize(used);
    // The field's lowest row goes to the last of the glyph's rows in the bytes, as those start at
    // the top.
    for (int y = 0; y < size.y; ++y)
        field.WriteRow(y, &_bytes[(bottom - 1 - y) * Size + topLeft.x]);
    ++_revision;
    // Texture coordinates count upwards here: a glyph whose bottom is row 100 starts at 1948 /
    // 2048.
    return {ink, (Vector2(topLeft.x, Size - bottom) + pen) / float(Size)};
}

glm::ivec2 GlyphAtlas::Reserve(glm::ivec2 size)
{
    // The new shelf starts below the tallest glyph so far.
    if (_next.x + size.x > Size)
        _next = {0, _shelfBottom};
    // Some 750 glyphs fit, far more than the game's texts use. If typing ever fills it, starting over spoils one frame.
    if (_next.y + size.y > Size)
    {
        _entries.clear();
        _next = {0, 0};
        _shelfBottom = 0;
    }
    const glm::ivec2 place = _next;
    _next.x += size.x;
    _shelfBottom = std::max(_shelfBottom, place.y + size.y);
    return place;
}
}
