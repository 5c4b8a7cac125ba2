#include "engine/assets/Assets.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "tests/tutorial/Conversations.h"
#include "tests/utility/ErrorLines.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"
#include "tools/drive/TextFaults.h"
#include "tutorial/speakers/Comics.h"
#include "tutorial/speakers/Speaker.h"
#include "tutorial/steps/TutorialStepData.h"

namespace Game
{
using namespace Engine;
using namespace testing;
using Drive::FindVisible;
using Utility::ErrorLines;

TEST_F(ConversationTest, ADialogueTakesATapForEachLineAndLeavesNoBubblesForTheNext)
{
    const Task<> run = Show("crew");
    EXPECT_FALSE(Panel->Owner().Find("Mask")->IsActiveSelf()) << "the whole screen takes the taps";
    EXPECT_THAT(FindVisible("RightSpeaker"), IsEmpty());
    Tap();
    Tap();
    EXPECT_EQ(FindVisible("RightSpeaker/Message").size(), 2u);
    EXPECT_EQ(FindVisible("RightSpeaker/Name").size(), 1u);
    Tap();
    EXPECT_FALSE(run.IsDone());
    Tap();
    EXPECT_TRUE(run.IsDone());
    EXPECT_TRUE(Panel->Owner().Find("Mask")->IsActiveSelf());

    Show("threat");
    EXPECT_EQ(FindVisible("Message").size(), 1u);
}

// The side named first has the first speech, and the other portrait the second.
TEST_F(ConversationTest, ADialogueGivesItsFirstSpeechToTheSideItStartsOn)
{
    for (const bool isStartRight : {false, true})
    {
        SCOPED_TRACE(isStartRight);
        const Task<> run =
            Show(Assets::LoadText<ConversationData>("start-right-" + std::to_string(isStartRight), std::string(R"(
type: ConversationData
extends: tutorial/styles/dialogue
speechList: [[tutorial/cast/oriel, [StoryCrew1]], [tutorial/cast/tinker, [StoryCrew2]]]
isStartRight: )") + (isStartRight ? "true" : "false")));
        const char* first = isStartRight ? "RightSpeaker/Message" : "LeftSpeaker/Message";
        const char* second = isStartRight ? "LeftSpeaker/Message" : "RightSpeaker/Message";
        EXPECT_EQ(FindVisible(first).size(), 1u);
        EXPECT_THAT(FindVisible(second), IsEmpty());
        Tap();
        EXPECT_EQ(FindVisible(second).size(), 1u);
        Tap();
        EXPECT_TRUE(run.IsDone());
    }
}

// The three dimming layers take the conversation's alphas, and its black screen stays up just as long as it shows.
// A writer may note where a person stands, how a speech fades, what comes next and a line's comic picture; the
// playback goes by its own.
TEST_F(ConversationTest, AConversationKeepsTheWritersNotesAndPlaysAsWithout)
{
    const ConversationData& noted = Assets::LoadText<ConversationData>("noted", R"(
type: ConversationData
extends: tutorial/styles/dialogue
nextConversation: noted
speechList:
  - speaker: {person: {nameKey: oriel, nameLocal: PersonOriel}, personPosition: {position: [0, 100, 0]}}
    replicList:
      - StoryCrew1
      - replicaLocal: StoryCrew2
        isComicsReplic: true
        sprite: art/story/comic-ambush
        spriteLocal: {Sprites: {en: art/story/comic-ambush}}
    fadeData: {startAlpha: 0, finAlpha: 1, alphaUpDuration: 0.2}
)");
    EXPECT_EQ(noted.nextConversation.Get(), &noted);
    EXPECT_TRUE(noted.speechList[0].replicList[1].isComicsReplic);
    const Task<> run = Show(noted);
    EXPECT_EQ(FindVisible("Message").size(), 1u);
    Tap();
    EXPECT_EQ(FindVisible("Message").size(), 2u);
    Tap();
    EXPECT_TRUE(run.IsDone());
}

TEST_F(ConversationTest, TheBackdropTakesTheConversationsAlphasAndItsBlackScreen)
{
    const auto alpha = [this](const char* layer) {
        return Panel->Owner().Find(std::string("Dimming/") + layer)->Get<Image>()->Color.A;
    };
    const SceneObject& black = *Panel->Owner().Find("Black");
    for (const char* style : {"comic", "dialogue"})
    {
        SCOPED_TRACE(style);
        const Task<> run = Show(Assets::LoadText<ConversationData>(std::string("backdrop-") + style, std::string(R"(
type: ConversationData
mainBackAlpha: 0.2
topBackAlpha: 0.4
bottomBackAlpha: 0.6
speechList: [{speaker: tutorial/cast/oriel, replicList: [StoryCrew1], sprite: art/story/comic-ambush}]
extends: tutorial/styles/)") + style));
        EXPECT_FLOAT_EQ(alpha("DimAll"), 0.2f);
        EXPECT_FLOAT_EQ(alpha("DimTop"), 0.4f);
        EXPECT_FLOAT_EQ(alpha("DimBottom"), 0.6f);
        EXPECT_EQ(black.IsActiveSelf(), style == std::string("comic"));
        for (int taps = 0; taps < 3 && !run.IsDone(); ++taps)
            Tap();
        EXPECT_TRUE(run.IsDone());
        EXPECT_FALSE(black.IsActiveSelf());
    }
}

// What is already showing is neither restarted nor disturbed by a second show: the second one ends at once with an
// error, whether it is a whole conversation, a speech of its speaker or a comic's page.
TEST_F(ConversationTest, ASecondShowWhileOneRunsEndsAtOnceAndTheFirstGoesOn)
{
    const ErrorLines errors;
    Driver.AllowError("already running");
    const ConversationData& crew = Assets::Load<ConversationData>("tutorial/conversations/crew");
    const Task<> run = Show(crew);
    EXPECT_TRUE(Show("threat").IsDone());
    EXPECT_TRUE(Panel->Owner().Find("LeftSpeaker")->Get<Speaker>()->ShowSpeech(crew.speechList[0]).IsDone());
    for (int line = 0; line < 4; ++line)
    {
        EXPECT_FALSE(run.IsDone()) << line;
        Tap();
    }
    EXPECT_TRUE(run.IsDone());

    const ConversationData& ambush = Assets::Load<ConversationData>("tutorial/conversations/ambush");
    const Task<> comic = Show(ambush);
    EXPECT_TRUE(Panel->Owner().GetInChildren<Comics>()->ShowSpeech(ambush.speechList[0]).IsDone());
    EXPECT_THAT(errors.Lines, ElementsAre("Show conversation already running", "Show speech already running",
                                          "Show comics already running"));
    Tap();
    Tap();
    EXPECT_TRUE(comic.IsDone());
}

// A line of someone who is neither of the dialogue's two is left out, and a pointer step whose action came while the
// lines were read ends with the last of them.
TEST_F(ConversationTest, ADialogueLeavesOutAStrangerAndAnEarlyContinueEndsItsWait)
{
    const Task<> run = Show(Assets::LoadText<ConversationData>("stranger", R"(
type: ConversationData
extends: tutorial/styles/dialogue
isNeedPause: true
speechList:
  - [tutorial/cast/oriel, [StoryCrew1]]
  - [tutorial/cast/tinker, [StoryCrew2]]
  - [tutorial/cast/vesper, [StoryCrew3]]
  - [tutorial/cast/oriel, [StoryCrew4]]
pointerData: {stepMoveDuration: 0.1, movePositions: [{position: [0, 0]}]}
)"));
    EXPECT_EQ(Time::Scale(), 0);
    Panel->Continue = true;
    Tap();
    Tap();
    EXPECT_FALSE(run.IsDone());
    Tap();
    Driver.Step();
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(Time::Scale(), 1);
}

// What the player did before a conversation began is not their turn in it.
TEST_F(ConversationTest, AContinueFromBeforeTheConversationDoesNotEndItsWait)
{
    Panel->Continue = true;
    const Task<> run = Show(Assets::LoadText<ConversationData>("stale-continue", R"(
type: ConversationData
extends: tutorial/styles/dialogue
speechList: [[tutorial/cast/oriel, [StoryCrew1]]]
pointerData: {stepMoveDuration: 0.1, movePositions: [{position: [0, 0]}]}
)"));
    Tap();
    EXPECT_FALSE(run.IsDone());
    Panel->Continue = true;
    Driver.Step();
    EXPECT_TRUE(run.IsDone());
}

// A chat speaker hears nothing until it has opened, so a quick second tap cannot pass over its line unread.
TEST_F(ConversationTest, ATapWhileAChatSpeakerOpensConfirmsNothing)
{
    const Task<> run = Show(Assets::LoadText<ConversationData>("quick-taps", R"(
type: ConversationData
extends: tutorial/styles/chat
speechList: [[tutorial/cast/oriel, [StoryCrew1]], [tutorial/cast/tinker, [StoryCrew2]]]
)"));
    Driver.TapAt({30, 30});
    Driver.TapAt({30, 30});
    Driver.Sleep(0.6f);
    EXPECT_FALSE(run.IsDone());
    EXPECT_THAT(Drive::TextWithin(*FindVisible("Chat/Message").back()), StartsWith("Lanes don't just fail"));
    Tap();
    EXPECT_TRUE(run.IsDone());
}

TEST_F(ConversationTest, AnAbandonedConversationReleasesItsPauseAndDoesNotDisturbTheNext)
{
    const Task<> abandoned = Show("first-path");
    Panel->ResetPanel();
    Panel->ConversationReset();
    EXPECT_EQ(Time::Scale(), 1);

    const Task<> next = Show("tasks");
    EXPECT_THROW(abandoned.Result(), OperationCanceledException);
    Tap();
    EXPECT_TRUE(next.IsDone());
    EXPECT_EQ(Time::Scale(), 1);
}

// A conversation without lines has nothing to wait for: whatever its form, it ends at once, gives the pause back
// and leaves the panel free for the next one.
TEST_F(ConversationTest, AConversationWithoutLinesEndsAtOnce)
{
    for (const char* style : {"dialogue", "hint", "show", "chat", "comic"})
    {
        const Task<> empty = Show(Assets::LoadText<ConversationData>(
            std::string("silent-") + style,
            "type: ConversationData\nextends: tutorial/styles/" + std::string(style) + "\nisNeedPause: true\n"));
        EXPECT_TRUE(empty.IsDone()) << style;
        EXPECT_NO_THROW(empty.Result()) << style;
        EXPECT_EQ(Time::Scale(), 1) << style;
    }
    const Task<> next = Show("tasks");
    EXPECT_FALSE(next.IsDone());
    Tap();
    EXPECT_TRUE(next.IsDone());
}

TEST_F(ConversationTest, EveryLineFitsOnTheScreenInBothLanguages)
{
    const TutorialStepData& tutorial = Assets::Load<TutorialStepData>("tutorial/steps");
    for (const char* language : {"en", "de"})
        for (const auto* list : {&tutorial.stepList, &tutorial.hintList})
            for (const SStepData& entry : *list)
            {
                SCOPED_TRACE(entry.name + " in " + language);
                Speak(language);
                const Task<> run = Show(entry.name);
                for (int taps = 0; !run.IsDone(); ++taps)
                {
                    ASSERT_LT(taps, 10);
                    EXPECT_THAT(Drive::FindOverflowingTexts(), IsEmpty());
                    for (const SceneObject* message : FindVisible("Message"))
                        EXPECT_LT(std::abs(message->Position().y), 6);
                    if (!FindVisible("Ok").empty())
                        Driver.Tap("Ok");
                    Tap();
                    Panel->Continue = true;
                    Driver.Step();
                }
            }
}
}
