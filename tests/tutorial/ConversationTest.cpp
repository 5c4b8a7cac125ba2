#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/input/Pointers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"
#include "tutorial/conversation/InteractionPanel.h"
#include "tutorial/conversation/TutorialPointer.h"
#include "tutorial/speakers/Comics.h"
#include "tutorial/speakers/HintSpeaker.h"
#include "tutorial/speakers/Speaker.h"
#include "tutorial/steps/TutorialStepData.h"
#include "utility/Log.h"

#include <gmock/gmock.h>

namespace Game
{
using namespace Engine;
using namespace testing;
using Drive::FindVisible;

namespace
{
// Keeps the error lines written while it lives.
class ErrorLines final : public Utility::ILogger
{
public:
    ErrorLines()
    {
        Utility::Log::LOGGERS.push_back(std::shared_ptr<ILogger>(this, [](ILogger*) {}));
    }
    ~ErrorLines() override { Utility::Log::LOGGERS.pop_back(); }

    void T(std::string_view, const void*) override {}
    void W(std::string_view, const void*) override {}
    void E(std::string_view message, const void*) override { Lines.emplace_back(message); }

    std::vector<std::string> Lines;
};

class ConversationTest : public Test
{
protected:
    ConversationTest()
    {
        RegisterGameTypes();
        Assets::SetDocument("stage", R"(
PauseManager: {}
children:
  Cameras: {from: battle/cameras/cameras}
  Conversation: {from: tutorial/panel/conversation}
)");
        Panel = Scene::Load("stage").GetInChildren<InteractionPanel>();
        Speak("en");
    }

    static void Speak(const std::string& code)
    {
        const Language& language = Assets::Load<Language>("texts/" + code);
        Localization::SetAvailableLanguages({&language});
        Localization::SetCurrentLanguage(&language);
    }

    Task<> Show(const std::string& name)
    {
        return Show(Assets::Load<ConversationData>("tutorial/conversations/" + name));
    }

    Task<> Show(const ConversationData& conversation)
    {
        const Task<> run = Panel->CreateConversation(conversation, {});
        Driver.Sleep(0.6f);
        return run;
    }

    // The scale and place of the hand, and the scale of its ring.
    struct Hand
    {
        float scale;
        Vector3 position;
        float ring;
    };

    Hand HandAfter(float seconds)
    {
        Driver.Sleep(seconds);
        const SceneObject& hand = *Panel->Owner().Find("Pointer/Hand");
        return {hand.LocalScale().x, hand.LocalPosition(), hand.Find("Ring")->LocalScale().x};
    }

    TutorialPointer& Pointer() const { return *Panel->Owner().Find("Pointer")->Get<TutorialPointer>(); }

    void Tap()
    {
        Driver.TapAt({30, 30});
        Driver.Sleep(0.4f);
    }

    Drive::Driver Driver;
    Engine::Ref<InteractionPanel> Panel;
};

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

TEST_F(ConversationTest, AChatChangesSidesAndShowsTwoSpeakersAtMost)
{
    Show("salvage");
    for (const bool isRight : {true, false, true, false})
    {
        const auto portraits = FindVisible("Chat/Portrait");
        ASSERT_THAT(portraits.size(), AnyOf(1u, 2u));
        EXPECT_EQ(portraits.back()->Position().x > 0, isRight);
        Tap();
    }
}

TEST_F(ConversationTest, AComicTakesTwoTapsUntilItsTimeIsOver)
{
    const Task<> hurried = Show("ambush");
    EXPECT_EQ(FindVisible("TapTwice").size(), 1u);
    EXPECT_THAT(FindVisible("TapOnce"), IsEmpty());
    Tap();
    EXPECT_THAT(FindVisible("TapTwice"), IsEmpty());
    EXPECT_EQ(FindVisible("TapOnce").size(), 1u);
    EXPECT_FALSE(hurried.IsDone());
    Tap();
    EXPECT_TRUE(hurried.IsDone());

    const Task<> read = Show("ambush");
    Driver.Sleep(3);
    Tap();
    EXPECT_TRUE(read.IsDone());
}

// Every page of a comic is played on the same one, which hears each tap once: the second page too takes two taps
// before its time is over.
TEST_F(ConversationTest, EveryPageOfAComicTakesTwoTapsBeforeItsTime)
{
    const Task<> run = Show(Assets::LoadText<ConversationData>("two-pages", R"(
type: ConversationData
extends: tutorial/styles/comic
speechList: [{sprite: art/story/comic-ambush, timer: 30}, {sprite: art/story/comic-departure, timer: 30}]
)"));
    Tap();
    Tap();
    Driver.Sleep(0.6f);
    Tap();
    EXPECT_FALSE(run.IsDone());
    EXPECT_EQ(FindVisible("TapOnce").size(), 1u);
    Tap();
    EXPECT_TRUE(run.IsDone());
}

// A page keeps its time, and fades out after its last tap, while the game is paused.
TEST_F(ConversationTest, AComicPageKeepsTimeAndFadesOutWhileTheGameIsPaused)
{
    PauseManager::Instanse->PauseOnRequest(Panel.Get());
    const Task<> read = Show("ambush");
    Driver.Sleep(3);
    Driver.TapAt({30, 30});
    Driver.Step();
    EXPECT_FALSE(read.IsDone()) << "fading out";
    Driver.Sleep(0.3f);
    EXPECT_TRUE(read.IsDone());
    PauseManager::Instanse->PauseOffRequest(Panel.Get());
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

// A tap that comes while the page is still fading in already skips its time, and a page never waits for the tutorial,
// even when its data names a pointer path.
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

TEST_F(ConversationTest, AComicCountsATapWhileItFadesInAndNeverWaitsForTheTutorial)
{
    const Task<> hurried = Panel->CreateConversation(Assets::LoadText<ConversationData>("slow-comic", R"(
type: ConversationData
extends: tutorial/styles/comic
speechList: [{sprite: art/story/comic-ambush, timer: 30}]
pointerData: {stepMoveDuration: 0.1, movePositions: [{position: [0, 0]}]}
)"),
                                                     {});
    Driver.Step();
    Driver.TapAt({30, 30});
    Driver.Sleep(1);
    EXPECT_EQ(FindVisible("TapOnce").size(), 1u) << "the page is ready for its last tap";
    Tap();
    Driver.Sleep(0.5f);
    EXPECT_TRUE(hurried.IsDone());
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

TEST_F(ConversationTest, AHintCountsDownToItsOkButtonWhichAloneThenClosesIt)
{
    for (const int timer : {3, 0})
    {
        SCOPED_TRACE(timer);
        const ConversationData& hint = Assets::LoadText<ConversationData>("hint-" + std::to_string(timer), R"(
type: ConversationData
conversationFormat: Free
isStartRight: true
isWaitButton: true
timer: )" + std::to_string(timer) + R"(
speechList: [[tutorial/cast/oriel, [HintTarget]]]
)");
        const Task<> run = Show(hint);
        EXPECT_EQ(Panel->Owner().Find("Hints/HintSpeaker/Person")->LocalScale().x, -1) << "mirrored on the right";
        EXPECT_EQ(FindVisible("LeftOfPerson").size(), 1u);
        EXPECT_THAT(FindVisible("RightOfPerson"), IsEmpty());

        for (int left = timer; left > 0; --left)
        {
            EXPECT_EQ(Drive::TextWithin(Driver.WaitFor("Ok")), std::to_string(left) + " s");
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
        EXPECT_EQ(Panel->Owner().Find("Hints/HintSpeaker/Person")->LocalPosition(), Vector3(480, -340, 0))
            << "slid out again";
    }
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
}
