/*
 * Plays moves, scales, fades, bubbles and blinks frame by frame on a card built from scene text,
 * and then the fill helper and the popups. A test starts an animation, which hands back a task,
 * runs a counted number of frames and reads the card's position, scale or alpha. Sixty frames
 * stand for about one second, and checks of an end run a little past it. The animations of a test
 * share the one card, so what still runs from one part bears on the next until a setter or
 * AnimReset stops it.
 */
#include "engine/async/Cancellation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Widget.h"
#include "tests/engine/widgets/WidgetFixture.h"
#include "ui/animation/BaseAnimItem.h"
#include "ui/animation/SimplePopup.h"
#include "ui/UiTypes.h"

namespace Game
{
namespace
{
using Engine::Vector3;

// Card has an alpha group that its item drives, while Bare has none, for the calls that find
// nothing to fade.
class Animations : public Engine::WidgetFixture
{
protected:
    Animations()
    {
        // Must come before Show, whose text names BaseAnimItem as a type.
        RegisterUiTypes();
        Show("  Card: {Box: [100, 100], AlphaGroup: , BaseAnimItem: {canvasGroup: .}}\n"
             "  Bare: {Box: [100, 100], BaseAnimItem: }");
    }

    static BaseAnimItem& Card() { return The<BaseAnimItem>("Card"); }
    static Engine::SceneObject& Object() { return Named("Card"); }
    // Read from the group and not from the item, so it still works once a test has removed the
    // item.
    static float Alpha() { return The<Engine::AlphaGroup>("Card").Alpha; }
};

TEST_F(Animations, AMoveStartsFromItsStartOnlyWhereThatDiffers)
{
    // With a cancelled token the move is over at once, and the card stays at 5 instead of jumping
    // to the given start of 0.
    Engine::CancellationSource cancelled;
    cancelled.Cancel();
    Object().SetLocalPosition({5, 0, 0});
    EXPECT_TRUE(Card().Move({9, 0, 0}, 1, {0, 0, 0}, cancelled.Token()).IsDone());
    EXPECT_EQ(Object().LocalPosition(), Vector3(5, 0, 0));

    // Halfway from 5 to 9 is 7, and from 1 to 9 it is 5, so afterHalf tells which start the move
    // really took. The exact check on from tells a skipped jump from a tiny one: 5.000001f must
    // leave the card at 5, while 5.00002f must be taken over as it is.
    const struct
    {
        Vector3 start;
        float from; // where it is when the call returns
        Vector3 afterHalf;
    } cases[] = {
        {{5, 0, 0}, 5, {7, 0, 0}},               // already there: no jump
        {{5.000001f, 0, 0}, 5, {7, 0, 0}},       // closer than the tolerance
        {{5.00002f, 0, 0}, 5.00002f, {7, 0, 0}}, // just beyond it
        {{5.002f, 0, 0}, 5.002f, {7, 0, 0}},
        {{1, 0, 0}, 1, {5, 0, 0}}, // jumps to its start first
    };
    for (const auto& [start, from, afterHalf] : cases)
    {
        Object().SetLocalPosition({5, 0, 0});
        const Engine::Task<> move = Card().Move({9, 0, 0}, 1, start, {});
        EXPECT_EQ(Object().LocalPosition().x, from) << start.x;
        // Half of the one second; the 31 frames further down make 61, one more than needed, so
        // that rounding in the frame time can't leave the move unfinished.
        RunFrames(30, FrameTime);
        EXPECT_NEAR(Object().LocalPosition().x, afterHalf.x, 0.05f) << start.x;
        RunFrames(31, FrameTime);
        EXPECT_TRUE(move.IsDone());
        EXPECT_EQ(Object().LocalPosition(), Vector3(9, 0, 0));
    }
}

// Each data form hands its own fields on in their places; a bubble grows over its up time with its up easing.
TEST_F(Animations, TheDataFormsPassEachFieldToItsPlace)
{
    Card().Move(SMoveAnimData{.durationTime = 0.5f, .startPosition = {1, 0, 0}, .destPosition = {3, 0, 0}}, {});
    EXPECT_EQ(Object().LocalPosition(), Vector3(1, 0, 0));
    // The separate 0.5 seconds must win over the 9 in the data: with 9 the scale would be far from
    // 2 after the 31 frames below.
    Card().Scale(SScaleAnimData{.scaleUpDuration = 9, .startScale = Vector3(0.5f), .finScale = Vector3(2)}, 0.5f, {});
    EXPECT_EQ(Object().LocalScale(), Vector3(0.5f));
    FadeAnimData fade;
    fade.startAlpha = 0.25f;
    fade.finAlpha = 0.75f;
    Card().Fade(fade, 0.5f, {});
    EXPECT_EQ(Alpha(), 0.25f);
    RunFrames(31, FrameTime);
    EXPECT_EQ(Object().LocalPosition(), Vector3(3, 0, 0));
    EXPECT_EQ(Object().LocalScale(), Vector3(2));
    EXPECT_EQ(Alpha(), 0.75f);

    // The two easings differ so that a mix-up shows. After 15 of 30 frames a linear rise from 1 to
    // 2 stands at 1.5, while InExpo would have reached only about 1.03.
    const Engine::Task<> bubble = Card().Bubble(SScaleAnimData{.scaleUpDuration = 0.5f,
                                                               .scaleDownDuration = 0.1f,
                                                               .startScale = Vector3(1),
                                                               .finScale = Vector3(2),
                                                               .upEase = Engine::Ease::Linear,
                                                               .downEase = Engine::Ease::InExpo},
                                                {});
    EXPECT_EQ(Object().LocalScale(), Vector3(1));
    RunFrames(15, FrameTime);
    EXPECT_NEAR(Object().LocalScale().x, 1.5f, 0.05f);
    RunFrames(15, FrameTime);
    EXPECT_NEAR(Object().LocalScale().x, 2, 0.05f);
    // The way down takes 0.1 seconds, about six frames, so eight are enough to end it.
    RunFrames(8, FrameTime);
    EXPECT_TRUE(bubble.IsDone());

    // The fade above left alpha at 0.75, so reading 0.25 straight after the call shows that a
    // blink takes its start value before any frame runs.
    fade.alphaUpDuration = fade.alphaDownDuration = 0.1f;
    Card().Blink(fade, {});
    EXPECT_EQ(Alpha(), 0.25f);
}

// Asked to, a move, a scale or a fade plays on while the game is paused, and a bubble or a blink never does; the
// setters and the reset stop where they stand.
TEST_F(Animations, ATimeFreeAnimationPlaysWhilePausedAndTheStopsHoldEverythingWhereItIs)
{
    // With a scale of 0 game time stands still, so only animations started with the last argument
    // true can advance in the next 31 frames.
    Engine::Time::SetScale(0);
    const Engine::Task<> moved = Card().Move({2, 0, 0}, 0.5f, Object().LocalPosition(), {}, true);
    const Engine::Task<> scaled = Card().Scale(Vector3(3), 0.5f, {}, Object().LocalScale(), true);
    const Engine::Task<> faded = Card().Fade(0, 1, 0.5f, {}, true);
    RunFrames(31, FrameTime);
    // Put back before going on, as the time scale belongs to the whole engine and not to one card.
    Engine::Time::SetScale(1);
    EXPECT_TRUE(moved.IsDone() && scaled.IsDone() && faded.IsDone());
    EXPECT_EQ(Object().LocalPosition(), Vector3(2, 0, 0));
    EXPECT_EQ(Object().LocalScale(), Vector3(3));
    EXPECT_EQ(Alpha(), 1);

    Engine::Time::SetScale(0);
    // The peak comes first and the resting value second. Up and down take 0.5 seconds together, so
    // 31 frames would finish both if they ran on real time. The start values are still set during
    // the pause: the scale drops from 3 to 1 at the call.
    const Engine::Task<> bubble = Card().Bubble(Vector3(2), Vector3(1), 0.25f, 0.25f, {});
    const Engine::Task<> blink = Card().Blink(0, 1, 0.25f, 0.25f, {});
    RunFrames(31, FrameTime);
    Engine::Time::SetScale(1);
    EXPECT_FALSE(bubble.IsDone() || blink.IsDone());
    EXPECT_EQ(Object().LocalScale(), Vector3(1));
    EXPECT_EQ(Alpha(), 1);
    // Clears the two held sequences, which would otherwise play on now that time runs again and
    // disturb the values checked below.
    Card().AnimReset();

    Card().Move({6, 0, 0}, 1, Object().LocalPosition(), {});
    Card().Fade(1, 0, 1, {});
    RunFrames(15, FrameTime);
    // The setter ends the fade and leaves 0.5, then the reset ends the move. Neither puts back an
    // earlier value, so x and alpha must be the same 30 frames later.
    Card().SetInstantFade(0.5f);
    Card().AnimReset();
    const float x = Object().LocalPosition().x;
    RunFrames(30, FrameTime);
    EXPECT_EQ(Object().LocalPosition().x, x);
    EXPECT_EQ(Alpha(), 0.5f);
}

// With the start left out, the scale drops to 0 as soon as the call is made, not at the first
// frame.
TEST_F(Animations, AScaleWithoutAStartGrowsFromNothing)
{
    const Engine::Task<> scale = Card().Scale(Vector3(2), 1, {});
    EXPECT_EQ(Object().LocalScale(), Vector3(0));
    RunFrames(61, FrameTime);
    EXPECT_TRUE(scale.IsDone());
    EXPECT_EQ(Object().LocalScale(), Vector3(2));
}

// A second bubble is turned away while one runs: its task is done at once and its peak of 3 is
// never reached. After 30 frames the scale is near 2, the peak of the first, although the place
// was set halfway through.
TEST_F(Animations, ABubbleRunsAloneAndOnlyAScaleSetterStopsIt)
{
    const Engine::Task<> first = Card().Bubble(Vector3(2), Vector3(1), 0.5f, 0.5f, {});
    EXPECT_TRUE(Card().Bubble(Vector3(3), Vector3(1), 0.5f, 0.5f, {}).IsDone());
    RunFrames(15, FrameTime);
    Card().SetInstantMove({4, 0, 0});
    RunFrames(15, FrameTime);
    EXPECT_NEAR(Object().LocalScale().x, 2, 0.05f);
    EXPECT_FALSE(first.IsDone());

    Card().SetInstantScale(Vector3(1.5f));
    // The task of a stopped animation is given one frame to end. It must end normally, since a
    // fault would reach whoever waits on it.
    RunFrames(1, FrameTime);
    EXPECT_TRUE(first.IsDone());
    EXPECT_FALSE(first.IsFaulted());
    EXPECT_EQ(Object().LocalScale(), Vector3(1.5f));

    // Another may start at once.
    const Engine::Task<> second = Card().Bubble(Vector3(2), Vector3(1), 0.1f, 0.1f, {});
    EXPECT_FALSE(second.IsDone());
    // Up and down take 0.1 seconds each, about twelve frames, so after twenty the card is back at
    // its resting scale of 1.
    RunFrames(20, FrameTime);
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(Object().LocalScale(), Vector3(1));
}

// The place and the scale are one channel, and so are the fades: each setter stops its own channel, scale or place
// alike, and the alpha setter leaves the transform alone.
TEST_F(Animations, EachSetterStopsTheAnimationsOfItsChannel)
{
    const Engine::Task<> scale = Card().Scale(Vector3(3), 1, {}, Vector3(1));
    const Engine::Task<> fade = Card().Fade(0, 1, 1, {});
    RunFrames(15, FrameTime);
    // Setting the place also ends a plain scale, unlike the bubble in the test before, which runs
    // on through the same call.
    Card().SetInstantMove({4, 0, 0});
    RunFrames(1, FrameTime);
    EXPECT_TRUE(scale.IsDone());
    EXPECT_FALSE(fade.IsDone());
    const float held = Object().LocalScale().x;
    RunFrames(15, FrameTime);
    EXPECT_EQ(Object().LocalScale().x, held);
    EXPECT_GT(Alpha(), 0.4f);

    // Starts where the setter put the card, so there is no jump. The alpha setter must end only
    // the fade, and the scale setter then ends this move.
    const Engine::Task<> move = Card().Move({8, 0, 0}, 1, {4, 0, 0}, {});
    Card().SetInstantFade(0.2f);
    RunFrames(1, FrameTime);
    EXPECT_TRUE(fade.IsDone());
    EXPECT_FALSE(move.IsDone());
    Card().SetInstantScale(Vector3(1));
    RunFrames(1, FrameTime);
    EXPECT_TRUE(move.IsDone());
    const float stopped = Object().LocalPosition().x;
    RunFrames(15, FrameTime);
    EXPECT_EQ(Object().LocalPosition().x, stopped);
    EXPECT_EQ(Alpha(), 0.2f);
}

// The bubble takes four seconds and the blink half a second. After 31 frames the blink must be
// done though the bubble still runs, which shows that neither waits for the other.
TEST_F(Animations, ABlinkWaitsForItsOwnSequenceBesideABubble)
{
    const Engine::Task<> bubble = Card().Bubble(Vector3(2), Vector3(1), 2, 2, {});
    const Engine::Task<> blink = Card().Blink(1, 0, 0.25f, 0.25f, {});
    EXPECT_EQ(Alpha(), 0);
    // A blink is turned away by a running blink, as a bubble is by a bubble; the bubble beside it
    // plays no part in this.
    EXPECT_TRUE(Card().Blink(1, 0, 0.25f, 0.25f, {}).IsDone());
    RunFrames(31, FrameTime);
    EXPECT_TRUE(blink.IsDone());
    EXPECT_FALSE(bubble.IsDone());
    // The finished blink has given up its place, so the next one is taken on while the bubble is
    // still going.
    EXPECT_FALSE(Card().Blink(1, 0.5f, 0.25f, 0.25f, {}).IsDone());
}

// The setters and the reset free the sequences that they stop, so that new ones may start at once; a move leaves an
// older move running.
TEST_F(Animations, TheStopsFreeTheSequencesAndAMoveRunsBesideAnother)
{
    const Engine::Task<> blink = Card().Blink(1, 0, 1, 1, {});
    Card().SetInstantFade(0.3f);
    RunFrames(1, FrameTime);
    EXPECT_TRUE(blink.IsDone());
    EXPECT_EQ(Alpha(), 0.3f);
    const Engine::Task<> again = Card().Blink(1, 0, 1, 1, {});
    // Not being done at once is the sign that the blink was accepted; one that is turned away
    // comes back already done.
    EXPECT_FALSE(again.IsDone());

    const Engine::Task<> bubble = Card().Bubble(Vector3(2), Vector3(1), 1, 1, {});
    // One reset must free both kinds, so a new blink and a new bubble are tried right after it.
    Card().AnimReset();
    RunFrames(1, FrameTime);
    EXPECT_TRUE(again.IsDone() && bubble.IsDone());
    EXPECT_FALSE(Card().Blink(1, 0, 1, 1, {}).IsDone());
    EXPECT_FALSE(Card().Bubble(Vector3(2), Vector3(1), 1, 1, {}).IsDone());

    // Ends the two sequences just started, so that only the moves run in the last part.
    Card().AnimReset();
    const Engine::Task<> slow = Card().Move({10, 0, 0}, 1, {0, 0, 0}, {});
    RunFrames(30, FrameTime);
    // Starts from where the slow move has brought the card. It needs about six frames and gets
    // ten, by when the slow one has run 40 of its 60 and must still be going.
    const Engine::Task<> fast = Card().Move({10, 0, 0}, 0.1f, Object().LocalPosition(), {});
    RunFrames(10, FrameTime);
    EXPECT_TRUE(fast.IsDone());
    EXPECT_FALSE(slow.IsDone());
}

// A token cancelled before the call starts nothing: no jump to a start value, no sequence that would turn a later call
// away.
TEST_F(Animations, ACancelledTokenStartsNothing)
{
    Engine::CancellationSource source;
    source.Cancel();
    const Engine::CancellationToken cancelled = source.Token();
    // The scale of 1 and the alpha of 0.5 differ from the start values passed below, which are 3
    // and 0, so a single jump would show.
    Object().SetLocalScale(Vector3(1));
    The<Engine::AlphaGroup>("Card").Alpha = 0.5f;
    const Engine::Task<> calls[] = {Card().Scale(Vector3(2), 1, cancelled, Vector3(3)), Card().Fade(0, 1, 1, cancelled),
                                    Card().Bubble(Vector3(2), Vector3(3), 1, 1, cancelled),
                                    Card().Blink(1, 0, 1, 1, cancelled)};
    for (const Engine::Task<>& call : calls)
        EXPECT_TRUE(call.IsDone() && !call.IsFaulted());
    RunFrames(30, FrameTime);
    EXPECT_EQ(Object().LocalScale(), Vector3(1));
    EXPECT_EQ(Alpha(), 0.5f);
    // Had a cancelled call kept its place as the running sequence, these two would be turned away
    // and come back done.
    EXPECT_FALSE(Card().Bubble(Vector3(2), Vector3(1), 1, 1, {}).IsDone());
    EXPECT_FALSE(Card().Blink(1, 0, 1, 1, {}).IsDone());
}

// An item that goes away stops what it started, also where its object stays, and whoever waits on it is not left
// waiting.
TEST_F(Animations, AnItemThatGoesAwayStopsItsAnimations)
{
    // Blink and Fade both drive alpha, and Bubble and Move both drive the transform, so the
    // removal has to end several animations on the same value.
    const Engine::Task<> tasks[] = {Card().Bubble(Vector3(2), Vector3(1), 1, 1, {}), Card().Blink(1, 0, 1, 1, {}),
                                    Card().Fade(0, 1, 1, {}), Card().Move({9, 0, 0}, 1, {0, 0, 0}, {})};
    RunFrames(15, FrameTime);
    // Takes off only the item. The object and its alpha group stay, which is why the values can
    // still be read; Card() would find no item from here on.
    Card().Remove();
    RunFrames(1, FrameTime);
    const Vector3 position = Object().LocalPosition();
    const Vector3 scale = Object().LocalScale();
    const float alpha = Alpha();
    RunFrames(15, FrameTime);
    for (const Engine::Task<>& task : tasks)
        EXPECT_TRUE(task.IsDone() && !task.IsFaulted());
    EXPECT_EQ(Object().LocalPosition(), position);
    EXPECT_EQ(Object().LocalScale(), scale);
    EXPECT_EQ(Alpha(), alpha);
}

// Without a group, Fade and Blink must come back done, or a caller would wait for something that
// never plays. The setter only has to return, as there is no value to check.
TEST_F(Animations, AlphaWithoutAGroupEndsAtOnce)
{
    auto& bare = The<BaseAnimItem>("Bare");
    EXPECT_TRUE(bare.Fade(0, 1, 1, {}).IsDone());
    EXPECT_TRUE(bare.Blink(1, 0, 1, 1, {}).IsDone());
    bare.SetInstantFade(1);
}

TEST_F(Animations, AFillNeverLeavesItsRange)
{
    Show("  Bar: {Box: [100, 20], Image: {Fill: 0.5}}");
    auto& bar = The<Engine::Image>("Bar");
    // The second pass starts from the full bar that the first one left. The ends are compared
    // exactly, so 1.7 has to stop at 1 and -0.2 at 0.
    for (const auto [end, reached] : {std::pair{1.7f, 1.f}, {-0.2f, 0.f}})
    {
        AnimationExtensionUtils::AnimateFillAmount(bar, end, 0.1f);
        RunFrames(10, FrameTime);
        EXPECT_EQ(bar.Fill, reached);
    }
}

// A call to Show during a show changes neither the text nor the time left. The second call comes
// at frame 60, when the popup is fully open.
TEST_F(Animations, APopupKeepsItsFirstTextForItsWholeShow)
{
    Show("  Note: {Box: [200, 60], Label: , SimplePopup: {_text: .}}");
    EXPECT_FALSE(Named("Note").IsActiveSelf());
    The<SimplePopup>("Note").Show("Copied");
    EXPECT_EQ(Named("Note").LocalScale(), Vector3(0.01f, 0.01f, 1));
    // It unfolds upwards first, then sideways.
    RunFrames(8, FrameTime);
    EXPECT_GT(Named("Note").LocalScale().y, 0.5f);
    EXPECT_EQ(Named("Note").LocalScale().x, 0.01f);
    RunFrames(52, FrameTime);
    The<SimplePopup>("Note").Show("Again");
    EXPECT_EQ(The<Engine::Label>("Note").Text, "Copied");
    EXPECT_EQ(Named("Note").LocalScale(), Vector3(1));
    // This makes 103 frames since the first call. Had the second call started the show anew, it
    // would be only 43 frames old, and the first show was still open at 60.
    RunFrames(43, FrameTime);
    EXPECT_FALSE(Named("Note").IsActiveSelf());

    // Once gone it can be shown again, and the masked kind draws only inside its mask.
    The<SimplePopup>("Note").Show("Again");
    EXPECT_TRUE(Named("Note").IsActiveSelf());
    EXPECT_EQ(The<Engine::Label>("Note").Text, "Again");
    Show("  Tip: {Box: [200, 60], SpriteRenderer: , MaskedSimplePopup: {_renderer: .}}");
    EXPECT_TRUE(The<Engine::SpriteRenderer>("Tip").Masked);

    // A popup taken off its object stops unfolding it.
    RunFrames(8, FrameTime);
    // Taken off a few frames into its unfolding. The first show was at full scale by frame 60, so
    // a scale that stays the same over 60 more frames shows that nothing drives it any longer.
    The<SimplePopup>("Note").Remove();
    RunFrames(1, FrameTime);
    const Vector3 scale = Named("Note").LocalScale();
    RunFrames(60, FrameTime);
    EXPECT_EQ(Named("Note").LocalScale(), scale);
    EXPECT_TRUE(Named("Note").IsActiveSelf());
}
}
}
