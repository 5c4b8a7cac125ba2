/*
 * Checks how animations move, wait and report, by building small scenes from text and running
 * frames of a chosen length. The scene tests add objects, fetch components by the object's name,
 * start a movement and look at it between frames; the plain tests at the end call the data and
 * value classes directly, without a scene. What can be waited for answers keepWaiting(), which
 * stays true until the current movement has ended. The time scale and the bounds of flying texts
 * are static, so a change made by one test outlives it unless it is set back.
 */
#include "engine/scene/Time.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Animator.h"
#include "scene-toolkit/animations/AnimatorComponents.h"
#include "scene-toolkit/animations/Enabler.h"
#include "scene-toolkit/animations/FlyingText.h"
#include "scene-toolkit/animations/SimpleAnimation.h"
#include "scene-toolkit/animations/SpriteAnimation.h"
#include "scene-toolkit/animations/WaitAnimationHandle.h"
#include "scene-toolkit/ToolkitTypes.h"
#include "tests/engine/widgets/WidgetFixture.h"

namespace Utility::SceneKit
{
namespace
{
using Engine::Vector3;
using testing::ElementsAre;

class Animations : public Engine::WidgetFixture
{
protected:
    // The scene text names components by their type, so the types must be registered before a test
    // adds anything.
    Animations() { RegisterToolkitTypes(); }

    // Launches a text that flies upwards from the origin. The Ref it returns turns false once the
    // component is destroyed, so a test can ask about a text that is gone.
    static Engine::Ref<FlyingText> LaunchText(const std::string& name, const std::string& seconds)
    {
        Add("  " + name + ": {WorldText: , FlyingText: {_text: ., _tr: ., _data: {Time: " + seconds + "}}}");
        The<FlyingText>(name).Fly({0, 0}, {0, 1}, "7", false);
        return &The<FlyingText>(name);
    }
};

TEST_F(Animations, AnOpenCloseAnimationWaitsForTheEndOfItsOwnDirection)
{
    // The state names no callbacks for its ends, so the test calls Animator_Opened and
    // Animator_Closed by hand and can send the wrong one first.
    Add("  Lid: {Animator: {States: [{Name: open}]}, OpenCloseAnimation: {Animator: .}}");
    auto& lid = The<OpenCloseAnimation>("Lid");
    std::vector<bool> heard;
    lid.OpenCloseEvent.Subscribe([&](bool opened) { heard.push_back(opened); });

    lid.SetOpened(true);
    EXPECT_TRUE(lid.WaitAnimationHandle().keepWaiting());
    EXPECT_EQ(The<Engine::Animator>("Lid").Speed, 1);
    // The end of a closing arrives while the lid opens: listeners hear it, but the wait goes on,
    // because it is for the other direction.
    lid.Animator_Closed();
    EXPECT_TRUE(lid.keepWaiting());
    lid.Animator_Opened();
    EXPECT_FALSE(lid.keepWaiting());

    // With true the animator stands at its start at once, and the event has been raised before the
    // call returns.
    lid.SetOpened(false, true);
    EXPECT_FALSE(lid.keepWaiting());
    EXPECT_EQ(The<Engine::Animator>("Lid").Speed, -1);
    EXPECT_EQ(The<Engine::Animator>("Lid").NormalizedTime(), 0);
    // The first false is the stray end of a closing, the second the immediate close.
    EXPECT_EQ(heard, (std::vector{false, true, false}));
}

// One second that turns by 90 degrees and grows from 1 to 2. The object itself has scale 2, so the
// growth is seen to multiply it and not to replace it. The two callbacks tell the door that it has
// arrived.
const std::string Door = R"(
  Door:
    scale: [2, 2, 2]
    Animator:
      States:
        - Name: open
          Tracks:
            - {Curve: [[0, 0], [1, 90]], Target: SetAngle}
            - {Curve: [[0, 1], [1, 2]], Target: SetScale}
          ReachedEnd: Animator_Opened
          ReachedStart: Animator_Closed
    OpenCloseAnimationTransform: {Animator: ., _transform: .})";

// Turned back half way, a door closes from where it stands; its offsets turn and scale it from where it was made.
TEST_F(Animations, ADoorTurnedBackClosesFromWhereItStands)
{
    Add(Door);
    auto& door = The<OpenCloseAnimationTransform>("Door");
    door.SetOpened(true);
    // 30 frames are half a second, which gives 45 degrees and a scale of 2 × 1.5 = 3. One frame is
    // worth 1.5 degrees, so the tolerances allow for one more or less.
    RunFrames(30, FrameTime);
    EXPECT_NEAR(Named("Door").LocalEulerAngles().z, 45, 2);
    EXPECT_NEAR(Named("Door").LocalScale().x, 3, 0.1f);

    const float halfWay = The<Engine::Animator>("Door").NormalizedTime();
    door.SetOpened(false);
    EXPECT_EQ(The<Engine::Animator>("Door").NormalizedTime(), halfWay);
    // The way back takes as long as the way out, about 30 frames; 40 leave a margin for the
    // callback at the start to end the wait.
    RunFrames(40, FrameTime);
    EXPECT_FALSE(door.keepWaiting());
    EXPECT_NEAR(Named("Door").LocalEulerAngles().z, 0, 1e-3f);
    EXPECT_NEAR(Named("Door").LocalScale().x, 2, 1e-4f);
}

// Once the opening has ended, the door stands fully open: the last placement comes after the wait is over.
TEST_F(Animations, ADoorOpenedToTheEndStandsFullyOpen)
{
    Add(Door);
    auto& door = The<OpenCloseAnimationTransform>("Door");
    std::vector<bool> heard;
    door.OpenCloseEvent.Subscribe([&](bool opened) { heard.push_back(opened); });
    door.SetOpened(true);
    // The opening takes 60 frames; the other 20 show that standing at the end does not raise the
    // event again.
    RunFrames(80, FrameTime);
    EXPECT_FALSE(door.keepWaiting());
    EXPECT_EQ(heard, std::vector{true});
    EXPECT_NEAR(Named("Door").LocalEulerAngles().z, 90, 1e-3f);
    EXPECT_NEAR(Named("Door").LocalScale().x, 4, 1e-4f);
}

TEST_F(Animations, AWrappedAnimatorIsWaitedForUntilItsStateHasPlayedToTheEnd)
{
    Add("  Door: {Animator: {States: [{Name: idle}, {Name: swing, Length: 0.5}]}, "
        "AnimatorWrapper: {_animator: ., _states: [idle, swing]}}");
    auto& door = The<AnimatorWrapper>("Door");
    door.PlayIndex(1);
    EXPECT_TRUE(door.keepWaiting());
    // 20 frames are a third of a second, short of the state's half second; 40 are past it.
    RunFrames(20, FrameTime);
    EXPECT_TRUE(door.keepWaiting()) << "two thirds of the way";
    RunFrames(20, FrameTime);
    EXPECT_FALSE(door.keepWaiting());
    // With true the state counts as played at once, so there is nothing to wait for.
    door.PlayIndex(0, true);
    EXPECT_FALSE(door.keepWaiting());
    EXPECT_THROW(door.PlayIndex(2), std::out_of_range);
}

// A continuation runs once the animation has played, at once when it already has, and never when its token is
// cancelled first.
TEST_F(Animations, AContinuationFollowsItsAnimationUnlessItsTokenIsCancelled)
{
    Add("  Door: {Animator: {States: [{Name: idle}, {Name: swing, Length: 0.5}]}, "
        "AnimatorWrapper: {_animator: ., _states: [idle, swing]}}");
    auto& door = The<AnimatorWrapper>("Door");
    // The handle looks at the door whenever it is asked, so one made before anything is played
    // serves for the later states too.
    const auto handle = CreateHandle(door);
    door.PlayIndex(0, true);
    // The continuations add different powers of ten, so the sum tells which of them ran: 1001 is
    // the first and the last, without the cancelled 10 and 100.
    int calls = 0;
    handle.ContinueWith([&] { ++calls; });
    EXPECT_EQ(calls, 1) << "the animation has already played";

    door.PlayIndex(1);
    Engine::CancellationSource before, during;
    // One token is cancelled before it is handed over and the other while the animation plays;
    // either way the continuation must not run.
    before.Cancel();
    handle.ContinueWith([&] { calls += 10; }, before.Token());
    handle.ContinueWith([&] { calls += 100; }, during.Token());
    handle.ContinueWith([&] { calls += 1000; });
    // Five frames are well short of half a second, so nothing may have run yet; the 40 after the
    // cancelling pass the end.
    RunFrames(5, FrameTime);
    EXPECT_EQ(calls, 1);
    during.Cancel();
    RunFrames(40, FrameTime);
    EXPECT_EQ(calls, 1001);
}

TEST_F(Animations, AnimationEventsCallOnlyTheCallbacksThatExist)
{
    Add("  Lamp: {}\n  Events: {AnimatorCallback: {CallbackEvents: [Lamp.Deactivate]}}");
    const auto& callback = The<AnimatorCallback>("Events");
    // With one event in the list, 0 is the only index that has a callback; those on either side
    // are passed over without a failure.
    callback.Call(-1);
    callback.Call(1);
    EXPECT_TRUE(Named("Lamp").IsActiveSelf());
    callback.Call(0);
    EXPECT_FALSE(Named("Lamp").IsActiveSelf());
}

TEST_F(Animations, AnEnablerOfNoTimeJumpsToItsEndInOneUpdate)
{
    Add("  Fader: {CustomizableEnabler: {AnimationTime: 0}}");
    auto& fader = The<CustomizableEnabler>("Fader");
    fader.SetEnabled(true);
    // The result tells whether the update moved anything: the first makes the whole jump, and the
    // second finds it already there.
    EXPECT_TRUE(fader.UpdateEnabler(0.01f));
    EXPECT_FALSE(fader.UpdateEnabler(0.01f));
    EXPECT_EQ(fader.SetEnabled(true).Value, 1);
    // With true the value changes before the call returns, without an update.
    EXPECT_EQ(fader.SetEnabled(false, true).Value, 0);
}

TEST_F(Animations, AShiftStartsHiddenAndSlidesToItsPlace)
{
    Add("  Drawer: {position: [1, 2], ShiftAnimation: {_hideShift: [0, -4, 0]}}");
    // The shift is added to its place while it is hidden: 2 - 4 is -2.
    EXPECT_EQ(Named("Drawer").LocalPosition(), Vector3(1, -2, 0));

    The<ShiftAnimation>("Drawer").SetEnabled(true);
    const WaitAnimationHandle shifting = The<ShiftAnimation>("Drawer").WaitAnimationHandle();
    // Four eighths are half a second and half of the way from -2 to 2. Eighths add up without
    // rounding, so the positions can be compared exactly.
    RunFrames(4, 0.125f);
    EXPECT_EQ(Named("Drawer").LocalPosition(), Vector3(1, 0, 0));
    EXPECT_TRUE(shifting.keepWaiting());
    RunFrames(8, 0.125f);
    EXPECT_EQ(Named("Drawer").LocalPosition(), Vector3(1, 2, 0));
    EXPECT_FALSE(shifting.keepWaiting());

    // At once it is hidden before the call returns; otherwise it moves on the game's clock.
    The<ShiftAnimation>("Drawer").SetEnabled(false, true);
    EXPECT_EQ(Named("Drawer").LocalPosition(), Vector3(1, -2, 0));
    // Stops the game's clock for four frames. It is set back before the check, because the scale
    // is shared with whatever runs next.
    Engine::Time::SetScale(0);
    The<ShiftAnimation>("Drawer").SetEnabled(true);
    RunFrames(4, 0.125f);
    Engine::Time::SetScale(1);
    EXPECT_EQ(Named("Drawer").LocalPosition(), Vector3(1, -2, 0));
}

TEST_F(Animations, AnAnimationOfNoLengthJumpsToItsEndEvenInAPause)
{
    Enabler enabler;
    enabler.Init(false, INFINITY);
    // Infinity times 0 is not a number, so an unlimited speed must reach the end without relying
    // on speed × time.
    enabler.SetEnabled(true).Update(0);
    EXPECT_EQ(enabler.Value, 1);
    // Told to go where it already is, it still reports one update of movement.
    EXPECT_TRUE(enabler.SetEnabled(true).Update(0.1f));
    EXPECT_FALSE(enabler.Update(0.1f));
    enabler.Init(true, 0.5f, 0);
    // Even an endless update has to land exactly on 0 and not below it.
    enabler.SetEnabled(false).Update(INFINITY);
    EXPECT_EQ(enabler.Value, 0);

    // A flight of no length ends although these frames bring no time, and the component goes with
    // it.
    const auto text = LaunchText("Instant", "0");
    RunFrames(3, 0);
    EXPECT_FALSE(text);
}

TEST_F(Animations, ASixthFlyingTextStopsTheOldestUnlessThatIsGoneAlready)
{
    // Flights of ten seconds outlast seven short frames, so a text that is gone was destroyed or
    // stopped. Text 0 is destroyed right after its launch, so the sixth launch, text 5, has nobody
    // to stop; text 6 then stops text 1, and text 2 flies on.
    std::vector<Engine::Ref<FlyingText>> texts;
    for (int number = 0; number < 7; ++number)
    {
        texts.push_back(LaunchText("Text" + std::to_string(number), "10"));
        if (number == 0)
            texts[0]->Owner().Destroy();
        RunFrames(1, FrameTime);
    }
    EXPECT_FALSE(texts[1]);
    EXPECT_TRUE(texts[2]);
}

// Over its flight a text follows its curves and its gradient, turned when asked, and stays within the bounds.
TEST_F(Animations, AFlyingTextFollowsItsCurvesWithinTheBounds)
{
    // The bounds are shared by all texts; they are opened wide here so that they do not disturb
    // the curves.
    FlyingTextData::LeftRight = FlyingTextData::BotTop = {-100, 100};
    Add("  Flier: {WorldText: , FlyingText: {_text: ., _tr: ., _data: {Time: 1, Prefix: '+', Distance: [[0, 0], [1, "
        "4]], "
        "Scale: [[0, 1], [1, 3]], Color: [[0, '#FFFFFF'], [1, '#FF000000']]}}}");
    // The text may outlive the test by a frame or two.
    const auto alphas = std::make_shared<std::vector<float>>();
    // Listeners get white with the text's alpha, whatever colour the gradient has reached, so the
    // alpha is all that needs collecting.
    The<FlyingText>("Flier").OnAlphaChanged.Subscribe([alphas](Engine::Color colour) {
        EXPECT_EQ(colour.WithAlpha(1), Engine::Color::White());
        alphas->push_back(colour.A);
    });
    // Starts at (1, 0) and heads straight up; true turns the text along its way, which is 90
    // degrees.
    The<FlyingText>("Flier").Fly({1, 0}, {0, 1}, "7", true);
    // Half of a flight of one second: distance 2 of 4, scale 2 between 1 and 3, and green and
    // alpha at 0.5 between opaque white and transparent red.
    RunFrames(30, FrameTime);
    const Engine::SceneObject& flier = Named("Flier");
    // Set back before the checks, because a failed ASSERT further down leaves the test early.
    FlyingTextData::LeftRight = FlyingTextData::BotTop = {0, 0};

    EXPECT_EQ(The<Engine::WorldText>("Flier").Text, "+7");
    EXPECT_NEAR(flier.Position().x, 1, 1e-4f);
    EXPECT_NEAR(flier.Position().y, 2, 1e-4f);
    EXPECT_NEAR(flier.LocalScale().x, 2, 1e-4f);
    EXPECT_NEAR(flier.EulerAngles().z, 90, 1e-3f);
    EXPECT_NEAR(The<Engine::WorldText>("Flier").Color.G, 0.5f, 1e-4f);
    ASSERT_FALSE(alphas->empty());
    EXPECT_NEAR(alphas->back(), 0.5f, 1e-4f);

    // Further on it meets the top bound.
    FlyingTextData::BotTop = {-100, 2.5f};
    // After 45 frames the curve gives 4 × 0.75 = 3, which the bound holds at 2.5. Clamping yields
    // the bound itself, so the comparison can be exact.
    RunFrames(15, FrameTime);
    FlyingTextData::BotTop = {0, 0};
    EXPECT_EQ(flier.Position().y, 2.5f);

    // It flies on the game's clock.
    const float scale = flier.LocalScale().x;
    Engine::Time::SetScale(0);
    RunFrames(10, FrameTime);
    Engine::Time::SetScale(1);
    EXPECT_EQ(flier.LocalScale().x, scale);
}

TEST_F(Animations, ASpriteAnimationAdvancesOneFrameAtMostAndTellsWhatItDoes)
{
    // No frame length is given, so the default of a sixtieth of a second applies, and one update
    // of 0.1 seconds has time for several sprites.
    Add(R"(
  Spark:
    SpriteRenderer:
    SpriteAnimationPlayer:
      _spriteRenderer: .
      Loop: true
      Animation: {type: SpriteAnimationData, Sprites: [art/kit/icon-copy, art/kit/icon-plus]})");
    auto& player = The<SpriteAnimationPlayer>("Spark");
    std::vector<PlayerEventType> heard;
    player.Event.Subscribe([&](SpriteAnimationPlayer&, PlayerEventType event) { heard.push_back(event); });

    // The first update moves to sprite 1, the paused one changes nothing, and the next passes the
    // end and loops to 0. With Loop off, the last two move to 1 and then stop.
    player.Play();
    RunFrames(1, 0.1f);
    player.Pause();
    RunFrames(1, 0.1f);
    EXPECT_EQ(player.CurrentFrameIndex(), 1);
    player.Resume();
    RunFrames(1, 0.1f);
    player.Loop = false;
    RunFrames(2, 0.1f);

    using enum PlayerEventType;
    EXPECT_THAT(heard, ElementsAre(Play, Pause, Resume, Loop, Stop));
    EXPECT_FALSE(The<Engine::SpriteRenderer>("Spark").IsEnabled());

    // A stopped player keeps its pause, which a later play without one lifts.
    heard.clear();
    // The first argument asks for a start from the beginning and the second for a pause, so both
    // Play and Pause are told.
    player.Play(true, true);
    player.Stop();
    EXPECT_TRUE(player.IsPaused());
    player.Play();
    EXPECT_THAT(heard, ElementsAre(Play, Pause, Stop, Play, Resume));
}

// A pause, a resume or a stop that has nothing to do tells nobody anything.
TEST_F(Animations, ASpriteAnimationTellsOnlyTheChangesItMakes)
{
    Add(R"(
  Spark:
    SpriteRenderer:
    SpriteAnimationPlayer:
      _spriteRenderer: .
      Animation: {type: SpriteAnimationData, Sprites: [art/kit/icon-copy, art/kit/icon-plus]})");
    auto& player = The<SpriteAnimationPlayer>("Spark");
    std::vector<PlayerEventType> heard;
    player.Event.Subscribe([&](SpriteAnimationPlayer&, PlayerEventType event) { heard.push_back(event); });

    // Neither call has anything to undo before the first play.
    player.Stop();
    player.Resume();
    player.Play();
    player.Pause();
    player.Pause();
    // The player is already playing and paused, so asking for both without a restart changes
    // nothing.
    player.Play(false, true);
    player.Resume();
    player.Resume();
    player.Stop();
    player.Stop();

    using enum PlayerEventType;
    EXPECT_THAT(heard, ElementsAre(Play, Pause, Resume, Stop));
}

// A frame lasts strictly longer than its length and passes on what it has left over; each frame brings its tint and
// scale, and the object goes when playback ends if it is told to.
TEST_F(Animations, ASpriteAnimationCarriesTheRestOfAFrameAndShowsEachFramesLook)
{
    Add(R"(
  Burst:
    SpriteRenderer:
    SpriteAnimationPlayer:
      _spriteRenderer: .
      DestroyOnStop: true
      Animation:
        type: SpriteAnimationData
        FrameLength: {FrameTimeRaw: 0.25}
        Tint: '#FF000080'
        Scale: 2
        Sprites: [art/kit/icon-copy, art/kit/icon-plus, art/kit/icon-copy])");
    EXPECT_FALSE(The<Engine::SpriteRenderer>("Burst").IsEnabled());
    auto& player = The<SpriteAnimationPlayer>("Burst");
    // The plain reference must not be used once the object is destroyed; the Ref can still be
    // asked whether it is there.
    const Engine::Ref<SpriteAnimationPlayer> alive = &player;
    player.Play();
    // Play shows the first frame's look at once, before any update has run.
    EXPECT_EQ(Named("Burst").LocalScale(), Vector3(2));
    EXPECT_EQ(The<Engine::SpriteRenderer>("Burst").Color, (Engine::Color{1, 0, 0, 128 / 255.f}));

    std::vector<int> frames;
    // The time in a frame runs 0.125, 0.25 and 0.375, and only the last exceeds 0.25: the player
    // moves on and keeps 0.125. It therefore moves on the third and fifth updates, and the seventh
    // passes the last frame. Eighths are exact in binary, so 0.25 really is equal and not just
    // close.
    for (int update = 0; update < 6; ++update)
    {
        RunFrames(1, 0.125f);
        frames.push_back(player.CurrentFrameIndex());
    }
    EXPECT_THAT(frames, ElementsAre(0, 0, 1, 1, 2, 2));
    RunFrames(1, 0.125f);
    EXPECT_FALSE(alive);
}

// A long frame time moves one frame only and keeps the rest, which later frames without time then use up; past its last
// frame a player that does not loop stops. On real time, so that the game clock's cap on a long frame stays out of it.
TEST_F(Animations, ASpriteAnimationUsesUpWhatALongFrameLeftAndStopsPastItsLastFrame)
{
    Add(R"(
  Flash:
    SpriteRenderer:
    SpriteAnimationPlayer:
      _spriteRenderer: .
      IgnoreTimeScale: true
      Animation: {type: SpriteAnimationData, FrameLength: {FrameTimeRaw: 0.25}, Sprites: [art/kit/icon-copy, art/kit/icon-plus, art/kit/icon-copy]})");
    auto& player = The<SpriteAnimationPlayer>("Flash");
    std::vector<PlayerEventType> heard;
    player.Event.Subscribe([&](SpriteAnimationPlayer&, PlayerEventType event) { heard.push_back(event); });
    // In the second case one update brings a second and the rest bring nothing: 1 - 0.25 leaves
    // 0.75, then 0.5, each still longer than a frame, so the player goes on to 2 and 3. Index 3 is
    // one past the last of three frames and marks the end of playback.
    const struct
    {
        float first, rest;
        std::vector<int> frames;
    } cases[] = {{0.125f, 0.125f, {0, 0, 1, 1, 2, 2, 3}}, {1, 0, {1, 2, 3}}};
    for (const auto& [first, rest, expected] : cases)
    {
        SCOPED_TRACE(first);
        heard.clear();
        // Playing after a stop begins at the first frame again, so one player serves both cases.
        player.Play();
        std::vector<int> frames;
        RunFrames(1, first);
        // The index is noted before each further update and once more after the stop. The limit of
        // ten keeps a player that does not stop from hanging the test.
        do
        {
            frames.push_back(player.CurrentFrameIndex());
            RunFrames(1, rest);
        } while (player.IsPlaying() && frames.size() < 10);
        frames.push_back(player.CurrentFrameIndex());
        EXPECT_EQ(frames, expected);
        using enum PlayerEventType;
        EXPECT_THAT(heard, ElementsAre(Play, Stop));
    }
}

// Asked to play again, a player starts over from its first frame; a paused game holds it unless it keeps real time.
TEST_F(Animations, ASpriteAnimationRestartsWhenAskedAndKeepsTheClockItIsGiven)
{
    Add(R"(
  Slow:
    SpriteRenderer:
    SpriteAnimationPlayer:
      _spriteRenderer: .
      Animation: {type: SpriteAnimationData, FrameLength: {FrameTimeRaw: 0.25}, Sprites: [art/kit/icon-copy, art/kit/icon-plus, art/kit/icon-copy]}
  Real:
    SpriteRenderer:
    SpriteAnimationPlayer:
      _spriteRenderer: .
      IgnoreTimeScale: true
      Animation: {type: SpriteAnimationData, FrameLength: {FrameTimeRaw: 0.25}, Sprites: [art/kit/icon-copy, art/kit/icon-plus]}
  Eager:
    SpriteRenderer:
    SpriteAnimationPlayer:
      _spriteRenderer: .
      PlayOnWake: true
      Animation: {type: SpriteAnimationData, FrameLength: {FrameTimeRaw: 0.25}, Sprites: [art/kit/icon-copy, art/kit/icon-plus]})");
    auto& slow = The<SpriteAnimationPlayer>("Slow");
    auto& real = The<SpriteAnimationPlayer>("Real");
    // Only the one that plays on waking has started by itself.
    EXPECT_EQ(slow.CurrentFrameIndex(), -1);
    EXPECT_EQ(The<SpriteAnimationPlayer>("Eager").CurrentFrameIndex(), 0);
    EXPECT_TRUE(The<Engine::SpriteRenderer>("Eager").IsEnabled());
    slow.Play();
    // 0.3 seconds exceed one frame of 0.25, so the player stands on 1 and a return to 0 can be
    // told from standing still.
    RunFrames(3, 0.1f);
    EXPECT_EQ(slow.CurrentFrameIndex(), 1);
    slow.Play();
    EXPECT_EQ(slow.CurrentFrameIndex(), 0);
    EXPECT_EQ(slow.CurrentFrameTime(), 0);
    RunFrames(1, 0.1f);
    // With false a player that is running keeps its place, here 0.1 seconds into the first frame.
    slow.Play(false);
    EXPECT_FLOAT_EQ(slow.CurrentFrameTime(), 0.1f);

    real.Play();
    Engine::Time::SetScale(0);
    // Had the slow one gone on, 0.1 + 0.3 would have passed 0.25 and moved it to 1. The real one
    // gets its 0.3 although the game's clock stands still.
    RunFrames(3, 0.1f);
    Engine::Time::SetScale(1);
    EXPECT_EQ(slow.CurrentFrameIndex(), 0);
    EXPECT_EQ(real.CurrentFrameIndex(), 1);
}

TEST(SpriteAnimationData, ItsFramesAreReadFromItsSpritesAsTheyAreWalked)
{
    SpriteAnimationData data;
    // Taken while there are no sprites, the frames still show those added later, so they read from
    // data and need it to stay alive.
    const auto frames = data.Frames();
    EXPECT_EQ(frames.begin(), frames.end());
    data.Sprites.resize(2);
    data.Scale = 3;
    int count = 0;
    // A range-based loop asks for the end once, before its first round, so that end must not be a
    // fixed count of two. The sprite added on the way may also move the vector's storage, so the
    // walk must not hold on to the address of an element.
    for (const AnimationFrame& frame : frames)
    {
        EXPECT_EQ(frame.Scale, 3);
        EXPECT_FLOAT_EQ(frame.FrameLength, 1 / 60.f);
        if (++count == 1)
            data.Sprites.emplace_back();
    }
    EXPECT_EQ(count, 3);
    EXPECT_FLOAT_EQ(data.GetTotalLength(), 3 / 60.f);
}

TEST(FlyingTextData, KeepsTextsWithinTheBoundsLessTheBoardsEdges)
{
    FlyingTextData data;
    data.leftBoardOffset = data.rightBoardOffset = 1;
    data.bottomBoardOffset = 2;
    data.topBoardOffset = 3;
    FlyingTextData::LeftRight = {-5, 5};
    FlyingTextData::BotTop = {-10, 10};
    // The offsets draw the bounds inwards: x may run from -5 + 1 to 5 - 1 and y from -10 + 2 to 10
    // - 3. The third coordinate has no bounds and keeps its 7.
    EXPECT_EQ(data.Clamp({10, 20, 7}), Vector3(4, 7, 7));
    EXPECT_EQ(data.Clamp({-10, -20, 0}), Vector3(-4, -8, 0));
    EXPECT_EQ(data.Clamp({1, 2, 3}), Vector3(1, 2, 3));
}

// The changes of target are summed until the value arrives. From 10, the targets 14 and 20 add 4
// and 6, so the begin value stays 10 although the value stood at 13 when the second change came.
// Arriving sets the sum back to 0.
TEST(SimpleAnimation, SumsTheChangesOfItsTargetUntilItArrives)
{
    SimpleAnimationLinearFloat counter;
    counter.SetTarget(10, true);
    counter.SetTarget(14);
    counter.Update(3);
    counter.SetTarget(20);
    EXPECT_EQ(counter.CurrentValue(), 13);
    EXPECT_EQ(counter.BeginValue(), 10);

    // Far more than the 7 that are left, so the step has to end at the target.
    counter.Update(100);
    EXPECT_TRUE(counter.Completed());
    EXPECT_EQ(counter.CurrentValue(), 20);
    EXPECT_EQ(counter.Diff(), 0);
}

TEST(SimpleAnimation, ALinearOneStepsEvenlyAndTheOtherCoversAShareOfWhatIsLeft)
{
    // 0.1 has no exact binary form and ten of them do not add up to exactly 1, so the steps are
    // compared within a tolerance, while the last one must land on the target itself.
    SimpleAnimationLinearFloat linear;
    linear.SetTarget(1);
    for (int step = 1; step < 10; ++step)
    {
        linear.Update(0.1f);
        EXPECT_NEAR(linear.CurrentValue(), step / 10.f, 1e-6f);
        EXPECT_TRUE(linear.keepWaiting());
    }
    linear.Update(0.1f);
    EXPECT_EQ(linear.CurrentValue(), 1);
    EXPECT_TRUE(linear.Completed());

    SimpleAnimationFloat share;
    // Each update now covers 2 × 0.1 = 0.2 of what is left: 2 of 10, then 1.6 of 8, which makes
    // 3.6.
    share.InterpolationSpeed = 2;
    share.SetTarget(10);
    share.Update(0.1f);
    EXPECT_FLOAT_EQ(share.CurrentValue(), 2);
    share.Update(0.1f);
    EXPECT_FLOAT_EQ(share.CurrentValue(), 3.6f);

    // Asked for where it already is, it finishes on the next update.
    share.SetTarget(3.6f, true);
    EXPECT_EQ(share.Progress(), 1);
    share.SetTarget(3.6f);
    EXPECT_FALSE(share.Completed());
    // Completion is decided in an update, and one without any time is enough for it.
    share.Update(0);
    EXPECT_TRUE(share.Completed());

    // A share is never more than the whole distance.
    share.InterpolationSpeed = 1;
    share.SetTarget(10);
    share.Update(5);
    EXPECT_EQ(share.CurrentValue(), 10);
}

// A kind of value with no arithmetic of its own moves through the operations its animation gives.
TEST(SimpleAnimation, MovesAKindOfValueThroughItsOwnOperations)
{
    // Has no operators, not even ==, so the animation can reach the value only through the
    // overrides below.
    struct Distance
    {
        float Metres = 0;
    };
    struct DistanceAnimation : SimpleAnimation<Distance>
    {
        // The third argument is the share of the way to cover and grows with the time of the
        // update; limiting it to 1 keeps a long update from running past the target.
        Distance Lerp(Distance from, Distance to, float speed) const override
        {
            return {from.Metres + (to.Metres - from.Metres) * std::min(speed, 1.f)};
        }
        // The reverse of Lerp, and the source of the progress: 8 on the way from 4 to 12 gives
        // 0.5.
        float InverseLerp(Distance from, Distance to, Distance value) const override
        {
            return (value.Metres - from.Metres) / (to.Metres - from.Metres);
        }
        Distance Plus(Distance value, Distance add) const override { return {value.Metres + add.Metres}; }
        Distance Minus(Distance value, Distance sub) const override { return {value.Metres - sub.Metres}; }
        Distance Zero() const override { return {}; }
        bool Equals(Distance x, Distance y) const override { return x.Metres == y.Metres; }
    } walk;
    walk.SetTarget({4}, true);
    walk.SetTarget({10});
    // Two changes without an update between them are summed as well: 6 and 2 make the difference
    // of 8, counted from 4.
    walk.SetTarget({12});
    EXPECT_EQ(walk.Diff().Metres, 8);
    EXPECT_EQ(walk.BeginValue().Metres, 4);
    walk.Update(0.5f);
    EXPECT_EQ(walk.CurrentValue().Metres, 8);
    EXPECT_EQ(walk.Progress(), 0.5f);
    walk.Update(1);
    EXPECT_TRUE(walk.Completed());
    EXPECT_EQ(walk.Diff().Metres, 0);
}

// The progress is measured from where the value stood at the last change of target; it must come closer than the
// tolerance to finish.
TEST(SimpleAnimation, ItsProgressRunsFromTheLastChangeOfTarget)
{
    SimpleAnimationLinearFloat value;
    value.Tolerance = 0.5f;
    value.SetTarget(10);
    value.Update(5);
    EXPECT_EQ(value.Progress(), 0.5f);
    EXPECT_FALSE(value.Completed());
    // The new target moves the starting point of the progress to 5, so at 10 it is (10 - 5) / (20
    // - 5), a third; measured from 0 it would be a half.
    value.SetTarget(20);
    value.Update(5);
    EXPECT_FLOAT_EQ(value.Progress(), 1 / 3.f);
    value.Update(10);
    EXPECT_TRUE(value.Completed());
    // A new target sets a finished animation going again, before any update.
    value.SetTarget(30);
    EXPECT_FALSE(value.Completed());
}
}
}
