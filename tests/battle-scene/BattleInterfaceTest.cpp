/*
 * Drives a sample battle with simulated input and checks what the interface shows for it: task
 * icons and their counts, the move limit, pausing, the pause button, both cameras and the pointer
 * poll. Tests that need a battle fill in Sample first and then call Start, which builds the battle
 * from it. They then step frames through Driver and read the scene objects. References found this
 * way follow the live objects, so a value needed for a later comparison is copied out first. The
 * time scale and loaded data assets are shared, so a test that changes one sets it back at its
 * end.
 */
#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/cameras/CameraShake.h"
#include "battle-scene/input/InputManager.h"
#include "battle-scene/pause/PauseButton.h"
#include "battle-scene/pause/PauseManager.h"
#include "battle-scene/tasks/TaskData.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/battle/scripting/GameTask.h"
#include "model/battle/scripting/TaskConfig.h"
#include "model/battle/scripting/TaskFilterConfig.h"
#include "model/battle/shapes/ShapeGeneratorRuleConfig.h"
#include "tests/battle-scene/BattleOnScreen.h"
#include "tools/drive/Sight.h"

namespace Game
{
using namespace Engine;
using namespace testing;

namespace
{
using BattleInterfaceTest = BattleOnScreen;

// Two matches are asked for, so the text goes from ×2 to ×1 to nothing, and only then is the Done
// image enabled. The second move is drawn and released by hand, so that the frames right after it
// can be sampled.
TEST_F(BattleInterfaceTest, ATaskCountsDownAndThenShowsItsMark)
{
    const auto task = std::make_shared<GameEngine::MatchingCountTaskConfig>();
    task->Amount = 2;
    task->VisualId = GameEngine::VisualId(33);
    Sample.Level->TaskConfigs = {task};
    Start();

    const SceneObject& tasks = Driver.WaitFor("Tasks");
    const Image& done = *tasks.Find("Done")->Get<Image>();
    EXPECT_EQ(Drive::TextWithin(tasks), "×2");
    Player.PlayMoves(1);
    EXPECT_EQ(Drive::TextWithin(tasks), "×1");
    EXPECT_FALSE(done.IsEnabled());
    Player.DrawGoodPath();
    Driver.Release();
    // The mark bounces in, never below its size.
    float most = 1, least = 1;
    // Both extremes start at 1, the resting size, so a mark that never bounced would leave most at
    // 1 and fail the check against 1.05.
    for (int frame = 0; frame < 120; ++frame, Driver.Step())
    {
        most = std::max(most, done.Owner().LocalScale().x);
        least = std::min(least, done.Owner().LocalScale().x);
    }
    EXPECT_EQ(Drive::TextWithin(tasks), "");
    EXPECT_TRUE(done.IsEnabled());
    EXPECT_GT(most, 1.05f);
    EXPECT_GE(least, 0.999f);
    EXPECT_FLOAT_EQ(done.Owner().LocalScale().x, 1);

    // The Tasks object outlives the battle; only the icons under it go. A frame is run after End
    // before they are counted.
    End();
    Driver.Step();
    EXPECT_EQ(tasks.Find("Icons")->ChildCount(), 0);
}

// An icon follows its own task only, and a destroy task carries its mark where the data asks for one.
TEST_F(BattleInterfaceTest, EachIconFollowsItsOwnTask)
{
    TaskData& data = Assets::Load<TaskData>("battle/tasks/data/icons");
    const auto matches = std::make_shared<GameEngine::MatchingCountTaskConfig>();
    matches->Amount = 3;
    // This filter lets only pieces destroyed by an explosion count, so an ordinary match moves the
    // first task and leaves the second alone.
    const auto blasts = std::make_shared<GameEngine::DestroyTypeFilterConfig>();
    blasts->DestroyTypeMask = GameEngine::DestroyType::Explode;
    blasts->Comprasion = GameEngine::LabelComprasion::Any;
    const auto exploded = std::make_shared<GameEngine::DestoryTaskConfig>();
    exploded->Amount = 4;
    exploded->RequiredFilters = {blasts};
    // Both tasks share one look, so a difference between their icons comes from the kind of task
    // and not from its picture.
    matches->VisualId = exploded->VisualId = GameEngine::VisualId(33);
    Sample.Level->TaskConfigs = {matches, exploded};
    Sample.Lay({"bgbg", "gbgb", "rrrb"});
    for (const bool marked : {true, false})
    {
        SCOPED_TRACE(marked);
        // The flag is set before Start, so the icons of this round are made with it in place.
        data.DestroySpriteEnabled = marked;
        Start();
        const SceneObject& icons = *Driver.WaitFor("Tasks").Find("Icons");
        ASSERT_EQ(icons.ChildCount(), 2);
        const SceneObject& counting = icons.Child(0);
        const SceneObject& waiting = icons.Child(1);
        EXPECT_FALSE(counting.Find("DestroyMark")->Get<Image>()->IsEnabled());
        EXPECT_EQ(waiting.Find("DestroyMark")->Get<Image>()->IsEnabled(), marked);

        // The last row laid is row 0, so this path joins its three r pieces. The match takes the
        // first task from 3 to 2 and explodes nothing, so the second stays at ×4.
        Player.Draw({{0, 0}, {1, 0}, {2, 0}});
        Driver.Release();
        // Starting from 0 makes both values measured ones: stirred can equal 1 only if the waiting
        // count was seen at its full size and never above it.
        float bounced = 0, stirred = 0;
        for (int frame = 0; frame < 30; ++frame, Driver.Step())
        {
            bounced = std::max(bounced, counting.Find("Count")->LocalScale().x);
            stirred = std::max(stirred, waiting.Find("Count")->LocalScale().x);
        }
        EXPECT_GT(bounced, 1.1f);
        EXPECT_EQ(stirred, 1) << "the other task did not move";
        EXPECT_EQ(Drive::TextWithin(waiting), "×4");
        Player.WaitForChain();
        // Start overwrites Core without taking down the battle it held, so each round has to end
        // its own before the next begins.
        End();
    }
    // The loaded data is shared, and the last round left the flag off.
    data.DestroySpriteEnabled = true;
}

// A bounce that the next change cuts short ends first, so the count comes back to its size however close they come.
TEST_F(BattleInterfaceTest, ACountThatChangesMidBounceComesBackToItsSize)
{
    const auto task = std::make_shared<GameEngine::MatchingCountTaskConfig>();
    task->Amount = 5;
    task->VisualId = GameEngine::VisualId(33);
    Sample.Level->TaskConfigs = {task};
    Start();
    const SceneObject& count = *Driver.WaitFor("Tasks").Find("Icons")->Child(0).Find("Count");
    GameEngine::GameTask& counted = *Core->Tasks.at(0);
    // The task's event is published by hand once a frame, so eight bounces begin one frame apart
    // without a single match. If a bounce took the half-swollen size it found as its resting size,
    // the count would end above 1.
    for (int frames = 0; frames < 8; ++frames, Driver.Step())
        Core->EventBus->Publish<GameEngine::GameTask::TaskEvent>(&counted, {});
    // A second is enough for the last bounce to run out.
    Driver.Sleep(1);
    EXPECT_FLOAT_EQ(count.LocalScale().x, 1);
}

// A task whose look is not known is played all the same, without an icon; so is a hidden one, whose look is known.
TEST_F(BattleInterfaceTest, ATaskWithoutALookHasNoIcon)
{
    const auto shown = std::make_shared<GameEngine::MatchingCountTaskConfig>();
    shown->Amount = 2;
    shown->VisualId = GameEngine::VisualId(33);
    const auto unknown = std::make_shared<GameEngine::MatchingCountTaskConfig>();
    unknown->Amount = 3;
    unknown->VisualId = GameEngine::VisualId(987654);
    // The unknown look comes first, so the icon of the shown task also proves that the rest of the
    // list is still handled after it.
    Sample.Level->TaskConfigs = {unknown, shown};
    const auto hidden = std::make_shared<GameEngine::MatchingCountTaskConfig>();
    hidden->Amount = 4;
    hidden->VisualId = GameEngine::VisualId(33);
    // The hidden task reaches the battle through a shape generator rule instead of the level's own
    // list. Its look is the known one, so the look cannot be the reason that it has no icon.
    const auto rule = std::make_shared<GameEngine::ShapeGeneratorRuleConfig>();
    rule->ShapeConfig = Sample.Pieces['y'];
    rule->TaskConfigs = {hidden};
    Sample.Level->ShapeGeneratorRuleConfigs = {rule};
    Start();
    const SceneObject& icons = *Driver.WaitFor("Tasks").Find("Icons");
    EXPECT_EQ(icons.ChildCount(), 1);
    // The amounts 2, 3 and 4 all differ, so the text tells which task the single icon belongs to.
    EXPECT_EQ(Drive::TextWithin(icons), "×2");
}

// With 6 moves and 3 matches to make, the text reads "6 ×3", and one move turns it into "5 ×2".
// The warning is a change of the label's colour, already there with 5 moves left.
TEST_F(BattleInterfaceTest, AMoveLimitCountsDownBeforeTheTasksWarnsNearItsEndAndGoesWithTheBattle)
{
    const auto task = std::make_shared<GameEngine::MatchingCountTaskConfig>();
    task->Amount = 3;
    task->VisualId = GameEngine::VisualId(33);
    Sample.Level->TaskConfigs = {task};
    Sample.Level->MovesLimit = 6;
    Start();

    const SceneObject& tasks = Driver.WaitFor("Tasks");
    Driver.Step();
    EXPECT_EQ(Drive::TextWithin(tasks), "6 ×3");
    // The task root holds the task's icon alone.
    EXPECT_EQ(tasks.Find("Icons")->ChildCount(), 1);
    const Label& count = *tasks.Find("Count")->Get<Label>();
    // This is a copy, while count goes on following the label, so the two can be compared after
    // the move.
    const Color calm = count.Color;
    Player.PlayMoves(1);
    EXPECT_EQ(Drive::TextWithin(tasks), "5 ×2");
    EXPECT_NE(count.Color, calm);

    End();
    Driver.Step();
    // Icons is the one child left: the limit's count went with the battle, so the count reference
    // must not be read from here on.
    EXPECT_EQ(tasks.ChildCount(), 1);
    EXPECT_EQ(tasks.Find("Icons")->ChildCount(), 0);
}

TEST_F(BattleInterfaceTest, TimeStandsStillUntilTheLastPauseRequestIsWithdrawn)
{
    // These two carry no behaviour; their addresses tell the pause manager who is asking.
    struct : IPausable
    {
    } player, tutorial;
    PauseManager& pause = *PauseManager::Instanse;

    pause.PauseOffRequest(&player);
    EXPECT_EQ(Time::Scale(), 1) << "nobody had asked";

    Start();
    Player.DrawGoodPath();
    Driver.Release();
    // Requests add up, also when one caller asks twice: one from tutorial and two from player make
    // three. The two withdrawals below leave one of player's standing, so the game stays paused
    // until the third.
    pause.PauseOnRequest(&tutorial);
    pause.PauseOnRequest(&player);
    pause.PauseOnRequest(&player);
    // The released path's chain is still playing when the pause begins. An unchanged tick and
    // controls that are still locked after three seconds show that the battle itself has stopped.
    const int tick = Core->CurrentTick;
    pause.PauseOffRequest(&player);
    pause.PauseOffRequest(&tutorial);
    Driver.Sleep(3);
    EXPECT_EQ(Core->CurrentTick, tick);
    EXPECT_TRUE(Core->ControlsLocked);

    pause.PauseOffRequest(&player);
    EXPECT_FALSE(pause.Paused());
    Player.WaitForChain();

    // Time comes back at the pace it had when the pause began, also when nothing was left to withdraw.
    Time::SetScale(0.5f);
    // The first request takes note of the pace, 0.5. The 2 set during the pause is not picked up
    // by the second request, and the last withdrawal replaces it with 0.5.
    pause.PauseOnRequest(&player);
    Time::SetScale(2);
    pause.PauseOnRequest(&tutorial);
    pause.PauseOffRequest(&tutorial);
    pause.PauseOffRequest(&player);
    EXPECT_EQ(Time::Scale(), 0.5f);
    // No request stands here, yet the withdrawal still writes the noted 0.5 over this 2.
    Time::SetScale(2);
    pause.PauseOffRequest(&player);
    EXPECT_EQ(Time::Scale(), 0.5f);
    Time::SetScale(1);
}

// The pause button slides over a second of game time, and turns back from wherever it is.
TEST_F(BattleInterfaceTest, ThePauseButtonSlidesInAndOutOverASecond)
{
    PauseButton& button = *Scene::Root().GetInChildren<PauseButton>();
    const SceneObject& object = button.Owner();
    // The hidden place is read from the button as the interface scene loads it. The shown place
    // lies to the left of it, so showing lowers x and hiding raises it.
    const float hidden = object.LocalPosition().x, shown = -52;
    button.Show();
    Driver.Sleep(0.5f);
    const float half = object.LocalPosition().x;
    EXPECT_LT(half, hidden);
    EXPECT_GT(half, shown);
    button.Hide();
    // One frame after turning back the button has moved right, but by less than 10: had it first
    // jumped to its shown place, x would be below half.
    Driver.Step();
    EXPECT_GT(object.LocalPosition().x, half);
    EXPECT_LT(object.LocalPosition().x, half + 10);
    Driver.Sleep(1);
    EXPECT_EQ(object.LocalPosition().x, hidden);
    button.Show();
    // The two sleeps bracket the second: at 0.95 the button is still on its way, and at 1.02 it
    // has arrived.
    Driver.Sleep(0.95f);
    EXPECT_GT(object.LocalPosition().x, shown);
    Driver.Sleep(0.07f);
    EXPECT_EQ(object.LocalPosition().x, shown);
    button.Hide();
    // Driver.Sleep still returns at a scale of 0, but the slide gets no game time, so the button
    // stays put although Hide was called.
    Time::SetScale(0);
    Driver.Sleep(0.5f);
    EXPECT_EQ(object.LocalPosition().x, shown);
    Time::SetScale(1);
}

TEST_F(BattleInterfaceTest, PointsPassBetweenTheCamerasAndAShakeEndsWhereItBegan)
{
    const CameraData& cameras = Assets::Load<CameraData>("battle/cameras/data/both");
    // A point taken from the flat camera's world into space and back must land where it began, to
    // within rounding.
    const Vector3 inSpace = cameras.Transform2DTo3DWorld({2, -1, 0});
    EXPECT_LT(glm::distance(cameras.Transform3DTo2DScreen(inSpace), Vector3(2, -1, 0)), 0.001f);
    const Vector3 deeper = inSpace + Vector3(0, 0, 5);
    EXPECT_EQ(cameras.Transform3DTo2DScreen(deeper).z, 0);
    EXPECT_NE(cameras.Transform3DTo2DScreen(deeper, true).z, 0) << "the depth is dropped unless it is kept";
    // The value 2 names no camera and gives null. Likewise a direction of 2, further down, hands
    // the position back unchanged.
    EXPECT_EQ(cameras.GetCam(static_cast<TransformDimension>(2)), nullptr);
    const Vector3 screen =
        cameras.TransormPosition(deeper, TransformDimension::Cam3D, TransormDirection::WorldToScreen);
    EXPECT_NE(screen, deeper);
    EXPECT_EQ(cameras.TransormPosition(deeper, TransformDimension::Cam3D, static_cast<TransormDirection>(2)), deeper);

    // A shake is as strong as its range says, and the warp's lasts longer than a hit's.
    CameraShake& shake = *cameras.Camera2D->cameraShake();
    const Vector3 rest = shake.Owner().Position();
    shake.ShakePosition(0.25f, EShakeType::Damage);
    Vector3 widest(0);
    // The widest offset is kept for each axis on its own, and the bound is checked the same way: a
    // quarter of that axis's strength, plus a little for rounding. The 30 frames also outlast the
    // shake, so the camera is back at rest afterwards.
    for (int frame = 0; frame < 30; ++frame, Driver.Step())
        widest = glm::max(widest, glm::abs(shake.Owner().Position() - rest));
    EXPECT_GT(widest.x, 0);
    EXPECT_THAT(glm::lessThanEqual(widest, shake.DamageShakeData->Strength * 0.25f + 0.0001f), Eq(glm::bvec3(true)));
    EXPECT_EQ(shake.Owner().Position(), rest);
    shake.ShakePosition(1, EShakeType::Warp);
    // By now a hit's shake would be over, so an offset that remains shows the longer warp shake
    // still running.
    Driver.Sleep(shake.DamageShakeData->Duration + 0.1f);
    EXPECT_NE(shake.Owner().Position(), rest);
    // A new shake first puts the camera back where the old one began. If it started from the
    // shifted place instead, that place would become its rest and the camera would drift with each
    // shake cut short.
    shake.ShakePosition(1, EShakeType::Damage);
    EXPECT_EQ(shake.Owner().Position(), rest);
    Driver.Sleep(0.2f);
    // A shake of strength 0 ends the running one and adds no movement of its own.
    shake.ShakePosition(0, EShakeType::Damage);
    Driver.Step();
    EXPECT_EQ(shake.Owner().Position(), rest);

    // The space camera's shake turns it, and ends on its own turn, whether it runs out or is cut short.
    CameraShake& turn = *cameras.Camera3D->cameraShake();
    const Quaternion level = turn.Owner().Rotation();
    turn.ShakeRotation(1, EShakeType::Damage);
    bool turned = false;
    // One differing frame is enough, since a shake may pass through the level turn on its way.
    for (int frame = 0; frame < 10; ++frame, Driver.Step())
        turned = turned || turn.Owner().Rotation() != level;
    EXPECT_TRUE(turned);
    Driver.Sleep(turn.DamageShakeData->Duration);
    EXPECT_EQ(turn.Owner().Rotation(), level);
    turn.ShakeRotation(1, EShakeType::Warp);
    Driver.Sleep(0.1f);
    turn.ShakeRotation(0, EShakeType::Warp);
    EXPECT_EQ(turn.Owner().Rotation(), level);
}

// Each frame's poll reports the fingers first, then the mouse buttons, a press before a release; a button pressed and
// let go within one frame is reported both ways.
TEST_F(BattleInterfaceTest, ThePointerPollReportsFingersThenButtonsAndKnowsWhatIsHeld)
{
    using Kind = InputEvent::Kind;
    InputManager& input = *InputManager::Instance();
    std::vector<std::string> heard;
    // A press is noted as + and a release as - before the pointer's id. Mouse buttons have
    // negative ids, button 0 being -1 and button 2 being -3, so "--1" is the release of button 0.
    const auto pressed =
        input.PointerPressed.Subscribe([&](int id, Vector2) { heard.push_back(Utility::Format("+{0}", id)); });
    const auto released =
        input.PointerReleased.Subscribe([&](int id, Vector2) { heard.push_back(Utility::Format("-{0}", id)); });

    // The finger is pushed last but expected first, which shows that the poll sets the order and
    // not the queue. Finger 2 and button 2 do not clash, having the ids 2 and -3, and the move is
    // reported as neither press nor release.
    for (const InputEvent& event : std::initializer_list<InputEvent>{{Kind::MouseMove, {100, 100}},
                                                                     {Kind::MouseDown, {100, 100}, 0},
                                                                     {Kind::MouseUp, {100, 100}, 0},
                                                                     {Kind::MouseDown, {100, 100}, 2},
                                                                     {Kind::TouchDown, {100, 100}, 2}})
        Input::Push(event);
    Driver.Step();
    EXPECT_THAT(heard, ElementsAre("+2", "+-1", "--1", "+-3"));
    EXPECT_TRUE(input.IsPointerPressed(-3));
    EXPECT_TRUE(input.IsPointerPressed(2));
    EXPECT_FALSE(input.IsPointerPressed(-1));
    EXPECT_FALSE(input.IsPointerPressed(5));

    heard.clear();
    Input::Push({Kind::MouseUp, {100, 100}, 2});
    Input::Push({Kind::TouchUp, {100, 100}, 2});
    Driver.Step();
    EXPECT_THAT(heard, ElementsAre("-2", "--3"));
    EXPECT_FALSE(input.IsPointerPressed(2));
    EXPECT_FALSE(input.IsPointerPressed(-3));

    // Losing the focus cancels a held finger and lets go of a held button: both are reported as let go.
    Input::Push({Kind::TouchDown, {100, 100}, 3});
    Input::Push({Kind::MouseDown, {100, 100}, 1});
    Driver.Step();
    heard.clear();
    // One event without an id lets go of everything held: finger 3 first, then button 1, whose id
    // is -2.
    Input::Push({Kind::FocusLost});
    Driver.Step();
    EXPECT_THAT(heard, ElementsAre("-3", "--2"));
    EXPECT_FALSE(input.IsPointerPressed(3));
    EXPECT_FALSE(input.IsPointerPressed(-2));
    // Both listeners write to heard, a local of this test, so they must be gone before it is.
    input.PointerPressed.Unsubscribe(pressed);
    input.PointerReleased.Unsubscribe(released);
}

// A key code is 322 minus the pointer's id, so ids -1 to -7 give 323 to 329. The ids 0 and -8 give
// 322 and 330, one step outside at either end, and both throw, as does key code 330 on the way
// back.
TEST(InputManagerTest, OnlySevenMouseButtonsHaveKeyCodes)
{
    EXPECT_EQ(InputManager::ToKeyId(-7), 329);
    EXPECT_EQ(InputManager::ToPointerId(323), -1);
    EXPECT_THAT([] { InputManager::ToKeyId(0); },
                ThrowsMessage<Utility::InvalidOperationException>(
                    "Mouse keyCode 322 (322) out of range from Mouse0 (323) to Mouse6 (329)"));
    EXPECT_THAT([] { InputManager::ToKeyId(-8); },
                ThrowsMessage<Utility::InvalidOperationException>(
                    "Mouse keyCode 330 (330) out of range from Mouse0 (323) to Mouse6 (329)"));
    EXPECT_THROW(InputManager::ToPointerId(330), Utility::InvalidOperationException);

    // A mouse event stands for the pointer that owns the path; a finger speaks for itself.
    EXPECT_EQ(InputManager::ConvertMousePointer(-1, 3), 3);
    EXPECT_EQ(InputManager::ConvertMousePointer(2, 3), 2);
}
}
}
