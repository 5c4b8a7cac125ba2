#include "tutorial/conversation/TutorialPointer.h"
#include "engine/input/Pointers.h"
#include "engine/scene/Time.h"
#include "tests/tutorial/Conversations.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"

namespace Game
{
using namespace Engine;
using namespace testing;

TEST_F(ConversationTest, APointerStepWaitsForOkAndThenOpensOnlyItsFrame)
{
    const Task<> run = Show("first-path");
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(Drive::TextWithin(Driver.WaitFor("Ok")), "1 s");
    Driver.Sleep(1);
    Tap();
    Panel->Continue = true; // too early to count
    Driver.Tap("Ok");
    Driver.Sleep(0.8f);

    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(run.IsDone());
    EXPECT_EQ(Pointers::HitTest({360, 312}), nullptr);
    EXPECT_EQ(Pointers::HitTest({360, 100}), Panel->Owner().Find("Mask"));

    Panel->Continue = true;
    Driver.Sleep(0.1f);
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(Pointers::HitTest({360, 100}), nullptr);
}

// The hand travels unseen, shows itself by pressing where its path asks, and starts again a second after each pass, all
// of it while the game is paused.
TEST_F(ConversationTest, ThePointerPressesWhereItsPathAsksAndStartsAgainASecondLater)
{
    PauseManager::Instanse->PauseOnRequest(Panel.Get());
    PointerData path;
    path.stepMoveDuration = 0.5f;
    path.movePositions = {
        {.position = {-100, 0, 0}}, {.position = {0, 0, 0}}, {.position = {100, 0, 0}, .isNeedClick = true}};
    Pointer().AnimReset();
    Pointer().SwitchActive(false);
    const Task<> cycle = Pointer().PointerActionCycle(path, {});

    // Each step of the path takes half a second, the first one too.
    Hand hand = HandAfter(0.25f);
    EXPECT_EQ(hand.scale, 0);
    EXPECT_EQ(hand.position.x, -100);
    hand = HandAfter(1);
    EXPECT_EQ(hand.scale, 0);
    EXPECT_THAT(hand.position.x, AllOf(Gt(0), Lt(100)));

    // At the last point: down from full size to 0.8, a pulse of the ring, and up again.
    EXPECT_NEAR(HandAfter(0.4f).scale, 0.9f, 0.05f);
    hand = HandAfter(0.3f);
    EXPECT_FLOAT_EQ(hand.scale, 0.8f);
    EXPECT_NEAR(hand.ring, 0.5f, 0.1f);
    EXPECT_EQ(hand.position.x, 100);
    EXPECT_NEAR(HandAfter(0.3f).ring, 0.5f, 0.1f);
    EXPECT_NEAR(HandAfter(0.3f).scale, 0.9f, 0.05f);

    // Then it vanishes, waits a second and walks the path again.
    hand = HandAfter(0.3f);
    EXPECT_EQ(hand.scale, 0);
    EXPECT_EQ(hand.position.x, 100);
    EXPECT_EQ(HandAfter(0.6f).position.x, 100);
    EXPECT_EQ(HandAfter(0.6f).position.x, -100);
    EXPECT_FALSE(cycle.IsDone());

    Pointer().AnimReset();
    EXPECT_TRUE(HandAfter(0.1f).scale == 0 && !cycle.IsDone());
    Driver.Sleep(1);
    EXPECT_TRUE(cycle.IsDone());
}

// Shown something in space, the hand comes at it from a little to the right and below, and taps it: where it is at the
// start of each pass, for as long as it exists.
TEST_F(ConversationTest, AHandThatFollowsAnObjectComesAtItFromTheRightAndBelow)
{
    SceneObject& rock = SceneObject::Create("Rock");
    rock.SetPosition({1, 2, 0});
    PointerData path;
    path.stepMoveDuration = 0.5f;
    const Task<> cycle = Pointer().PointerActionCycle(path, rock);

    const Vector3 approach = HandAfter(0.25f).position;
    const Hand tap = HandAfter(0.85f);
    EXPECT_EQ(approach - tap.position, Vector3(20, -20, 0));
    EXPECT_LT(tap.scale, 1) << "pressing";

    rock.SetPosition({-3, -1, 0});
    EXPECT_NE(HandAfter(2.35f).position, approach) << "the next pass";
    rock.Destroy();
    Driver.Sleep(3.2f);
    ASSERT_TRUE(cycle.IsDone());
    EXPECT_NO_THROW(cycle.Result());

    // With neither a path nor an object there is nothing to show, and no cycle is left running.
    EXPECT_TRUE(Pointer().PointerActionCycle(PointerData{}, {}).IsDone());
}

TEST_F(ConversationTest, APointerStoppedInItsPauseEndsWithoutAnotherPass)
{
    PointerData path;
    path.stepMoveDuration = 0.1f;
    // Clicked and then pressed, the hand stays down on its way to the next point.
    path.movePositions = {{.position = {0, 0, 0}, .isNeedClick = true, .isNeedPressDown = true},
                          {.position = {0, 90, 0}}};
    const Task<> cycle = Pointer().PointerActionCycle(path, {});

    Hand hand = HandAfter(0.1f + 1.2f + 0.9f + 0.05f);
    EXPECT_FLOAT_EQ(hand.scale, 0.8f);
    EXPECT_GT(hand.position.y, 0);

    HandAfter(0.3f);
    Pointer().AnimReset();
    EXPECT_FALSE(HandAfter(0.5f).scale != 0 || cycle.IsDone());
    hand = HandAfter(0.6f);
    EXPECT_TRUE(cycle.IsDone());
    EXPECT_EQ(hand.position.y, 90);
}

// Switched on or off, the hand and its ring both take full size or none.
TEST_F(ConversationTest, ThePointerSwitchesTheHandAndItsRingTogether)
{
    const SceneObject& hand = *Panel->Owner().Find("Pointer/Hand");
    for (const bool isActive : {true, false})
    {
        Pointer().SwitchActive(isActive);
        EXPECT_EQ(hand.LocalScale(), Vector3(isActive ? 1.f : 0.f)) << isActive;
        EXPECT_EQ(hand.Find("Ring")->LocalScale(), Vector3(isActive ? 1.f : 0.f)) << isActive;
    }
}
}
