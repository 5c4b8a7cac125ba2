/*
 * Checks text handling from tags to placed glyphs: parsing, measuring, line breaking, alignment,
 * shrinking, the cut with an ellipsis, and the fonts beneath. Expected widths mostly come from
 * measuring other strings through WidthOf, so the tests compare proportions and breaks rather than
 * pixel numbers tied to a font. LinesOf turns a finished layout back into strings for the wrapping
 * tests.
 */
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

#include <gmock/gmock.h>

namespace Engine
{
namespace
{
using testing::ElementsAre;

float WidthOf(std::string_view text, const TextStyle& style = {})
{
    return TextLayout::Measure(text, style).x;
}

// The text cut where the layout starts a line.
std::vector<std::string> LinesOf(const std::string& text, float width)
{
    const TextLayout layout(text, {}, {0, 0, width, 500});
    std::vector<std::string> lines;
    std::optional<float> baseline;
    for (const TextLayout::Glyph& glyph : layout.Glyphs())
    {
        // The optional starts empty and so differs from the first baseline, which lets the first
        // glyph open a line too.
        if (std::exchange(baseline, glyph.Pen.y) != glyph.Pen.y)
            lines.emplace_back();
        // Offset is a byte index, so this suits ASCII text: a letter of several bytes would yield
        // just one of them.
        lines.back() += text[glyph.Offset];
    }
    return lines;
}

TEST(RichText, RemovesOnlyWellFormedTags)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#F00>Größe</color> <#00FF00>щит", "Größe щит"},
        {"<size=30>a</size></size><mspace=20>b", "ab"},
        {"1 < 2 <size=9>> 0", "1 < 2 > 0"},
        {"<b>x</b> <size=big> <size=-1> <#12> <color=#12345g> <size=3", nullptr},
        {"<><", nullptr}};
    for (const auto& [text, plain] : cases)
        EXPECT_EQ(WithoutTags(text), plain ? plain : text);
}

TEST(RichText, NestsTagsAndLetsOpenOnesRunToTheEnd)
{
    // Tags may overlap: the inner color closes while the size opened within it stays open. So c is
    // red again but still 40, and d keeps the size without a tint.
    const auto text = ParseText("<#F00>a<color=#0000FF><size=40>b</color>c</color>d", true);
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[1].Tint, (Color{0, 0, 1, 1}));
    EXPECT_EQ(text[2].Tint, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(text[3].Tint);
    EXPECT_EQ(text[3].Size, 40);
    EXPECT_EQ(ParseText("<#F00>", false).size(), 6u);
}

TEST(RichText, ReplacesBytesThatAreNotUtf8)
{
    std::u32string codes;
    // C0 80 is an overlong zero, x cuts E2 short, F0 9F lacks two bytes and ED A0 80 would be a
    // surrogate. The x must survive the broken sequence before it.
    for (const StyledCharacter& character : ParseText("\xFFä\xC0\x80\xE2x\xF0\x9F\xED\xA0\x80", true))
        codes += character.Code;
    EXPECT_EQ(codes, U"\uFFFDä\uFFFD\uFFFDx\uFFFD\uFFFD\uFFFD");
}

TEST(TextLayout, MeasuresWithKerningSizesAndFixedWidths)
{
    EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 0.1f);
    // Relies on a default size of 22, of which 44 is the double.
    EXPECT_FLOAT_EQ(WidthOf("<size=44>Hull"), 2 * WidthOf("Hull"));
    EXPECT_FLOAT_EQ(WidthOf("<mspace=20>A1V</mspace>"), 60);
    // Spacing goes between letters, not after the last: four letters have three gaps, 3 * 3 = 9.
    EXPECT_FLOAT_EQ(WidthOf("Hull", {.LetterSpacing = 3}), WidthOf("Hull") + 9);
    EXPECT_FLOAT_EQ(TextLayout::Measure("a\n\nb", {}).y, 3 * TextLayout::Measure("a", {}).y);
    EXPECT_EQ(TextLayout::Measure("", {}), Vector2(0, 0));
}

TEST(TextLayout, WrapsAtSpacesHyphensAndSlashesAndSplitsAWordOnlyIfItMust)
{
    // The space at the break stays on the first line although the width was measured without it,
    // so it takes no room there.
    EXPECT_THAT(LinesOf("one two six", WidthOf("one two")), ElementsAre("one two ", "six"));
    EXPECT_THAT(LinesOf("Ionen-Kanone", WidthOf("Ionen-Kan")), ElementsAre("Ionen-", "Kanone"));
    // The hyphen before a number is no place to break, so -20 moves down whole.
    EXPECT_THAT(LinesOf("hull -20", WidthOf("hull -2")), ElementsAre("hull ", "-20"));
    EXPECT_THAT(LinesOf("/tmp/sessions/own", WidthOf("sessions/")), ElementsAre("/tmp/", "sessions/", "own"));
    EXPECT_THAT(LinesOf("mmmmm", WidthOf("mm")), ElementsAre("mm", "mm", "m"));
    // A line takes at least one glyph however narrow the box, while a width of 0 turns wrapping
    // off.
    EXPECT_THAT(LinesOf("ab", 1), ElementsAre("a", "b"));
    EXPECT_THAT(LinesOf("no box at all", 0), ElementsAre("no box at all"));
}

TEST(TextLayout, AlignsInItsBox)
{
    const Rect box{10, 20, 300, 100};
    const auto bounds = [&](TextAlign align, VerticalAlign vertical) {
        return TextLayout("Collect", {.Align = align, .Vertical = vertical}, box).Bounds();
    };
    EXPECT_LT(glm::distance(bounds(TextAlign::Left, VerticalAlign::Bottom).Min(), box.Min()), 1e-3f);
    EXPECT_LT(glm::distance(bounds(TextAlign::Center, VerticalAlign::Middle).Center(), box.Center()), 1e-3f);
    EXPECT_LT(glm::distance(bounds(TextAlign::Right, VerticalAlign::Top).Max(), box.Max()), 1e-3f);
}

TEST(TextLayout, ShrinksToFitRatherThanSplitAWord)
{
    const TextStyle style{.Size = 40, .MinSize = 18};
    const float width = WidthOf("Einstellungen", style);
    EXPECT_EQ(TextLayout("Einstellungen", style, {0, 0, width, 200}).FontSize(), 40);
    // The word cannot fit 10 units, so the size stops at MinSize. Further down, three quarters of
    // the room gives about 0.75 * 40 = 30.
    EXPECT_FLOAT_EQ(TextLayout("Einstellungen", style, {0, 0, 10, 200}).FontSize(), 18);

    const TextLayout shrunk("Einstellungen", style, {0, 0, 0.75f * width, 200});
    EXPECT_EQ(shrunk.LineCount(), 1);
    EXPECT_NEAR(shrunk.FontSize(), 30, 0.2f);
}
TEST(TextLayout, CutsALineThatStaysTooWideWithAnEllipsis)
{
    const TextStyle style{.Size = 20, .MinSize = 20, .Wrap = false, .Ellipsis = true};
    const std::string name = "Captain Cloudbreaker of the Seventh Fleet";
    const float width = WidthOf(name, style);
    const auto shown = [&](float room) {
        const TextLayout layout(name, style, {0, 0, room, 40});
        std::string text;
        // The ellipsis does not occur in name, so it is told by its glyph id and not by the byte
        // at its offset.
        for (const TextLayout::Glyph& glyph : layout.Glyphs())
            text += glyph.Id == Font::Regular().GlyphOf(U'…') ? std::string("…") : std::string(1, name[glyph.Offset]);
        EXPECT_LE(layout.Bounds().Width, room + 0.01f) << text;
        return text;
    };
    EXPECT_EQ(shown(width), name);
    EXPECT_EQ(shown(WidthOf("Capt", style) + WidthOf("…", style) + 0.5f), "Capt…");
    // No space before the ellipsis.
    EXPECT_EQ(shown(WidthOf("Captain ", style) + WidthOf("…", style) + 0.5f), "Captain…");

    // Text that wraps keeps the lines that the box has room for.
    const TextStyle wrapping{.Size = 20, .MinSize = 20, .Ellipsis = true};
    const float twoLines = TextLayout::Measure("Captain\nCloudbreaker", wrapping).y;
    const TextLayout cut(name, wrapping, {0, 0, WidthOf("Cloudbreaker of", wrapping) + 1, twoLines + 1});
    EXPECT_EQ(cut.LineCount(), 2);
    EXPECT_LE(cut.Bounds().Height, twoLines + 1);
    EXPECT_EQ(cut.Glyphs().back().Id, Font::Regular().GlyphOf(U'…'));
    EXPECT_EQ(TextLayout(name, wrapping, {0, 0, 1000, twoLines}).Glyphs().size(), name.size());
}

// Play has Latin, Greek and Cyrillic; names may hold any letter.
TEST(Font, FindsLettersThatThePlayFaceLacksInItsFallbacks)
{
    for (const bool bold : {false, true})
    {
        const Font& font = bold ? Font::Bold() : Font::Regular();
        for (const char32_t letter : {U'A', U'Ω', U'Ж', U'中', U'ア', U'😀', U'\u0301'})
        {
            EXPECT_NE(font.GlyphOf(letter), 0u) << unsigned(letter);
            EXPECT_FALSE(font.Outline(font.GlyphOf(letter)).empty()) << unsigned(letter);
        }
        // A combining accent sits on the letter before it, and a joiner or variation selector takes no room.
        EXPECT_EQ(font.Advance(font.GlyphOf(U'\u0301')), 0);
        EXPECT_EQ(font.Advance(font.GlyphOf(U'\u200D')), 0);
        EXPECT_TRUE(font.Outline(font.GlyphOf(U'\uFE0F')).empty());
        // Glyph 0 means that no face has the letter; this one is a private use code point.
        EXPECT_EQ(font.GlyphOf(U'\U0010FFFD'), 0u);
    }
}
}
}
