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
        const Vector2 start = Contours.back().back();
        for (int piece = 1; piece <= PiecesPerCurve; ++piece)
        {
            std::array controls{start, Point(points)...};
            for (std::size_t count = controls.size() - 1; count > 0; --count)
                for (std::size_t index = 0; index < count; ++index)
                    controls[index] = glm::mix(controls[index], controls[index + 1], float(piece) / PiecesPerCurve);
            Contours.back().push_back(controls[0]);
        }
        return 0;
    }

    static int MoveTo(const FT_Vector* to, void* self)
    {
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
    FT_ULong length = 0;
    FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length);
    std::vector<std::uint8_t> bytes(length);
    FT_Load_Sfnt_Table(face, TTAG_kern, 0, bytes.data(), &length);
    return KerningTable(std::move(bytes));
}
}

struct Font::Face
{
    ~Face() { FT_Done_FreeType(Library); }

    float ToSize(FT_Long units) const { return float(units) / Handle->units_per_EM; }

    FT_Library Library = nullptr;
    FT_Face Handle = nullptr;
    KerningTable Kerning;
};

const Font& Font::Regular()
{
    static const Font font(Paths::Baked() / "fonts/Play-Regular.ttf");
    return font;
}

const Font& Font::Bold()
{
    static const Font font(Paths::Baked() / "fonts/Play-Bold.ttf");
    return font;
}

Font::Font(const std::filesystem::path& file) : _face(std::make_unique<Face>())
{
    if (FT_Init_FreeType(&_face->Library) || FT_New_Face(_face->Library, file.c_str(), 0, &_face->Handle) ||
        !FT_IS_SCALABLE(_face->Handle))
        throw Utility::FormatException("Cannot read the font " + file.string());
    _face->Kerning = KerningOf(_face->Handle);
}

Font::~Font() = default;

float Font::Ascent() const
{
    return _face->ToSize(_face->Handle->ascender);
}

float Font::Descent() const
{
    return -_face->ToSize(_face->Handle->descender);
}

Font::GlyphId Font::GlyphOf(char32_t character) const
{
    return FT_Get_Char_Index(_face->Handle, character);
}

float Font::Advance(GlyphId glyph) const
{
    FT_Fixed advance = 0;
    FT_Get_Advance(_face->Handle, glyph, FT_LOAD_NO_SCALE, &advance);
    return _face->ToSize(advance);
}

float Font::Kerning(GlyphId left, GlyphId right) const
{
    return _face->ToSize(_face->Kerning.Between(left, right));
}

std::vector<Font::Contour> Font::Outline(GlyphId glyph) const
{
    Tracer tracer{_face->ToSize(1)};
    const FT_Outline_Funcs steps{Tracer::MoveTo, Tracer::LineTo, Tracer::ConicTo, Tracer::CubicTo};
    if (!FT_Load_Glyph(_face->Handle, glyph, FT_LOAD_NO_SCALE))
        FT_Outline_Decompose(&_face->Handle->glyph->outline, &steps, &tracer);
    return std::move(tracer.Contours);
}
}
