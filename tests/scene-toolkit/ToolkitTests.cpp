#include "scene-toolkit/animations/FlyingText.h"
#include "scene-toolkit/animations/SimpleAnimation.h"
#include "scene-toolkit/animations/SpriteAnimation.h"
#include "scene-toolkit/Extensions.h"
#include "scene-toolkit/helpers/CollisionState.h"
#include "scene-toolkit/StoredSettings.h"
#include "scene-toolkit/ToolkitTypes.h"
#include "tests/engine/widgets/WidgetFixture.h"

namespace Utility::SceneKit
{
namespace
{
using Engine::Vector3;
using testing::ElementsAre;

class Toolkit : public Engine::WidgetFixture
{
protected:
    Toolkit() { RegisterToolkitTypes(); }

    static Engine::Ref<FlyingText> LaunchText(const std::string& name, const std::string& seconds)
    {
        Add("  " + name + ": {WorldText: , FlyingText: {_text: ., _tr: ., _data: {Time: " + seconds + "}}}");
        The<FlyingText>(name).Fly({0, 0}, {0, 1}, "7", false);
        return &The<FlyingText>(name);
    }
};

TEST_F(Toolkit, AShiftStartsHiddenAndSlidesToItsPlace)
{
    Add("  Drawer: {position: [1, 2], ShiftAnimation: {_hideShift: [0, -4, 0]}}");
    EXPECT_EQ(Named("Drawer").LocalPosition(), Vector3(1, -2, 0));

    The<ShiftAnimation>("Drawer").SetEnabled(true);
    RunFrames(4, 0.125f);
    EXPECT_EQ(Named("Drawer").LocalPosition(), Vector3(1, 0, 0));
    RunFrames(8, 0.125f);
    EXPECT_EQ(Named("Drawer").LocalPosition(), Vector3(1, 2, 0));
}

TEST_F(Toolkit, AnAnimationOfNoLengthJumpsToItsEndEvenInAPause)
{
    Enabler enabler;
    enabler.Init(false, INFINITY);
    enabler.SetEnabled(true).Update(0);
    EXPECT_EQ(enabler.Value, 1);

    const auto text = LaunchText("Instant", "0");
    RunFrames(3, 0);
    EXPECT_FALSE(text);
}

TEST_F(Toolkit, ASixthFlyingTextStopsTheOldestUnlessThatIsGoneAlready)
{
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

TEST_F(Toolkit, ASpriteAnimationAdvancesOneFrameAtMostAndTellsWhatItDoes)
{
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
}

TEST_F(Toolkit, CollisionsComeBackOnlyOnceNothingOverlaps)
{
    Add("  Ghost: {BoxCollider: {Size: [2, 2]}}\n  Wall: {position: [1, 0], BoxCollider: {Size: [2, 2]}}");
    CollisionState state;
    const auto update = [&] {
        state.Update(Named("Ghost"), The<Engine::BoxCollider>("Ghost"), {});
        return Named("Ghost").Layer();
    };
    state.Init(Named("Ghost"), false, 1, 2);
    state.Enabled = true;
    EXPECT_EQ(update(), 2);
    Named("Wall").SetPosition({5, 0, 0});
    EXPECT_EQ(update(), 1);
}

TEST(FlyingTextData, KeepsTextsWithinTheBoundsLessTheBoardsEdges)
{
    FlyingTextData data;
    data.leftBoardOffset = data.rightBoardOffset = 1;
    data.bottomBoardOffset = 2;
    data.topBoardOffset = 3;
    FlyingTextData::LeftRight = {-5, 5};
    FlyingTextData::BotTop = {-10, 10};
    EXPECT_EQ(data.Clamp({10, 20, 7}), Vector3(4, 7, 7));
    EXPECT_EQ(data.Clamp({-10, -20, 0}), Vector3(-4, -8, 0));
    EXPECT_EQ(data.Clamp({1, 2, 3}), Vector3(1, 2, 3));
}

TEST(Extensions, OnceRunsAnActionOnTheNextRaiseAlone)
{
    Event<int> raised;
    std::vector<int> once, always;
    raised.Subscribe([&](int value) { always.push_back(value); });
    AddSingleExecutionCallback(raised, [&](int value) { once.push_back(value); });
    raised.Invoke(1);
    raised.Invoke(2);
    EXPECT_THAT(once, ElementsAre(1));
    EXPECT_THAT(always, ElementsAre(1, 2));

    EXPECT_EQ(ToHex({255, 128, 0, 255}), "FF8000FF");
    EXPECT_EQ(ToHex({0, 0, 0, 0}), "00000000");
    const Engine::Vector2 turned = Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6f);
    EXPECT_NEAR(turned.y, 1, 1e-6f);
}

TEST(SimpleAnimation, SumsTheChangesOfItsTargetUntilItArrives)
{
    SimpleAnimationLinearFloat counter;
    counter.SetTarget(10, true);
    counter.SetTarget(14);
    counter.Update(3);
    counter.SetTarget(20);
    EXPECT_EQ(counter.CurrentValue(), 13);
    EXPECT_EQ(counter.BeginValue(), 10);

    counter.Update(100);
    EXPECT_TRUE(counter.Completed());
    EXPECT_EQ(counter.CurrentValue(), 20);
    EXPECT_EQ(counter.Diff(), 0);
}

TEST(SimpleAnimation, ALinearOneStepsEvenlyAndTheOtherCoversAShareOfWhatIsLeft)
{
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
    share.InterpolationSpeed = 2;
    share.SetTarget(10);
    share.Update(0.1f);
    EXPECT_FLOAT_EQ(share.CurrentValue(), 2);
    share.Update(0.1f);
    EXPECT_FLOAT_EQ(share.CurrentValue(), 3.6f);

    // Asked for where it already is, it finishes on the next update.
    share.SetTarget(3.6f, true);
    share.SetTarget(3.6f);
    EXPECT_FALSE(share.Completed());
    share.Update(0);
    EXPECT_TRUE(share.Completed());
}

TEST(StoredSettings, AValueStaysAsItIsWhenNothingReadableIsStored)
{
    using namespace StoredSettingsExtensions;
    std::vector<int> value{1}, stored{2, 3};
    StoredSettingObject("Numbers", StoredSettingAction::Get, value);
    EXPECT_THAT(value, ElementsAre(1));

    StoredSettingObject("Numbers", StoredSettingAction::Set, stored);
    StoredSettingObject("Numbers", StoredSettingAction::Get, value);
    EXPECT_EQ(value, stored);

    std::string damaged = "[4,";
    StoredSetting("Numbers", StoredSettingAction::Set, damaged);
    EXPECT_THROW(StoredSettingObject("Numbers", StoredSettingAction::Get, value), std::exception);
    EXPECT_EQ(value, stored);
}

TEST(StoredSettings, AFlagIsStoredAsANumberAndReadAsAnyOtherThanZero)
{
    using namespace StoredSettingsExtensions;
    bool on = false, off = true;
    StoredSetting("Missing", StoredSettingAction::Get, on);
    StoredSetting("Missing", StoredSettingAction::Get, off);
    EXPECT_FALSE(on);
    EXPECT_TRUE(off);

    int two = 2;
    StoredSetting("Flag", StoredSettingAction::Set, two);
    StoredSetting("Flag", StoredSettingAction::Get, on);
    EXPECT_TRUE(on);

    StoredSetting("Flag", StoredSettingAction::Set, off = false);
    StoredSetting("Flag", StoredSettingAction::Get, two);
    EXPECT_EQ(two, 0);
    // Neither a read nor a write.
    StoredSetting("Flag", static_cast<StoredSettingAction>(2), on);
    EXPECT_TRUE(on);
}
}
}
