#include "tutorial/speakers/Speaker.h"
#include "engine/assets/Assets.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Label.h"
#include "tests/tutorial/Conversations.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"
#include "tutorial/speakers/HintSpeaker.h"

namespace Game
{
using namespace Engine;
using namespace testing;
using Drive::FindVisible;

TEST_F(ConversationTest, ASpeakerKeepsItsLastTwoLinesAndNamesItselfOnTheNewest)
{
    const Task<> run = Show(Assets::LoadText<ConversationData>("three-lines", R"(
type: ConversationData
speechList: [[tutorial/cast/tinker, [StoryCrew1, StoryCrew2, StoryCrew3]]]
)"));
    Tap();
    Tap();
    EXPECT_FALSE(run.IsDone());

    const auto lines = FindVisible("LeftSpeaker/Message");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(Drive::TextWithin(*lines[0]), StartsWith("Lanes don't just fail"));
    EXPECT_THAT(Drive::TextWithin(*lines[1]), StartsWith("Luckily"));
    EXPECT_FLOAT_EQ(lines[0]->Get<Label>()->Color.A, 1) << "the later of the two that were kept";
    EXPECT_EQ(FindVisible("LeftSpeaker/Name").size(), 1u);
    EXPECT_EQ(FindVisible("LeftSpeaker/Split").size(), 1u);
    EXPECT_EQ(FindVisible("LeftSpeaker/Glow").size(), 1u);
    Tap();
    EXPECT_TRUE(run.IsDone());
}

TEST_F(ConversationTest, AChatChangesSidesAndShowsTwoSpeakersAtMostAndOnePrompt)
{
    Show("salvage");
    for (const bool isRight : {true, false, true, false})
    {
        const auto portraits = FindVisible("Chat/Portrait");
        ASSERT_THAT(portraits.size(), AnyOf(1u, 2u));
        EXPECT_EQ(portraits.back()->Position().x > 0, isRight);
        // Only the one who speaks now asks for the tap, under the bubble, which lies across from the portrait.
        const auto prompts = FindVisible("Chat/Prompt");
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0]->Position().x < 0, isRight);
        Tap();
    }
}

// The hint speaker has no opening of its own: asked for one, it waits a moment of game time, which the pause holds.
TEST_F(ConversationTest, ASpeakerThatDoesNotOpenStillTakesAMomentOfGameTime)
{
    HintSpeaker& hint = *Panel->Owner().Find("Hints/HintSpeaker")->Get<HintSpeaker>();
    PauseManager::Instanse->PauseOnRequest(Panel.Get());
    const Task<> opening = hint.ShowSpeakerSmoothly();
    EXPECT_FALSE(opening.IsDone());
    Driver.Sleep(0.5f);
    EXPECT_FALSE(opening.IsDone()) << "held by the pause";
    PauseManager::Instanse->PauseOffRequest(Panel.Get());
    Driver.Sleep(0.1f);
    EXPECT_TRUE(opening.IsDone());
}

// A new speaker of a chat opens from no height, in real time; one that has opened does not open again.
TEST_F(ConversationTest, AChatSpeakerOpensOnce)
{
    PauseManager::Instanse->PauseOnRequest(Panel.Get());
    const Task<> run = Panel->CreateConversation(Assets::Load<ConversationData>("tutorial/conversations/salvage"), {});
    Driver.Step();
    Speaker& speaker = *Panel->Owner().Find("Chat")->GetInChildren<Speaker>();
    const Box& person = *Box::Of(speaker.Owner().Find("Person"));
    EXPECT_LT(person.SizeDelta().y, 100);
    Driver.Sleep(0.3f);
    EXPECT_EQ(person.SizeDelta().y, 186);
    EXPECT_TRUE(speaker.ShowSpeakerSmoothly().IsDone());
    EXPECT_EQ(person.SizeDelta().y, 186);
    PauseManager::Instanse->PauseOffRequest(Panel.Get());
}
}
