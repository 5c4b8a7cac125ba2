/*
 * Plays a user's input into small screens and checks how buttons, toggles, text fields, scrolling
 * lists and drop-downs answer. A test shows a screen written as text, finds its widgets by name,
 * subscribes to their events and then sends touches, wheel turns and keys, one event to a frame.
 * What the widgets report is gathered in local counters and lists and compared at the end. Points
 * are worked out from the boxes in the screen's text, so changing a size or position there moves
 * the places that must be touched.
 */
#include "engine/platform/Clipboard.h"
#include "engine/scene/Time.h"
#include "engine/widgets/DropDown.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextField.h"
#include "engine/widgets/Toggle.h"
#include "tests/engine/widgets/WidgetFixture.h"

using namespace Engine;
using testing::ElementsAre;

namespace
{
class ControlTest : public WidgetFixture
{
protected:
    // Mail is centred on Middle and Password stands 100 below it, so a tap at Middle or at Middle
    // - (0, 100) focuses one or the other.
    static void ShowTwoFields()
    {
        Show(R"(
  Mail:
    Box: [300, 80]
    TextField: {Display: Typed, Caret: Caret, MaxLength: 12}
    children:
      Typed: {Label: {Align: Left}, children: {Caret: {Box: [2, 30]}}}
  Password:
    Box: {At: [0, -100], Size: [300, 80]}
    TextField: {Display: Stars, Masked: true}
    children:
      Stars: {Label: {Align: Left}})");
    }

    // The view is 400 high and its content 5000, so the scroll position can run from 0 to 4600.
    static void ShowLongList()
    {
        Show(R"(
  List:
    Box: [400, 400]
    ScrollView: {Content: Rows}
    children:
      Rows: {Box: {Anchor: stretch-top, Size: [0, 5000]}})");
    }

    // Six moves of 40, one in each frame, so the finger is still fast when it lifts and the list
    // has speed to glide on. It starts at 460, just inside the list, whose lower edge is at 440.
    static void Fling()
    {
        Send({{Kind::TouchDown, {360, 460}}});
        for (float y = 500; y <= 700; y += 40)
            Send({{Kind::TouchMove, {360, y}}});
        Send({{Kind::TouchUp, {360, 700}}});
    }
};
}

TEST_F(ControlTest, AButtonClicksOnlyWhenReleasedOverItAndOpenToInput)
{
    Show("  Panel: {Box: stretch, AlphaGroup: , children: {Go: {Box: [200, 80], Button: }}}");
    int clicks = 0;
    The<Button>("Go").Clicked.Subscribe([&] { ++clicks; });

    // The button covers 260 to 460 across and 600 to 680 up, so (10, 10) is outside it. Five
    // attempts that must not click follow, and the count is read once after them all: released
    // outside, pressed outside, a press with 1 as its third value, focus lost in between, and a
    // group closed to input.
    Send({{Kind::MouseDown, Middle}, {Kind::MouseUp, {10, 10}}});
    Send({{Kind::MouseDown, {10, 10}}, {Kind::MouseUp, Middle}});
    Send({{Kind::MouseDown, Middle, 1}, {Kind::MouseUp, Middle, 1}});
    Send({{Kind::MouseDown, Middle}, {Kind::FocusLost}, {Kind::MouseUp, Middle}});
    The<AlphaGroup>("Panel").Interactable = false;
    Tap(Middle);
    EXPECT_EQ(clicks, 0);

    The<AlphaGroup>("Panel").Interactable = true;
    Send({{Kind::MouseDown, Middle}, {Kind::MouseUp, Middle}});
    Tap(Middle);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlTest, ClearingAButtonsListenersSparesThoseWiredInContent)
{
    Show("  Lamp: {active: false}\n  Go: {Box: [200, 80], Button: {Clicked: Lamp.Activate}}");
    Button& button = The<Button>("Go");
    button.Clicked.Subscribe([] { ADD_FAILURE(); });
    // Clear drops the listener above, which would fail the test if called, but keeps the
    // Lamp.Activate that the screen's text wired up.
    button.Clicked.Clear();
    Tap(Middle);
    EXPECT_TRUE(Named("Lamp").IsActive());
}

TEST_F(ControlTest, AGroupSwitchesItsFirstToggleOnAndTappingThatNotifiesAgain)
{
    // The group starts inactive so that the listeners are in place before it switches its first
    // toggle on; otherwise the first "A on" would go unheard.
    Show(R"(
  Tabs:
    active: false
    Box: stretch
    ToggleGroup:
    children:
      A: {Box: [100, 100], Toggle: {Group: Tabs}}
      B: {Box: {At: [200, 0], Size: [100, 100]}, Toggle: {Group: Tabs}})");
    std::vector<std::string> heard;
    // The name is copied into each listener, as the loop's variable is gone by the time a toggle
    // changes.
    for (const std::string name : {"A", "B"})
        The<Toggle>(name).Changed.Subscribe([&heard, name](bool on) { heard.push_back(name + (on ? " on" : " off")); });

    Named("Tabs").SetActive(true);
    RunFrames(1, FrameTime);
    Tap(Middle);
    Tap(Middle + Vector2(200, 0));
    // Showing the group gives the first "A on", the tap on A, already on, the second. The tap on B
    // switches A off before it reports B.
    EXPECT_THAT(heard, ElementsAre("A on", "A on", "A off", "B on"));
}

TEST_F(ControlTest, AFieldEditsWholeCharactersAndReportsOnlyRealChanges)
{
    ShowTwoFields();
    std::vector<std::string> changes;
    The<TextField>("Mail").Changed.Subscribe([&](std::string text) { changes.push_back(text); });

    // Typing before the tap reaches no field. After it, Backspace in an empty field and Delete at
    // the end of the text change nothing and so report nothing.
    Type("unheard");
    Tap(Middle);
    Hit(Key::Backspace);
    Type("aäb");
    Hit(Key::Delete);
    // With the caret between ä and b, Backspace must take the whole ä, two bytes in UTF-8, and
    // leave "ab". The paste then goes in at the caret without its line break: "axyb".
    Hit(Key::Left);
    Hit(Key::Backspace);
    Clipboard::SetText("x\r\ny");
    Hit(Key::Paste);
    // The length counts characters, not their bytes.
    Type("ääääääää");
    // Four characters and eight more have filled the limit of 12, so none of this fits and no
    // change is reported.
    Type("far too much text");
    Tap({10, 10});
    Type("unheard");
    EXPECT_THAT(changes, ElementsAre("aäb", "ab", "axyb", "axyääääääääb"));

    Tap(Middle - Vector2(0, 100));
    Type("süß");
    EXPECT_EQ(The<Label>("Stars").Text, "***");
}

TEST_F(ControlTest, TheCaretMovesPastABlank)
{
    ShowTwoFields();
    Tap(Middle);
    Type("a");
    const float afterLetter = Named("Caret").LocalPosition().x;
    Type(" ");
    // A trailing blank draws nothing, so a caret placed by the visible letters alone would stay
    // where it was.
    EXPECT_GT(Named("Caret").LocalPosition().x, afterLetter);
}

TEST_F(ControlTest, TheReturnThatHandsTheKeyboardOnDoesNotSubmitTheNextField)
{
    ShowTwoFields();
    TextField& password = The<TextField>("Password");
    std::vector<std::string> submitted;
    // Focus moves while the Return is still being handled. If Password took the same key press, it
    // would submit an empty text before "secret".
    The<TextField>("Mail").Submitted.Subscribe([&](std::string) { password.SetFocus(true); });
    password.Submitted.Subscribe([&](std::string text) { submitted.push_back(text); });

    Tap(Middle);
    Hit(Key::Return);
    Type("secret");
    Hit(Key::Return);
    EXPECT_THAT(submitted, ElementsAre("secret"));
}

TEST_F(ControlTest, AListGlidesOnWhilePausedAndStaysWithinItsContent)
{
    ShowLongList();
    ScrollView& list = The<ScrollView>("List");
    // Only game time stands still; the list has to glide by real time.
    Time::SetScale(0);

    Fling();
    const float released = list.Position();
    RunFrames(180, FrameTime);
    EXPECT_GT(list.Position(), released + 100);

    // A hundred notches are far more than the content allows in either direction. The list must
    // come to rest exactly on its ends, 5000 - 400 = 4600 and 0.
    for (const auto& [notches, end] : {std::pair(-100.f, 4600.f), std::pair(100.f, 0.f)})
    {
        Send({{Kind::MouseMove, Middle}, {Kind::Wheel, {0, notches}}});
        RunFrames(60, FrameTime);
        EXPECT_EQ(list.Position(), end);
    }
    Time::SetScale(1);
}

// A notch of the wheel glides the list the same way, whatever the frame rate, and a trackpad's two-finger scroll,
// which comes as a fraction of a notch on every frame, goes as far as the notches that it adds up to.
TEST_F(ControlTest, AWheelNotchScrollsAsFarAtEveryFrameRate)
{
    for (const float rate : {30.f, 60.f, 144.f})
    {
        ShowLongList();
        const ScrollView& list = The<ScrollView>("List");
        Send({{Kind::MouseMove, Middle}, {Kind::Wheel, {0, -1}}});
        // Four seconds at any rate, enough for the glide to settle at 140 a notch.
        RunFrames(static_cast<int>(4 * rate), 1 / rate);
        EXPECT_NEAR(list.Position(), 140, 2) << rate;

        for (int step = 0; step < 120; ++step)
        {
            // Pushed directly because Send would run a frame of the fixed FrameTime, not of the
            // rate under test. The 120 parts add up to one notch, which brings the list to 280.
            Input::Push({Kind::Wheel, {0, -1.f / 120}});
            RunFrames(1, 1 / rate);
        }
        RunFrames(static_cast<int>(4 * rate), 1 / rate);
        EXPECT_NEAR(list.Position(), 280, 2) << rate;
        // The next rate shows a screen with the same names, so this one goes first, or lookups by
        // name could meet both.
        Named("Screen").Destroy();
        RunFrames(1, FrameTime);
    }
}

TEST_F(ControlTest, AFingerOrHidingStopsAGlidingList)
{
    ShowLongList();
    ScrollView& list = The<ScrollView>("List");
    const auto glides = [&] {
        const float before = list.Position();
        RunFrames(5, FrameTime);
        return list.Position() != before;
    };

    Fling();
    // Makes sure that the fling has set the list moving, without which the check after the tap
    // would prove nothing.
    ASSERT_TRUE(glides());
    Tap(Middle);
    EXPECT_FALSE(glides());

    Fling();
    // No frame runs between hiding and showing, so the hiding itself has to end the glide.
    list.Owner().SetActive(false);
    list.Owner().SetActive(true);
    EXPECT_FALSE(glides());
}

// A finger that moves a little still taps the button under it; one that moves on drags the list, and is no tap.
TEST_F(ControlTest, AFingerThatDragsAListTapsNothingInIt)
{
    Show(R"(
  List:
    Box: [400, 400]
    ScrollView: {Content: Rows}
    children:
      Rows:
        Box: {Anchor: stretch-top, Size: [0, 5000]}
        children:
          Go: {Box: {Anchor: top, At: [0, -100], Size: [300, 300]}, Button: })");
    int clicks = 0;
    The<Button>("Go").Clicked.Subscribe([&] { ++clicks; });
    const auto drag = [&](Kind down, Kind move, Kind up, float way) {
        // Sends a move every 10 pixels, a frame apart, and releases at the full distance. A way of
        // 10 is one small move that still counts as a tap; 40 is a drag.
        Send({{Kind::MouseMove, Middle}, {down, Middle}});
        for (float y = 10; y <= way; y += 10)
            Send({{move, Middle + Vector2(0, y)}});
        Send({{up, Middle + Vector2(0, way)}});
    };

    drag(Kind::TouchDown, Kind::TouchMove, Kind::TouchUp, 10);
    EXPECT_EQ(clicks, 1);
    drag(Kind::TouchDown, Kind::TouchMove, Kind::TouchUp, 40);
    drag(Kind::MouseDown, Kind::MouseMove, Kind::MouseUp, 40);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(The<ScrollView>("List").Position(), 40);
}

// A list of options taller than its limit opens at that height, scrolled to the chosen one; a short one keeps its own.
TEST_F(ControlTest, ALongDropDownListScrollsToTheChosenOption)
{
    Show(R"(
  Choice:
    Box: {At: [0, 300], Size: [300, 60]}
    DropDown: {Caption: Chosen, List: Options, Item: Option, ListHeight: 200}
    children:
      Chosen: {Label: {}}
      Options:
        Box: {Anchor: stretch-bottom, Pivot: [0.5, 1]}
        ScrollView: {Content: Rows}
        children:
          Rows:
            Box: stretch-top
            Column: {Fit: Height, Padding: 4}
            children:
              Option: {Box: [280, 50], Button: {}, children: {Text: {Box: stretch, Label: {}}}})");
    DropDown& choice = The<DropDown>("Choice");
    std::vector<std::string> options;
    for (int i = 0; i < 12; ++i)
        options.push_back(std::to_string(i));
    choice.SetOptions(options);
    choice.SetValue(10);
    // The closed choice stands 300 above the middle; its list hangs from its lower edge, 30 below that.
    const Vector2 closed = {360, 940};
    const float top = 910;

    Tap(closed);
    EXPECT_EQ(The<Box>("Options").Size().y, 200);
    // Options are 50 high after a padding of 4, so option 10 spans 504 to 554 down the content.
    // Scrolled by about 354, the view of 200 shows it last, and 190 below the top edge hits it.
    Tap({360, top - 190});
    EXPECT_EQ(choice.Value(), 10) << "the chosen option is the last one in view";

    Tap(closed);
    // With that scroll, 10 below the top edge is about 364 down the content, inside option 7,
    // which spans 354 to 404.
    Tap({360, top - 10});
    EXPECT_EQ(choice.Value(), 7) << "with the three before it above";

    choice.SetOptions({"a", "b"});
    Tap(closed);
    // Two options and the padding on both sides, 2 × 50 + 2 × 4, stay below the limit of 200.
    EXPECT_EQ(The<Box>("Options").Size().y, 108);
}
