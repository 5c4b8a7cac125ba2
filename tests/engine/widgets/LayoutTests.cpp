/*
 * Lays out small screens written as text and checks where their boxes end up, in pixels from the
 * bottom left of a screen of 720 by 1280. It covers anchors and margins, stacks in rows and
 * columns, grids, and boxes that take their size from their text. Showing a screen runs a frame,
 * which lays it out; after a later change a test runs another frame or asks for a rebuild before
 * it reads sizes. The expected numbers follow from the sizes, spacings and paddings in each
 * screen's text.
 */
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "tests/engine/widgets/WidgetFixture.h"

using namespace Engine;
using testing::FloatNear;
using testing::Pointwise;

namespace
{
class LayoutTest : public WidgetFixture
{
protected:
    // Left, bottom, width and height on the screen.
    static void ExpectPlace(const std::string& name, std::array<float, 4> expected)
    {
        // World units are 100 pixels each and the world's origin lies at the middle of the screen,
        // so a world corner at (-1, -0.4) is the pixel (260, 600).
        const Rect world = The<Box>(name).WorldArea();
        const Vector2 corner = world.Min() * 100.f + Middle, size = world.Size() * 100.f;
        EXPECT_THAT((std::array{corner.x, corner.y, size.x, size.y}), Pointwise(FloatNear(0.01f), expected)) << name;
    }

    static void ExpectPlaces(std::initializer_list<std::pair<std::string, std::array<float, 4>>> expected)
    {
        for (const auto& [name, place] : expected)
            ExpectPlace(name, place);
    }

    // A row of five children of 40 by 20 in a box of 100 by 20, which has room for two of them.
    static void ShowCrowdedRow(const std::string& name, const std::string& row)
    {
        // The row's settings are pasted in as written, and the lines are indented as Show expects
        // its map of objects.
        Show("\n  " + name + ":\n    Box: {Anchor: top-left, Size: [100, 20]}\n    Row: " + row +
             "\n    children: {A: {Box: [40, 20]}, B: {Box: [40, 20]}, C: {Box: [40, 20]}, D: {Box: [40, 20]}, "
             "E: {Box: [40, 20]}}");
    }

    // Leaves only A and B, and lays them out.
    static void LeaveTwo()
    {
        for (const char* name : {"C", "D", "E"})
            Named(name).SetActive(false);
        RunFrames(1, FrameTime);
    }
};
}

TEST_F(LayoutTest, NamedAnchorsPlaceBoxes)
{
    Show(R"(
  Centred: {Box: [200, 80]}
  Corner: {Box: {Anchor: top-left, At: [20, -30], Size: [200, 80]}}
  Pivoted: {Box: {Anchor: bottom-right, Pivot: [0.5, 0.5], Size: [100, 100]}}
  Bar: {Box: {Anchor: stretch-top, Size: [0, 96], Margin: [16, 0]}}
  Inset: {Box: {Anchor: stretch, Margin: [1, 2, 3, 4]}}
  Bare: {Label: {Text: Hello}})");

    ExpectPlace("Centred", {260, 600, 200, 80});
    // The box hangs by its own top left corner: its top is at 1280 - 30 = 1250 and its bottom 80
    // lower, at 1170.
    ExpectPlace("Corner", {20, 1170, 200, 80});
    // The pivot given replaces the corner, so the box is centred on the screen's bottom right
    // corner and half of it lies outside.
    ExpectPlace("Pivoted", {670, -50, 100, 100});
    ExpectPlace("Bar", {16, 1184, 688, 96});
    // Margins go left, top, right, bottom: the width is 720 - 1 - 3 = 716, the height 1280 - 2 - 4
    // = 1274, and the lower edge is at 4.
    ExpectPlace("Inset", {1, 4, 716, 1274});
    ExpectPlace("Bare", {0, 0, 720, 1280});

    EXPECT_THAT([] { Show("  Odd: {Box: upper-left}"); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("an anchor such as")));
}

TEST_F(LayoutTest, AnchoredAndLocalPositionAreOneStateThatFollowsTheParent)
{
    Show(R"(
  Card:
    Box: [400, 200]
    children:
      Badge: {Box: {Anchor: top-right, At: [-10, -10], Size: [40, 40]}})");
    Box& badge = The<Box>("Badge");
    // The card's top right corner is (200, 100) from its centre, and the badge stands 10 inside it
    // on both axes.
    EXPECT_EQ(Vector2(badge.Owner().LocalPosition()), Vector2(190, 90));

    badge.Owner().SetLocalPosition({150, 100, 0});
    EXPECT_EQ(badge.AnchoredPosition(), Vector2(-50, 0));
    ExpectPlace("Badge", {470, 700, 40, 40});

    The<Box>("Card").SetSize({600, 400});
    // Resizing the parent keeps the anchored position, not the local one: the corner is now (300,
    // 200) from the centre, and the badge's own corner stays 50 to the left of it.
    ExpectPlace("Badge", {570, 800, 40, 40});
}

TEST_F(LayoutTest, NestedStacksFitTheirActiveChildren)
{
    Show(R"(
  List:
    Box: {Anchor: top-left, Size: [300, 0]}
    Column: {Fit: Height, Spacing: 10, Padding: 20, Stretch: true}
    children:
      Title: {Box: [50, 40]}
      Hidden: {active: false, Box: [50, 500]}
      Free: {Box: [10, 10], IgnoreLayout: }
      Prices:
        Row: {Fit: Height, Spacing: 5, Align: [1, 0]}
        children:
          Coin: {Box: [30, 30]}
          Amount: {Box: [100, 60]})");

    // The height is 20 + 40 + 10 + 60 + 20 = 150: padding, title, spacing, the row as high as its
    // tallest child, padding. Hidden and Free add neither height nor spacing.
    ExpectPlace("List", {0, 1130, 300, 150});
    ExpectPlace("Title", {20, 1220, 260, 40});
    ExpectPlace("Free", {145, 1200, 10, 10});
    // Aligned to the right and bottom, the row ends at 280. Amount takes the last 100, and Coin
    // stands a spacing of 5 before it.
    ExpectPlace("Coin", {145, 1150, 30, 30});
    ExpectPlace("Amount", {180, 1150, 100, 60});

    // Screens measure their content before they show it.
    Named("List").SetActive(false);
    Named("Hidden").SetActive(true);
    // Works on an inactive object and without a frame. Hidden now counts, with its 500 and one
    // more spacing of 10: 150 + 510 = 660.
    Layout::RebuildNow(Named("List"));
    EXPECT_EQ(The<Box>("List").Size(), Vector2(300, 660));
}

TEST_F(LayoutTest, ASqueezedRowOverlapsWhatWouldRunPastItsBox)
{
    ShowCrowdedRow("Stars", "{Spacing: 4, Align: [1, 0.5], Squeeze: true}");
    // The children keep their size and only their steps shrink: (100 - 40) / 4 = 15, so the last
    // one ends exactly at the box's edge.
    ExpectPlaces({{"A", {0, 1260, 40, 20}}, {"B", {15, 1260, 40, 20}}, {"E", {60, 1260, 40, 20}}});

    // With room to spare, the spacing and the alignment hold.
    LeaveTwo();
    // Two children and a spacing take 84, and aligned to the right they start at 100 - 84 = 16.
    ExpectPlaces({{"A", {16, 1260, 40, 20}}, {"B", {60, 1260, 40, 20}}});
}

TEST_F(LayoutTest, AShrunkRowScalesDownWhatWouldRunPastItsBoxAndGrowsBackWhenThereIsRoom)
{
    ShowCrowdedRow("Chips", "{Spacing: 10, Align: [0, 0.5], Shrink: true}");
    // 240 wide at full size: everything at 100/240, still in a row, and centred across.
    ExpectPlaces({{"A", {0, 1265.8333f, 16.6667f, 8.3333f}},
                  {"B", {20.8333f, 1265.8333f, 16.6667f, 8.3333f}},
                  {"E", {83.3333f, 1265.8333f, 16.6667f, 8.3333f}}});
    // A row that fits its content stops at its limit, and shrinks the rest into it.
    The<Row>("Chips").Fit = Fit::Width;
    // At a limit of 120 the content of 240 is halved, spacing included, so E starts at 200 / 2 =
    // 100.
    The<Row>("Chips").FitLimit = {120, 0};
    RunFrames(1, FrameTime);
    ExpectPlace("Chips", {0, 1260, 120, 20});
    ExpectPlace("E", {100, 1265, 20, 10});

    LeaveTwo();
    // The remaining 40 + 10 + 40 = 90 fit below the limit, so the scale has to return to full.
    ExpectPlaces({{"A", {0, 1260, 40, 20}}, {"B", {50, 1260, 40, 20}}});
}

TEST_F(LayoutTest, AGridCentresItsShortLastRow)
{
    Show(R"(
  Shelf:
    Box: top-left
    Grid: {Fit: Both, Columns: 2, Cell: [100, 50], Spacing: [10, 20]}
    children: {A: {Box: center}, B: {Box: center}, C: {Box: center}}
  Empty:
    Box: [50, 50]
    Grid: {Fit: Both, Columns: 0, Spacing: [10, 20]})");

    ExpectPlace("Shelf", {0, 1160, 210, 120});
    ExpectPlace("B", {110, 1230, 100, 50});
    ExpectPlace("C", {55, 1160, 100, 50});
    // Without children there are no gaps to count, so the size is zero and not a negative spacing.
    EXPECT_EQ(The<Box>("Empty").Size(), Vector2(0));
}

TEST_F(LayoutTest, FittedTextWrapsOnlyAtItsWidestWidth)
{
    Show("  Bubble: {FitText: {MaxWidth: 300}, Label: {Text: Two words}}");
    Label& label = The<Label>("Bubble");
    const Vector2 oneLine = label.GetBox().Size();
    EXPECT_EQ(label.Layout().LineCount(), 1);

    label.Text = "Many more words than one line of this width has room for";
    RunFrames(1, FrameTime);
    // Allows one pixel beyond the widest width of 300. The text must have wrapped, as the box is
    // now higher than a single line.
    EXPECT_LE(label.GetBox().Size().x, 301);
    EXPECT_GT(label.GetBox().Size().y, oneLine.y);
    EXPECT_LE(label.Layout().Bounds().Height, label.GetBox().Size().y);
}

TEST_F(LayoutTest, FittedTextThatMayNotWrapShrinksToItsWidestWidth)
{
    Show("  Amount: {FitText: {MaxWidth: 120}, Label: {Text: '12', Size: 40, MinSize: 10, Wrap: false}}");
    Label& label = The<Label>("Amount");
    EXPECT_LT(label.GetBox().Size().x, 120);

    // Too wide for 120 at size 40 and not allowed to wrap, so the text itself has to get smaller;
    // the checks want one line that lies within the box.
    label.Text = "x1999999999";
    RunFrames(1, FrameTime);
    EXPECT_LE(label.GetBox().Size().x, 120);
    EXPECT_EQ(label.Layout().LineCount(), 1);
    EXPECT_LE(label.Layout().Bounds().Width, label.GetBox().Size().x);
}
