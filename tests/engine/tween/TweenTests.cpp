/*
 * Runs tweens and sequences frame by frame and compares where their objects stand, and which
 * callbacks were heard, with values worked out by hand. A test creates objects in the shared
 * scene, starts linear tweens on them, advances time through the fixture and then reads positions.
 * Callbacks append words to a list that belongs to the fixture, so their order and number can be
 * checked as well. The last two tests need no scene: they evaluate the easing curves directly.
 */
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"

#include <gmock/gmock.h>

#include <optional>

namespace Engine
{
namespace
{
class Tweening : public testing::Test
{
protected:
    // The scene is reached through static calls and so is shared by the tests; emptying it here
    // also covers a test that ends early.
    ~Tweening() override { Scene::Unload(true); }

    // Every frame lasts 0.1 seconds, so a linear move of 4 units in 0.4 seconds advances by 1 a
    // frame. The positions expected below rest on this step.
    static void Run(int frames)
    {
        while (frames-- > 0)
            Frame::Run(0.1f);
    }

    std::vector<std::string> calls;
};

TEST_F(Tweening, SequencesRunTheirStepsInTurnAndIgnoreStopByTarget)
{
    SceneObject& object = SceneObject::Create("Item");
    Sequence sequence(Scene::Root());
    sequence.Append(Tweens::MoveLocal(object, {4, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(object, 3, 0.1f))
        .AppendCallback([this] { calls.push_back("between"); })
        .AppendPause(0.1f)
        .Append(Tweens::MoveLocal(object, Tweens::Axis::X, 0, 0.2f).SetEase(Ease::Linear))
        .OnComplete([this] { calls.push_back("done"); });

    // Comes before the first frame: had it taken the steps out of the sequence, the object would
    // stay where it is and the first position checked, 2, would fail.
    Tween::StopAll(&object);
    // One position per frame: two frames of moving to 4, one of the pause, two of moving back to
    // 0. The joined scaling runs beside the first move and adds no time, so the whole takes 0.5
    // seconds.
    for (const float x : {2, 4, 4, 2, 0})
    {
        Run(1);
        EXPECT_NEAR(object.Position().x, x, 1e-4);
    }
    EXPECT_EQ(object.LocalScale(), Vector3(3));
    EXPECT_THAT(calls, testing::ElementsAre("between", "done"));
}

TEST_F(Tweening, LoopsRestartSwingBackOrAddUp)
{
    // Six frames are 0.6 seconds. The delay takes 0.1 and the first loop 0.4, which leaves 0.1, a
    // quarter of the second loop: 1 from the start again, 4 - 1 = 3 on the way back, or 4 + 1 = 5
    // when loops add up. A delay repeated before the second loop would give other values.
    const std::pair<LoopKind, float> cases[] = {
        {LoopKind::Restart, 1}, {LoopKind::Yoyo, 3}, {LoopKind::Incremental, 5}};
    for (const auto& [kind, expected] : cases)
    {
        SceneObject& object = SceneObject::Create("Item");
        const Tween tween =
            Tweens::Move(object, {4, 0, 0}, 0.4f).SetEase(Ease::Linear).SetDelay(0.1f).SetLoops(2, kind);
        Run(6);
        EXPECT_NEAR(object.Position().x, expected, 1e-4);
        tween.Stop(true);
        // Completing goes to the end of the last loop, not of the current one's first pass: 4 for
        // Restart, 8 for Incremental, and back at 0 for Yoyo.
        EXPECT_EQ(object.Position().x, kind == LoopKind::Yoyo ? 0 : expected + 3);
    }
}

// Screens await their animations: however one ends, the awaiter goes on, and only a tween stopped with completing
// reaches its end value and its OnComplete. One whose object is gone calls nothing back.
TEST_F(Tweening, AStoppedTweenReleasesItsAwaiterAndCompletesOnlyWhenAsked)
{
    enum class Ending
    {
        Stop,
        Complete,
        StopAllOfItsObject,
        TargetGone
    };
    // Where the object stands at the end; one that is gone has no place to read.
    const std::tuple<Ending, std::optional<float>, std::vector<std::string>> cases[] = {
        {Ending::Stop, 1, {"start"}},
        {Ending::Complete, 4, {"start", "complete"}},
        {Ending::StopAllOfItsObject, 1, {"start"}},
        {Ending::TargetGone, std::nullopt, {"start"}},
    };
    for (const auto& [ending, x, heard] : cases)
    {
        calls.clear();
        SceneObject& object = SceneObject::Create("Item");
        const Tween tween = Tweens::MoveLocal(object, {4, 0, 0}, 0.4f)
                                .SetEase(Ease::Linear)
                                .OnStart([this] { calls.push_back("start"); })
                                .OnComplete([this] { calls.push_back("complete"); });
        // Taken while the tween still runs, so that the same task is seen to finish through each
        // of the endings.
        const Task<> finished = tween.Finished();
        Run(1);
        if (ending == Ending::TargetGone)
        {
            object.Destroy();
            // Stop and StopAll must finish the task within the call, as no frame runs before the
            // checks. A destroyed target is given two frames instead.
            Run(2);
        }
        else if (ending == Ending::StopAllOfItsObject)
            Tween::StopAll(&object);
        else
            tween.Stop(ending == Ending::Complete);
        if (x)
            EXPECT_EQ(object.LocalPosition().x, *x);
        EXPECT_EQ(calls, heard);
        EXPECT_TRUE(finished.IsDone() && !finished.IsFaulted());
        EXPECT_FALSE(tween.IsActive());
    }
}

// A setter that completes its own tween, as one may on reaching a mark, shows the end and is done.
TEST_F(Tweening, ATweenCompletedFromItsOwnSetterEndsOnce)
{
    SceneObject& object = SceneObject::Create("Item");
    std::vector<float> shown;
    // Declared ahead of its value because the setter captures it by reference; the setter first
    // runs in a frame, when the assignment is done.
    Tween tween;
    tween = Tween(object, 1,
                  [&](float progress) {
                      shown.push_back(progress);
                      tween.Stop(true);
                  })
                .SetEase(Ease::Linear)
                .OnComplete([this] { calls.push_back("complete"); });
    Run(2);
    // The first frame shows 0.1, and Stop calls the setter once more with 1. That inner call stops
    // the tween again, which must neither recurse nor complete twice, and the second frame must
    // show nothing.
    EXPECT_THAT(shown, testing::ElementsAre(testing::FloatNear(0.1f, 1e-4f), 1));
    EXPECT_THAT(calls, testing::ElementsAre("complete"));
}

// The pause panel fades and the story plays while the game stands still.
TEST_F(Tweening, WhileTheGameIsPausedOnlyRealTimeTweensMove)
{
    SceneObject& game = SceneObject::Create("Game");
    SceneObject& real = SceneObject::Create("Real");
    Tweens::MoveLocal(game, {4, 0, 0}, 0.4f).SetEase(Ease::Linear);
    Tweens::MoveLocal(real, {4, 0, 0}, 0.4f).SetEase(Ease::Linear).SetRealTime();
    Time::SetScale(0);
    // Two frames at scale 0 are no game time but 0.2 real seconds, half of the second tween.
    Run(2);
    EXPECT_EQ(game.LocalPosition().x, 0);
    EXPECT_NEAR(real.LocalPosition().x, 2, 1e-4);

    Time::SetScale(1);
    Run(1);
    EXPECT_NEAR(game.LocalPosition().x, 1, 1e-4);
    EXPECT_NEAR(real.LocalPosition().x, 3, 1e-4);
}

// Designer data gives eases by their numbers; an unset or unknown one is the default, out-quad.
TEST(Ease, DesignerNumbersNameTheUsualEases)
{
    const std::pair<int, Ease> named[] = {{1, Ease::Linear},   {7, Ease::InOutQuad},  {8, Ease::InCubic},
                                          {9, Ease::OutCubic}, {30, Ease::OutBounce}, {32, Ease::Flash},
                                          {33, Ease::InFlash}, {35, Ease::InOutFlash}};
    for (const auto& [number, ease] : named)
        EXPECT_EQ(Ease(number), ease) << number;
    // 36 lies just past the highest number in the table above, 35.
    for (const int fallback : {0, 36, -1})
        EXPECT_EQ(Evaluate(Ease(fallback), 0.25f), Evaluate(Ease::OutQuad, 0.25f)) << fallback;
    // Out-quad at a quarter is 1 - 0.75² = 0.4375, and in-out-quad is 2 × 0.25² = 0.125. Floats
    // hold both exactly, so the comparison needs no tolerance.
    EXPECT_EQ(Evaluate(Ease::OutQuad, 0.25f), 0.4375f);
    EXPECT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
}

// Compares neighbouring samples, a thousandth apart, and allows a difference of 0.05 between them,
// which leaves room for steep curves but not for a break.
TEST(Ease, EveryEaseRunsFromZeroToOneWithoutJumps)
{
    for (const auto& [name, value] : Utility::EnumMembers<Ease>())
        for (int step = 0; step < 1000; ++step)
            ASSERT_NEAR(Evaluate(Ease(value), float(step) / 1000), Evaluate(Ease(value), float(step + 1) / 1000), 0.05)
                << name;
}
}
}
