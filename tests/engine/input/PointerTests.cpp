/*
 * Plays touches and mouse events into small scenes and checks which object the pointer reaches and
 * what it is told. Ears on the objects append each call to one shared list, so a test reads the
 * order of events across the whole scene from it. Other tests skip the events and ask NameAt()
 * directly what lies under a point, with colliders, widgets and canvases competing for it. In
 * these scenes one world unit is 100 screen units, which the offsets from Middle rely on.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/ContentFields.h"
#include "engine/assets/Template.h"
#include "engine/input/Collider.h"
#include "engine/input/Pointers.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Widget.h"
#include "tests/engine/widgets/WidgetFixture.h"

#include <fmt/format.h>

using namespace Engine;
using testing::ElementsAre;

namespace
{
std::vector<std::string> heard;

// Writes down every pointer call under its owner's name, such as "A enter", so objects need
// distinct names to be told apart.
struct Ear : Component, IPointerHandler
{
    DESCRIBED(Ear);

    void Note(const std::string& what) { heard.push_back(Owner().Name + " " + what); }
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
};

DESCRIBE(Ear)
{
    BASE(Component);
}

class PointerTest : public WidgetFixture
{
protected:
    PointerTest()
    {
        // The fixture is built anew for each test but the type registry outlives it, so Ear is
        // added once per process, before a scene text names it.
        if (static bool registered = false; !std::exchange(registered, true))
            Types().Add<Ear>();
        heard.clear();
    }

    static void AddTwoCells()
    {
        Add(R"(
  Board:
    Ear:
    children:
      A: {BoxCollider: , Ear: }
      B: {position: [1, 0], BoxCollider: , Ear: })");
    }

    static std::string NameAt(Vector2 point)
    {
        // A miss becomes a word, so that hits and misses can be compared in the same table.
        const SceneObject* hit = Pointers::HitTest(point);
        return hit ? hit->Name : "nothing";
    }
};
}

TEST_F(PointerTest, ATouchEntersPressesReleasesAndLeaves)
{
    AddTwoCells();
    Tap(Middle);
    // Entering and leaving also reach the parent, child first, while the press, release and click
    // stay with A.
    EXPECT_THAT(heard, ElementsAre("A enter", "Board enter", "A down", "A up", "A click", "A exit", "Board exit"));

    heard.clear();
    const Vector2 onB = Middle + Vector2(100, 0);
    Send({{Kind::TouchDown, Middle}, {Kind::TouchMove, onB}, {Kind::TouchUp, onB}});
    // A still hears the release because it took the press, but there is no click as the finger
    // ended on B. Board is not left in between, since B is its child too.
    EXPECT_THAT(heard,
                ElementsAre("A enter", "Board enter", "A down", "A exit", "B enter", "A up", "B exit", "Board exit"));
}

TEST_F(PointerTest, WhatIsDestroyedUnderThePointerHearsNoMore)
{
    AddTwoCells();
    Send({{Kind::MouseDown, Middle}});
    Named("A").Destroy();
    // B slides under the resting pointer, so it is entered without any move event.
    Named("B").SetLocalPosition({0, 0, 1});
    heard.clear();
    RunFrames(2, FrameTime);
    Send({{Kind::MouseUp, Middle}});
    // A gets neither an exit nor a release, and B hears no release for a press that it did not
    // take.
    EXPECT_THAT(heard, ElementsAre("B enter"));
}

TEST_F(PointerTest, CollidersAreHitWithinTheirShapesNearestFirst)
{
    Add(R"(
  Ground: {position: [0, 0, 5], BoxCollider: {Size: [6, 6]}}
  Disc: {position: [-2, 0], scale: [2, 2, 1], CircleCollider: }
  Notched: {position: [1, 0], PolygonCollider: {Points: [[0, 0], [2, 0], [2, 2], [1, 0.5], [0, 2]]}}
  Flat: {scale: [0, 1, 1], BoxCollider: }
  Ghost: {position: [0, -2], BoxCollider: {TakesPointer: false}})");

    // Disc has a radius of 100 here: (-200, 95) is 95 from its centre, while (-120, 80) is about
    // 113 away, inside its bounding square but outside the circle. Notched holds (110, 150), yet
    // (200, 150) falls into its notch. Flat has no width, so Ground is hit at the middle.
    const std::pair<Vector2, std::string> cases[] = {
        {{-200, 95}, "Disc"}, {{-120, 80}, "Ground"}, {{110, 150}, "Notched"}, {{200, 150}, "Ground"},
        {{0, 0}, "Ground"},   {{0, -200}, "Ground"},  {{0, 400}, "nothing"},
    };
    for (const auto& [offset, name] : cases)
        EXPECT_EQ(NameAt(Middle + offset), name) << offset.x << "," << offset.y;

    // A plain ray still meets Ghost in front of Ground; TakesPointer matters to the hit test
    // alone.
    const auto hits = Collider::CastRay(The<Camera>("Eye").ScreenRay(Middle - Vector2(0, 200)));
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits.front().Target->Owner().Name, "Ghost");
}

TEST_F(PointerTest, TheTopmostBlockingWidgetWins)
{
    AddTwoCells();
    Show(R"(
  Veil: {AlphaGroup: {Alpha: 0}, Image: {Blocks: true}}
  Window:
    Box: [100, 100]
    Clip:
    children:
      Wide: {Box: [600, 50], Button: }
  Caption: {Label: {Text: Lets it through}})");
    const Vector2 besideTheWindow = Middle + Vector2(100, 0);

    // Caption lies on top but does not block. The button is 600 wide and clipped to its window's
    // 100, so 100 to the side the Veil is hit, although its alpha is 0.
    EXPECT_EQ(NameAt(Middle), "Wide");
    EXPECT_EQ(NameAt(besideTheWindow), "Veil");
    EXPECT_EQ(NameAt({-5, 640}), "nothing");
    The<AlphaGroup>("Veil").BlocksRaycasts = false;
    EXPECT_EQ(NameAt(besideTheWindow), "B");
}

// Screens share one place in the drawing order, so of two that are up, the one later in the scene is drawn on top; it
// takes the pointer even when it woke first, as one does that was there before another was made inside an earlier
// object.
TEST_F(PointerTest, OfCanvasesThatSortAlikeTheOneDrawnOnTopTakesThePointer)
{
    Add("  Shelf: {}");
    Add("  Front: {Canvas: {SortingOrder: 10}, children: {Near: {Box: [720, 1280], Button: }}}");
    Assets::SetDocument("tests/behind", "Canvas: {SortingOrder: 10}\nchildren: {Far: {Box: [720, 1280], Button: }}");
    // Far wakes last but sits under Shelf, earlier in the scene than Front.
    Template<>("tests/behind").Instantiate(&Named("Shelf"));
    RunFrames(1, FrameTime);
    ASSERT_EQ(DrawablesInOrder(The<Camera>("Eye")).back(), &The<Canvas>("Front"));
    EXPECT_EQ(NameAt(Middle), "Near");
}

// Map pins near the bottom of the map are drawn larger and overlap. Of colliders that sort alike in one plane, the one
// later in the scene is drawn on top and takes the pointer, though the others woke last and the ray meets them a hair
// nearer or farther.
TEST_F(PointerTest, OfCollidersThatSortAlikeTheOneDrawnOnTopTakesThePointer)
{
    Add("  Shelf: {}");
    Add("  Front: {scale: 1.37, SpriteRenderer: {SortingOrder: 170}, BoxCollider: }");
    // One copy lies a hair nearer than Front and one a hair farther, so distance cannot decide by
    // luck.
    for (const float depth : {-0.0001f, 0.0001f})
    {
        Assets::SetDocument("tests/pin", fmt::format("position: [0.3, 0, {}]\nSpriteRenderer: {{SortingOrder: 170}}\n"
                                                     "BoxCollider: ",
                                                     depth));
        Template<>("tests/pin").Instantiate(&Named("Shelf")).Name = "Back";
    }
    RunFrames(1, FrameTime);
    ASSERT_EQ(DrawablesInOrder(The<Camera>("Eye")).back(), &The<SpriteRenderer>("Front"));
    // Front reaches 68.5 to the side (1.37 / 2) and the others from -20 to 80, so 40 is on all
    // three and 75 misses Front.
    EXPECT_EQ(NameAt(Middle + Vector2(40, 0)), "Front");
    EXPECT_EQ(NameAt(Middle + Vector2(75, 0)), "Back");
}

TEST_F(PointerTest, PollsSeeEveryPhaseOfTapsThatFallInOneFrame)
{
    for (const Kind kind : {Kind::TouchDown, Kind::TouchUp, Kind::TouchDown})
        Input::Push({kind, Middle});
    Input::Push({Kind::FocusLost});

    std::vector<TouchPhase> phases;
    // Five frames for three phases leave room for a surplus one to show up.
    for (int frame = 0; frame < 5; ++frame)
    {
        RunFrames(1, FrameTime);
        for (const Touch& touch : Input::Touches())
            phases.push_back(touch.Phase);
    }
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Ended, TouchPhase::Canceled));
}
