/*
 * Reads glyph numbers, widths, kerning and outlines through FreeType in font units and returns the
 * lengths as fractions of the font size. GlyphOf takes the first face that has the character and
 * packs the face's index into the id, which the other methods take apart again to reach the same
 * face. The fallbacks join _faces once, at the first character that the main face lacks.
 */
#include "engine/text/Font.h"

#include "engine/platform/Paths.h"
#include "engine/text/KerningTable.h"
#include "utility/Errors.h"

#include <ft2build.h>

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>
#include <freetype/tttables.h>
#include <freetype/tttags.h>

namespace Engine
{
namespace
{
constexpr int PiecesPerCurve = 6;

// Receives an outline from FreeType.
struct Tracer
{
    static Tracer& Of(void* self) { return *static_cast<Tracer*>(self); }

    Vector2 Point(const FT_Vector* point) const { return Vector2(point->x, point->y) * Unit; }

    // A Bézier curve from the current point, of whichever degree.
    template <class... Points>
    int CurveThrough(Points... points)
    {
        // Taken by value before the loop, since each new piece changes what back() is and may move
        // the points.
        const Vector2 start = Contours.back().back();
        for (int piece = 1; piece <= PiecesPerCurve; ++piece)
        {
            // De Casteljau's method: each round blends neighbours until one point is left. In one
            // coordinate, controls 0, 6, 0 at piece 3 of 6 blend to 3, 3 and then to 3. The
            // blending overwrites the controls, so each piece sets them up anew; the last piece
            // has share 1 and lands on the end point.
            std::array controls{start, Point(points)...};
            for (std::size_t count = controls.size() - 1; count > 0; --count)
                for (std::size_t index = 0; index < count; ++index)
                    controls[index] = glm::mix(controls[index], controls[index + 1], float(piece) / PiecesPerCurve);
            Contours.back().push_back(controls[0]);
        }
        // FreeType goes on with the outline only while the callbacks return 0.
        return 0;
    }

    static int MoveTo(const FT_Vector* to, void* self)
    {
        // The other callbacks add to the last contour, so it must exist before any of them runs.
        // FreeType starts each contour with this call.
        Of(self).Contours.emplace_back();
        return LineTo(to, self);
    }
    static int LineTo(const FT_Vector* to, void* self)
    {
        Of(self).Contours.back().push_back(Of(self).Point(to));
        return 0;
    }
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* self)
    {
        return Of(self).CurveThrough(control, to);
    }
    static int CubicTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* self)
    {
        return Of(self).CurveThrough(first, second, to);
    }

    float Unit;
    std::vector<Font::Contour> Contours;
};

KerningTable KerningOf(FT_Face face)
{
    // Without a buffer the first call only reports the length. A face that has no such table
    // leaves it at 0, and the empty table then kerns nothing.
    FT_ULong length = 0;
    FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length);
    std::vector<std::uint8_t> bytes(length);
    FT_Load_Sfnt_Table(face, TTAG_kern, 0, bytes.data(), &length);
    return KerningTable(std::move(bytes));
}
}

struct Font::Face
{
    // Closing the library also frees the faces opened in it, so Handle needs no release of its
    // own.
    ~Face() { FT_Done_FreeType(Library); }

    // In a face with 1000 units to the em, 600 units become 0.6.
    float ToSize(FT_Long units) const { return float(units) / Handle->units_per_EM; }

    FT_Library Library = nullptr;
    FT_Face Handle = nullptr;
    KerningTable Kerning;
};

namespace
{
// A glyph names its face in its top byte, so that the atlas and the layout need not know that there are several.
constexpr unsigned FaceShift = 24;
// The low 24 bits hold the glyph's number within its face: 0x02000041 is glyph 0x41 of face 2.
constexpr Font::GlyphId GlyphMask = (1u << FaceShift) - 1;

// Marks that only steer how their neighbours are drawn: zero-width spaces and joiners, direction marks, variation
// selectors and the tags that follow a flag. They take no room and have no picture.
bool IsInvisible(char32_t character)
{
    return (character >= 0x200B && character <= 0x200F) || (character >= 0x2060 && character <= 0x2064) ||
           (character >= 0xFE00 && character <= 0xFE0F) || character == 0xFEFF ||
           (character >= 0xE0000 && character <= 0xE007F);
}

std::unique_ptr<Font::Face> Open(const std::filesystem::path& file)
{
    auto face = std::make_unique<Font::Face>();
    // The tests run in this order because each needs the one before it. A face with bitmaps only
    // is refused, as it has no outlines to trace.
    if (FT_Init_FreeType(&face->Library) || FT_New_Face(face->Library, file.c_str(), 0, &face->Handle) ||
        !FT_IS_SCALABLE(face->Handle))
        return nullptr;
    face->Kerning = KerningOf(face->Handle);
    return face;
}
}

const Font& Font::Regular()
{
    static const Font font(
        Paths::Baked() / "fonts/Play-Regular.ttf",
        {Paths::Baked() / "fonts/DejaVuSans.ttf", Paths::Baked() / "fonts/DroidSansFallbackFull.ttf"});
    return font;
}

const Font& Font::Bold()
{
    static const Font font(
        Paths::Baked() / "fonts/Play-Bold.ttf",
        {Paths::Baked() / "fonts/DejaVuSans-Bold.ttf", Paths::Baked() / "fonts/DroidSansFallbackFull.ttf"});
    return font;
}

Font::Font(const std::filesystem::path& file, const std::vector<std::filesystem::path>& fallbacks)
    : _fallbacks(fallbacks)
{
    // Room for all the faces at once, so that adding the fallbacks later does not reallocate.
    _faces.reserve(1 + fallbacks.size());
    _faces.push_back(Open(file));
    if (!_faces.front())
        throw Utility::FormatException("Cannot read the font " + file.string());
}

void Font::OpenFallbacks() const
{
    // A fallback that cannot be read leaves no gap: the index in a glyph id counts the faces that
    // were opened, not the entries of _fallbacks.
    std::call_once(_fallbacksOpened, [this] {
        for (const std::filesystem::path& fallback : _fallbacks)
            if (auto face = Open(fallback))
                _faces.push_back(std::move(face));
    });
}

// Defined here because destroying the faces needs the complete Face type, which the header only
// declares.
Font::~Font() = default;

const Font::Face& Font::FaceOf(GlyphId glyph) const
{
    const std::size_t index = glyph >> FaceShift;
    // An index without a face, such as the 255 in the top byte of Invisible, leads to the main
    // face.
    return *_faces[index != 0 && index < _faces.size() ? index : 0];
}

float Font::Ascent() const
{
    return _faces.front()->ToSize(_faces.front()->Handle->ascender);
}

float Font::Descent() const
{
    // FreeType counts the descender upwards from the baseline, so it is normally negative.
    return -_faces.front()->ToSize(_faces.front()->Handle->descender);
}

Font::GlyphId Font::GlyphOf(char32_t character) const
{
    if (IsInvisible(character))
        return Invisible;
    // FreeType answers 0 for a character that the face lacks. A glyph of the main face needs no
    // packing, since its index is 0, and Kerning relies on that.
    if (const FT_UInt glyph = FT_Get_Char_Index(_faces.front()->Handle, character))
        return glyph;
    OpenFallbacks();
    for (std::size_t face = 1; face < _faces.size(); ++face)
        if (const FT_UInt glyph = FT_Get_Char_Index(_faces[face]->Handle, character))
            return GlyphId(face) << FaceShift | glyph;
    return 0;
}

float Font::Advance(GlyphId glyph) const
{
    if (glyph == Invisible)
        return 0;
    const Face& face = FaceOf(glyph);
    FT_Fixed advance = 0;
    // Without scaling the result is in font units, and the face needs no size set beforehand.
    FT_Get_Advance(face.Handle, glyph & GlyphMask, FT_LOAD_NO_SCALE, &advance);
    return face.ToSize(advance);
}

float Font::Kerning(GlyphId left, GlyphId right) const
{
    // Only the game's own typeface kerns; a pair across faces has no entry anywhere.
    if (left >> FaceShift || right >> FaceShift)
        return 0;
    return _faces.front()->ToSize(_faces.front()->Kerning.Between(left, right));
}

std::vector<Font::Contour> Font::Outline(GlyphId glyph) const
{
    if (glyph == Invisible)
        return {};
    const Face& face = FaceOf(glyph);
    Tracer tracer{face.ToSize(1)};
    // The shift and delta at the end of the struct stay 0, so the points arrive as they are in the
    // font.
    const FT_Outline_Funcs steps{Tracer::MoveTo, Tracer::LineTo, Tracer::ConicTo, Tracer::CubicTo};
    // A glyph that fails to load gives no contours, just like a blank one.
    if (!FT_Load_Glyph(face.Handle, glyph & GlyphMask, FT_LOAD_NO_SCALE))
        FT_Outline_Decompose(&face.Handle->glyph->outline, &steps, &tracer);
    // A member is not moved on return by itself; without the move the contours would be copied.
    return std::move(tracer.Contours);
}
}
