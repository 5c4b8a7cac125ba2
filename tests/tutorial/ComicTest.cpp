#include "engine/assets/Assets.h"
#include "tests/tutorial/Conversations.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"

namespace Game
{
using namespace Engine;
using namespace testing;
using Drive::FindVisible;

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

    // A page without a time of its own is over as soon as it has faded in.
    const Task<> glanced = Show(Assets::LoadText<ConversationData>("timeless-page", R"(
type: ConversationData
extends: tutorial/styles/comic
speechList: [{sprite: art/story/comic-ambush, timer: 0}]
)"));
    EXPECT_EQ(FindVisible("TapOnce").size(), 1u);
    Tap();
    EXPECT_TRUE(glanced.IsDone());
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

// A tap while a page fades in skips that page's time and no other: the next page still takes two taps, also once the
// first page's time would have been over.
TEST_F(ConversationTest, ATapWhileAPageFadesInSkipsOnlyThatPagesTime)
{
    const Task<> run = Panel->CreateConversation(Assets::LoadText<ConversationData>("hurried-pages", R"(
type: ConversationData
extends: tutorial/styles/comic
speechList: [{sprite: art/story/comic-ambush, timer: 2}, {sprite: art/story/comic-departure, timer: 30}]
)"),
                                                 {});
    Driver.Step();
    Driver.TapAt({30, 30});
    Driver.Sleep(1);
    Tap();
    Driver.Sleep(3);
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
}
