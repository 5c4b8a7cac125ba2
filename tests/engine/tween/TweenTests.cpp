#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

#include <gmock/gmock.h>

namespace Engine
{
namespace
{
class Tweening : public testing::Test
{
protected:
    ~Tweening() override { Scene::Unload(true); }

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
    Sequence sequence(object);
    sequence.SetTarget(Scene::Root());
    sequence.Append(Tweens::MoveLocal(object, {4, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(object, 3, 0.1f))
        .AppendCallback([this] { calls.push_back("between"); })
        .AppendPause(0.1f)
        .Append(Tweens::MoveLocal(object, Tweens::Axis::X, 0, 0.2f).SetEase(Ease::Linear))
        .OnComplete([this] { calls.push_back("done"); });

    Tween::StopAll(&object);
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
        EXPECT_EQ(object.Position().x, kind == LoopKind::Yoyo ? 0 : expected + 3);
    }
}

TEST_F(Tweening, WhoeverAwaitsAStoppedTweenResumesNormally)
{
    const std::function<void(const Tween&, SceneObject&)> stops[] = {
        [](const Tween& tween, SceneObject&) { tween.Stop(); },
        [](const Tween& tween, SceneObject&) { tween.Stop(true); },
        [](const Tween&, SceneObject& object) { Tween::StopAll(&object); },
    };
    for (const auto& stop : stops)
    {
        SceneObject& object = SceneObject::Create("Item");
        const Tween tween = Tweens::MoveLocal(object, {4, 0, 0}, 1);
        const Task<> finished = tween.Finished();
        Run(2);
        EXPECT_FALSE(finished.IsDone());
        stop(tween, object);
        Run(1);
        ASSERT_TRUE(finished.IsDone());
        EXPECT_NO_THROW(finished.Result());
    }
}

TEST(Ease, EveryEaseRunsFromZeroToOneWithoutJumps)
{
    for (const auto& [name, value] : Utility::EnumMembers<Ease>())
        for (int step = 0; step < 1000; ++step)
            ASSERT_NEAR(Evaluate(Ease(value), float(step) / 1000), Evaluate(Ease(value), float(step + 1) / 1000), 0.05)
                << name;
}
}
}
