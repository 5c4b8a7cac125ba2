#include "engine/assets/Assets.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "tests/tutorial/Conversations.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"
#include "tutorial/conversation/TutorialFrame.h"
#include "tutorial/speakers/HintSpeaker.h"

namespace Game
{
using namespace Engine;
using namespace testing;
using Drive::FindVisible;

// A hint shows the portrait it asks for. The small one has the person's halo, when the person has one; the full-height
// one never does.
TEST_F(ConversationTest, AHintShowsItsPortraitAndAHaloOnlyBesideTheSmallOne)
{
    const struct
    {
        const char* person;
        bool isFullAvatar, halo;
    } cases[] = {{"oriel", false, true}, {"oriel", true, false}, {"vesper", false, false}};
    for (const auto& [person, isFullAvatar, halo] : cases)
    {
        const std::string full = isFullAvatar ? "true" : "false";
        SCOPED_TRACE(person + (" " + full));
        const Task<> run = Show(Assets::LoadText<ConversationData>(std::string("portrait-") + person + full, R"(
type: ConversationData
conversationFormat: Free
isFullAvatar: )" + full + R"(
speechList: [[tutorial/cast/)" + person + R"(, [HintTarget]]]
)"));
        EXPECT_EQ(FindVisible("Person/Halo").size(), halo ? 1u : 0u);
        EXPECT_EQ(FindVisible("Person/Bust").size(), isFullAvatar ? 1u : 0u);
        EXPECT_EQ(FindVisible("Person/Portrait").size(), isFullAvatar ? 0u : 1u);
        Tap();
        EXPECT_TRUE(run.IsDone());
    }
}

// The message panel stands where the speaker asks; beside a small portrait, at the portrait's height. Its plate is as
// high as the newest line and the spacing and padding below it, from where it is anchored. A speaker that is in stays.
TEST_F(ConversationTest, AHintsPanelStandsWhereItsSpeakerSaysAndItsPlateFitsTheLine)
{
    HintSpeaker& hint = *Panel->Owner().Find("Hints/HintSpeaker")->Get<HintSpeaker>();
    const SceneObject& panel = *Panel->Owner().Find("Hints/HintSpeaker/RightOfPerson");
    for (const bool isFullAvatar : {true, false})
    {
        SCOPED_TRACE(isFullAvatar);
        const Task<> run =
            Show(Assets::LoadText<ConversationData>("placed-" + std::to_string(isFullAvatar), std::string(R"(
type: ConversationData
conversationFormat: Free
speechList: [{speaker: {extends: tutorial/cast/oriel, messagePosition: {position: [10, 20]}}, replicList: [HintTarget]}]
isFullAvatar: )") + (isFullAvatar ? "true" : "false")));
        EXPECT_EQ(panel.LocalPosition().x, 10);
        EXPECT_EQ(panel.LocalPosition().z, 0);
        if (isFullAvatar)
            EXPECT_EQ(panel.LocalPosition().y, 20);
        else
            EXPECT_NE(panel.LocalPosition().y, 20);

        const Box& plate = *Box::Of(panel.Find("Body/Plate"));
        const Box& line = *Box::Of(panel.Find("Body/Lines")->Children().back().get());
        EXPECT_FLOAT_EQ(plate.SizeDelta().y, line.Size().y + 24 + 26 + 12);

        const Vector3 person = hint.Owner().Find("Person")->LocalPosition();
        EXPECT_TRUE(hint.ToWorkPosition(false).IsDone());
        EXPECT_EQ(hint.Owner().Find("Person")->LocalPosition(), person);
        Tap();
        EXPECT_TRUE(run.IsDone());
    }
}

// The hand waits under the hint while it speaks, and comes over it for the player's turn.
TEST_F(ConversationTest, TheHandIsUnderTheHintWhileItSpeaksAndOverItAfterwards)
{
    const Task<> run = Show("launch");
    const SceneObject& hand = *Panel->Owner().Find("Guides/Pointer");
    Driver.WaitFor("Ok");
    EXPECT_EQ(hand.SiblingIndex(), 0);
    Driver.Sleep(1);
    Driver.Tap("Ok");
    Driver.Sleep(0.8f);
    EXPECT_FALSE(run.IsDone());
    EXPECT_EQ(hand.SiblingIndex(), 1);
    Panel->Continue = true;
    Driver.Sleep(0.1f);
    EXPECT_TRUE(run.IsDone());
}

// A hint without a pointer puts its frame up as the speaker arrives, at its place and alpha, growing from nothing to
// full size in 0.3 s while the game is paused. Beside its line are its picture and the prompt to tap.
TEST_F(ConversationTest, AHintsFrameWithoutAPointerPopsUpInAThirdOfASecond)
{
    const Task<> run = Panel->CreateConversation(Assets::LoadText<ConversationData>("framed", R"(
type: ConversationData
extends: tutorial/conversations/first-level
speechList: [{speaker: tutorial/cast/oriel, replicList: [HintFirstLevel], sprite: art/story/comic-ambush}]
frameData: {position: [40, -130], size: [220, 250], frameAlpha: 0.5}
)"),
                                                 {});
    SceneObject& frame = *Panel->Owner().Find("Highlight");
    Driver.WaitUntil([&] { return frame.LocalScale().x > 0; }, "the frame");
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(frame.LocalPosition(), Vector3(40, -130, 0));
    EXPECT_EQ(Box::Of(&frame)->SizeDelta(), Vector2(220, 250));
    EXPECT_FLOAT_EQ(frame.Find("Outline")->Get<Image>()->Color.A, 0.5f);
    Driver.Sleep(0.14f);
    EXPECT_NEAR(frame.LocalScale().x, 0.5f, 0.12f);
    Driver.Sleep(0.2f);
    EXPECT_EQ(frame.LocalScale().x, 1);
    EXPECT_EQ(FindVisible("Illustration/Picture").size(), 1u);
    EXPECT_EQ(FindVisible("TapPrompt").size(), 1u);

    for (int taps = 0; taps < 3 && !run.IsDone(); ++taps)
        Tap();
    EXPECT_TRUE(run.IsDone());

    // The next hint, without a picture, shows none.
    const Task<> plain = Show(Assets::LoadText<ConversationData>("plain", R"(
type: ConversationData
conversationFormat: Free
speechList: [[tutorial/cast/oriel, [HintTarget]]]
)"));
    EXPECT_THAT(FindVisible("Illustration/Picture"), IsEmpty());
    Tap();
    EXPECT_TRUE(plain.IsDone());
}

// A frame stopped while it pops up stays hidden, and one switched on is at full size at once.
TEST_F(ConversationTest, AFrameStoppedWhileItPopsUpStaysHidden)
{
    SceneObject& owner = *Panel->Owner().Find("Highlight");
    TutorialFrame& frame = *owner.Get<TutorialFrame>();
    const Task<> pop = frame.FrameScale();
    Driver.Sleep(0.1f);
    ASSERT_GT(owner.LocalScale().x, 0);
    frame.AnimReset();
    Driver.Sleep(0.4f);
    EXPECT_EQ(owner.LocalScale(), Vector3(0));
    frame.SwitchActive(true);
    EXPECT_EQ(owner.LocalScale(), Vector3(1));
}

// Only a hint that closes with its OK button starts the hand; another one with a path still waits for the tutorial.
TEST_F(ConversationTest, AHintWithoutItsOkButtonNeverShowsTheHand)
{
    const Task<> run = Show(Assets::LoadText<ConversationData>("handless", R"(
type: ConversationData
conversationFormat: Free
speechList: [[tutorial/cast/oriel, [HintTarget]]]
pointerData: {stepMoveDuration: 0.1, movePositions: [{position: [0, 0], isNeedClick: true}]}
)"));
    EXPECT_EQ(HandAfter(1).scale, 0);
    Tap();
    EXPECT_EQ(HandAfter(1).scale, 0);
    EXPECT_FALSE(run.IsDone());
    Panel->Continue = true;
    Driver.Step();
    EXPECT_TRUE(run.IsDone());
}

TEST_F(ConversationTest, AHintCountsDownToItsOkButtonWhichAloneThenClosesIt)
{
    // A speaker on the right is mirrored and speaks from the panel on its left, and the other way round.
    for (const auto& [timer, isStartRight] : {std::pair{3, true}, {0, false}})
    {
        SCOPED_TRACE(timer);
        const ConversationData& hint = Assets::LoadText<ConversationData>("hint-" + std::to_string(timer), R"(
type: ConversationData
conversationFormat: Free
isStartRight: )" + std::string(isStartRight ? "true" : "false") + R"(
isWaitButton: true
isNeedPause: true
timer: )" + std::to_string(timer) + R"(
speechList: [[tutorial/cast/oriel, [HintTarget]]]
)");
        const Task<> run = Show(hint);
        EXPECT_EQ(Panel->Owner().Find("Hints/HintSpeaker/Person")->LocalScale().x, isStartRight ? -1 : 1);
        EXPECT_EQ(FindVisible(isStartRight ? "LeftOfPerson" : "RightOfPerson").size(), 1u);
        EXPECT_THAT(FindVisible(isStartRight ? "RightOfPerson" : "LeftOfPerson"), IsEmpty());

        for (int left = timer; left > 0; --left)
        {
            EXPECT_EQ(Drive::TextWithin(Driver.WaitFor("Ok")), std::to_string(left) + " s");
            EXPECT_FALSE(Driver.WaitFor("Ok").Get<Button>()->Interactable());
            EXPECT_EQ(Time::Scale(), 0) << "it counts on the real clock";
            Tap();
            Driver.Sleep(0.6f);
        }
        EXPECT_EQ(Drive::TextWithin(Driver.WaitFor("Ok")), "OK");
        EXPECT_THAT(FindVisible("TapPrompt"), IsEmpty()) << "the button says what to do";
        if (timer > 0)
        {
            Tap();
            EXPECT_FALSE(run.IsDone()) << "after a countdown only OK closes the hint";
            Driver.Tap("Ok");
            Driver.Sleep(0.4f);
        }
        else
            Tap();
        EXPECT_TRUE(run.IsDone());
        EXPECT_EQ(Panel->Owner().Find("Hints/HintSpeaker/Person")->LocalPosition(),
                  isStartRight ? Vector3(480, -340, 0) : Vector3(-480, 260, 0))
            << "slid out again";
    }
}
}
