#include "tutorial/steps/TutorialProgress.h"
#include "app/GameTypes.h"
#include "app/session/Net.h"
#include "backend-client/client/ApiClient.h"
#include "data-assets/database/DatabaseWrapper.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "screens/map/UIMapUtils.h"
#include "tests/app/RunningGame.h"
#include "tests/backend-client/ScriptedServer.h"
#include "tutorial/conversation/ConversationData.h"
#include "tutorial/TutorialManager.h"

#include <gmock/gmock.h>

namespace Game
{
using namespace Engine;
using namespace testing;

namespace
{
constexpr const char* SmallTutorial = R"(
type: TutorialStepData
_previousStepEndAction: &next tutorial/actions/previous-step-over
stepList:
  - {name: a, isActive: true, conversationData: {isHaveDependensStep: true}, requirement: &first {needActiveNodeGuid: [episodes/shattered-lane, lane-1]}}
  - {name: b, isActive: true, conversationData: {isHaveDependensStep: true}, requirement: *first, action: *next}
  - {name: c, isActive: true, conversationData: {}, requirement: *first, action: *next}
  - {name: d, isActive: true, conversationData: {}, requirement: &third {needActiveNodeGuid: [episodes/shattered-lane, lane-3]}}
  - {name: e, isActive: true, conversationData: {}, requirement: {needActiveNodeGuid: [episodes/hive-drift, hive-2]}}
hintList:
  - {name: h, isActive: true, isHint: true, conversationData: {isHaveDependensStep: true}, requirement: *third}
  - {name: i, isActive: true, isHint: true, conversationData: {}, requirement: *third, action: *next}
)";

constexpr const char* FreshSmallRecord =
    R"({"isComplete":false,"isHintComplete":false,"version":"test","hintVersion":"hintTest",)"
    R"("tutorialProgressList":{"a":false,"b":false,"c":false,"d":false,"e":false},)"
    R"("hintProgressList":{"h":false,"i":false}})";

// A signed-in player whom the game's own tutorial leaves alone, so that the server holds no record for them until a
// test puts one there. The keepers belong to managers of the tests' own tutorials.
class TutorialProgressTest : public RunningGame
{
protected:
    void SetUp() override
    {
        SignIn();
        Small = &Manager("small-tutorial", SmallTutorial);
    }

    // A manager that is never woken, for a tutorial of that text.
    static const TutorialManager& Manager(const std::string& path, const std::string& tutorial)
    {
        Assets::LoadText<TutorialStepData>(path, tutorial);
        Assets::SetDocument(path + "-manager", "TutorialManager: {_stepData: " + path +
                                                   ", _firstLevel: [episodes/shattered-lane, lane-1]}\n");
        return *Template<TutorialManager>(path + "-manager");
    }

    static auto& Profiles() { return *Net::Instance().UserProfileApi; }

    std::string Stored()
    {
        const auto answer = Await(Profiles().ApiUserProfileGetTutorialDataGetAsync());
        return answer->Succeeded ? answer->Data.value_or("") : "refused: " + answer->Message.value_or("");
    }

    static SActiveLevel At(const std::string& level, const std::string& episode = "episodes/shattered-lane")
    {
        const auto config = Assets::Load<MapTree::MapTreeGraph>(episode).GetConfig();
        return {{config->Guid, level}, config->TryFind<GameEngine::LevelNodeConfig>(level), config};
    }

    // Loaded from the server, which holds `stored` by then.
    TutorialProgress From(const TutorialData& stored, const TutorialManager* manager = nullptr)
    {
        EXPECT_TRUE(
            Await(Profiles().ApiUserProfileSetTutorialDataPostAsync(TutorialProgress::ConvertDatatoJson(stored)))
                ->Succeeded);
        TutorialProgress progress(manager ? *manager : *Small);
        Await(progress.GetProgress({}));
        return progress;
    }
    // A record without entries takes every one in as not complete.
    TutorialProgress Fresh() { return From({}); }

    const TutorialManager* Small = nullptr;
};
}

// A new player's record is made and stored before the load ends, and the states are built from it.
TEST_F(TutorialProgressTest, ANewPlayersRecordIsStoredAtOnceWithEverythingIncomplete)
{
    ASSERT_EQ(Stored(), "refused: NotFound");
    TutorialProgress progress(*Small);
    EXPECT_EQ(progress.Progress(), nullptr);
    Await(progress.GetProgress({}));

    EXPECT_EQ(Stored(), FreshSmallRecord);
    ASSERT_NE(progress.Progress(), nullptr);
    EXPECT_EQ(TutorialProgress::ConvertDatatoJson(*progress.Progress()), FreshSmallRecord);
    EXPECT_THAT(progress.ProgressList(), ElementsAre(Key("a"), Key("b"), Key("c"), Key("d"), Key("e")));
    EXPECT_THAT(progress.ProgressHintList(), ElementsAre(Key("h"), Key("i")));
    for (const auto* states : {&progress.ProgressList(), &progress.ProgressHintList()})
        for (const auto& [name, state] : *states)
            EXPECT_FALSE(state.IsPassed()) << name;
}

// A new record is made from the dictionaries that it is given, in their order, replacing whatever was loaded; it is on
// the server when the call returns.
TEST_F(TutorialProgressTest, ANewRecordIsMadeFromTheGivenEntriesAndSentAtOnce)
{
    TutorialProgress progress = From({.tutorialProgressList = {{"a", true}}});
    const auto record = Await(progress.CreateNewProgress({{"z", {}}, {"y", {}}}, {{"x", {}}}));

    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record.get(), progress.Progress());
    const std::string made =
        R"({"isComplete":false,"isHintComplete":false,"version":"test","hintVersion":)"
        R"("hintTest","tutorialProgressList":{"z":false,"y":false},"hintProgressList":{"x":false}})";
    EXPECT_EQ(Stored(), made);
    EXPECT_THAT(progress.ProgressList(), ElementsAre(Key("z"), Key("y")));
    EXPECT_THAT(progress.ProgressHintList(), ElementsAre(Key("x")));

    // Without entries there is nothing to do, and the record says so as it is stored.
    Await(progress.CreateNewProgress({}, {}));
    EXPECT_THAT(Stored(), StartsWith(R"({"isComplete":true,"isHintComplete":true,)"));
}

// A save sends the whole state as the record; before anything was loaded there is nothing to send.
TEST_F(TutorialProgressTest, ASaveSendsTheStatesAndWithoutARecordNothing)
{
    TutorialProgress unloaded(*Small);
    Await(unloaded.SaveProgress());
    EXPECT_EQ(Stored(), "refused: NotFound");

    TutorialProgress progress = Fresh();
    for (const char* step : {"a", "b", "c", "d", "e"})
        progress.SetStepProgress(step, true, false);
    progress.SetHintProgress("h", true, true);
    Await(progress.SaveProgress());
    EXPECT_EQ(Stored(), R"({"isComplete":true,"isHintComplete":false,"version":"test","hintVersion":"hintTest",)"
                        R"("tutorialProgressList":{"a":true,"b":true,"c":true,"d":true,"e":true},)"
                        R"("hintProgressList":{"h":true,"i":false}})");
}

TEST_F(TutorialProgressTest, AStepThatTheRecordLacksTakesAfterTheNextStoredOne)
{
    const TutorialProgress progress = From({.tutorialProgressList = {{"gone", true}, {"a", false}, {"d", true}}});
    EXPECT_THAT(progress.Progress()->tutorialProgressList,
                ElementsAre(Pair("gone", true), Pair("a", false), Pair("d", true), Pair("b", true), Pair("c", true),
                            Pair("e", false)));
    EXPECT_TRUE(progress.ProgressList().At("b").isComplete);
    EXPECT_FALSE(progress.ProgressList().At("b").isShown);
    EXPECT_FALSE(progress.ProgressList().At("e").isComplete);
}

TEST_F(TutorialProgressTest, AChainIsCompletedByItsLastEntryAndOtherwiseStartsAgain)
{
    const TutorialStepData& data = Small->StepData();
    TutorialProgress progress = Fresh();
    progress.RecordFinished(data.stepList[0]);
    progress.RecordFinished(data.stepList[1]);
    EXPECT_EQ(progress.GetNextStep(At("lane-1")).name, "c");
    EXPECT_EQ(From(*progress.Progress()).GetNextStep(At("lane-1")).name, "a");
    // So does a record whose chain is done only at its head, such as one kept from before the chain grew.
    EXPECT_EQ(From({.tutorialProgressList = {{"a", true}, {"b", false}, {"c", false}}}).GetNextStep(At("lane-1")).name,
              "a");

    progress.RecordFinished(data.stepList[2]);
    EXPECT_TRUE(progress.StateOf(data.stepList[0]).isComplete);

    progress.RecordFinished(data.hintList[0]);
    EXPECT_FALSE(progress.StateOf(data.hintList[0]).isComplete);
    progress.RecordFinished(data.hintList[1]);
    EXPECT_TRUE(progress.IsHintComplete());
    EXPECT_TRUE(progress.StateOf(data.hintList[0]).isComplete) << "a hint chain is completed along its own list";

    // Level 1 is still to be won, and the next step belongs to a later one.
    EXPECT_EQ(progress.GetNextStep(At("lane-1")).name, "a");
    EXPECT_FALSE(progress.StateOf(data.hintList[0]).IsPassed());
}

TEST_F(TutorialProgressTest, StepsBehindThePlayerAreSkipped)
{
    EXPECT_EQ(Fresh().GetNextStep(At("lane-2")).name, "d");
    EXPECT_EQ(Fresh().GetNextStep(At("lane-3")).name, "d");
    EXPECT_EQ(Fresh().GetNextStep(At("lane-9")).name, "e") << "a later episode is not behind";
    EXPECT_EQ(Fresh().GetNextStep(At("hive-1", "episodes/hive-drift")).name, "e");
    EXPECT_FALSE(Fresh().GetNextStep({}).isActive);

    TutorialProgress progress = Fresh();
    EXPECT_FALSE(progress.GetNextStep(At("hive-3", "episodes/hive-drift")).isActive);
    EXPECT_TRUE(progress.IsComplete());
}

// A chain is taken as a whole: the head of one that is behind the player takes its later entries along, and the head
// that comes next clears what its entries had. An inactive entry is never chosen.
TEST_F(TutorialProgressTest, TheSelectionSkipsInactiveEntriesAndTakesAChainAsAWhole)
{
    const TutorialManager& chained = Manager("chained-tutorial", R"(
type: TutorialStepData
_previousStepEndAction: &next tutorial/actions/previous-step-over
stepList:
  - {name: single, isActive: true, conversationData: {}, requirement: &first {needActiveNodeGuid: [episodes/shattered-lane, lane-1]}}
  - {name: orphan, isActive: true, conversationData: {}, requirement: *first, action: *next}
  - {name: off, conversationData: {}, requirement: &third {needActiveNodeGuid: [episodes/shattered-lane, lane-3]}}
  - {name: head, isActive: true, conversationData: {isHaveDependensStep: true}, requirement: *first}
  - {name: tail, isActive: true, conversationData: {}, requirement: *third, action: *next}
  - {name: later, isActive: true, conversationData: {}, requirement: *third}
)");
    const TutorialStepData& data = chained.StepData();

    TutorialProgress passed = From({}, &chained);
    EXPECT_EQ(passed.CheckActiveStepName(At("lane-2"), data.stepList), "later");
    EXPECT_TRUE(passed.ProgressList().At("tail").isComplete && passed.ProgressList().At("tail").isShown);
    EXPECT_FALSE(passed.ProgressList().At("off").IsPassed());

    TutorialProgress again =
        From({.tutorialProgressList = {{"single", true}, {"orphan", true}, {"head", false}, {"tail", true}}}, &chained);
    EXPECT_EQ(again.GetNextStep(At("lane-1")).name, "head");
    EXPECT_FALSE(again.ProgressList().At("tail").isComplete);
    EXPECT_FALSE(again.Progress()->tutorialProgressList.At("tail"));

    // An entry that follows one which leads nowhere belongs to no chain, so there is nothing to play.
    TutorialProgress broken = From({.tutorialProgressList = {{"single", true}}}, &chained);
    EXPECT_EQ(broken.CheckActiveStepName(At("lane-1"), data.stepList), "orphan");
    EXPECT_FALSE(broken.GetNextStep(At("lane-1")).isActive);
}

// What the player is past is recorded as done, chains included, so that it is saved as such; and once the whole
// tutorial has been done, nothing takes that back.
TEST_F(TutorialProgressTest, WhatLiesBehindIsRecordedDoneAndCompletionStays)
{
    TutorialProgress progress = Fresh();
    EXPECT_EQ(progress.CheckActiveStepName(At("lane-2"), Small->StepData().stepList), "d");
    for (const char* step : {"a", "b", "c"})
    {
        EXPECT_TRUE(progress.ProgressList().At(step).isComplete) << step;
        EXPECT_TRUE(progress.ProgressList().At(step).isShown) << step;
        EXPECT_TRUE(progress.Progress()->tutorialProgressList.At(step)) << step;
    }
    EXPECT_EQ(progress.CheckActiveStepName(At("lane-4"), Small->StepData().hintList), "");
    EXPECT_TRUE(progress.IsHintComplete());

    TutorialProgress done = From({.isComplete = true, .tutorialProgressList = {{"a", false}}});
    done.ResetAllProgress();
    EXPECT_TRUE(done.IsComplete());
    EXPECT_FALSE(done.IsHintComplete());

    const TutorialManager& empty = Manager("empty-tutorial", "type: TutorialStepData\n");
    const TutorialProgress loaded = From({}, &empty);
    EXPECT_TRUE(loaded.IsComplete()) << "judged on loading";
    EXPECT_TRUE(loaded.IsHintComplete());
}

// Only the server's word for a player without a record, as it stands, makes a new one, which is stored at once; any
// other refusal leaves the player without a record and the tutorial without states. A token that is already cancelled
// asks nothing.
TEST_F(TutorialProgressTest, OnlyAPlayerWithoutARecordIsGivenANewOne)
{
    for (const std::string message : {"NotFound", "notfound", "Database down"})
    {
        SCOPED_TRACE(message);
        const std::string refusal =
            ScriptedServer::Answer(200, R"({"data": null, "succeeded": false, "message": ")" + message + R"("})");
        const bool isNew = message == "NotFound";
        const ScriptedServer server(isNew ? std::vector{refusal, ScriptedServer::Answer(200, R"({"succeeded": true})")}
                                          : std::vector{refusal});
        Net::Instance().UserProfileApi->AsynchronousClient = std::make_shared<WebClient::ApiClient>(server.Url());
        driver.AllowError(message);
        TutorialProgress progress(*Small);

        const auto stored = Await(progress.GetTutorialDataAsync({}));
        if (!isNew)
        {
            EXPECT_EQ(stored, nullptr);
            EXPECT_EQ(server.Requests().size(), 1u);
            Await(progress.GetProgress({}));
            EXPECT_EQ(progress.Progress(), nullptr);
            EXPECT_THAT(progress.ProgressList(), IsEmpty());
            EXPECT_EQ(server.Requests().size(), 2u) << "nothing is saved";
            continue;
        }
        ASSERT_NE(stored, nullptr);
        EXPECT_FALSE(stored->tutorialProgressList.At("a"));
        ASSERT_EQ(server.Requests().size(), 2u);
        EXPECT_THAT(server.Requests()[1], StartsWith("POST /api/UserProfile/setTutorialData "));
        EXPECT_THAT(server.Requests()[1], HasSubstr(R"("{\"isComplete\":false,)"));

        CancellationSource cancelled;
        cancelled.Cancel();
        TutorialProgress late(*Small);
        EXPECT_THROW(Await(late.GetProgress(cancelled.Token())), OperationCanceledException);
        EXPECT_EQ(server.Requests().size(), 2u);
    }
}

// A gateway's error page instead of an answer fails the load, as a lost connection does, and a save that gets one
// fails as a refused save does.
TEST_F(TutorialProgressTest, AnAnswerThatIsNoAnswerFailsTheLoadOrTheSave)
{
    TutorialProgress progress = Fresh();
    const ScriptedServer gateway(
        {ScriptedServer::Answer(502, "<html>Bad gateway</html>", "Content-Type: text/html\r\n")});
    Profiles().AsynchronousClient = std::make_shared<WebClient::ApiClient>(gateway.Url());

    TutorialProgress unloaded(*Small);
    EXPECT_THROW(Await(unloaded.GetProgress({})), Utility::Exception);
    EXPECT_EQ(unloaded.Progress(), nullptr);

    driver.AllowError("The server's answer cannot be read");
    EXPECT_FALSE(Await(progress.SetTutorialDataAsync(*progress.Progress())));
    EXPECT_EQ(gateway.Requests().size(), 2u);
}

// Progress is kept by name: a name that one list holds twice stops the tutorial, one that both lists hold does not.
TEST(TutorialStepNames, ANameThatOneListRepeatsIsRefused)
{
    RegisterGameTypes();
    Assets::Load<DatabaseWrapper>("database").InitDb();
    const struct
    {
        const char* lists;
        bool refused;
    } cases[] = {
        {"stepList: [{name: a, conversationData: {}}, {name: b, conversationData: {}}]\n"
         "hintList: [{name: a, isHint: true, conversationData: {}}]",
         false},
        {"stepList: [{name: a, conversationData: {}}, {name: b, conversationData: {}}, {name: a, conversationData: "
         "{}}]",
         true},
        {"hintList: [{name: h, isHint: true, conversationData: {}}, {name: h, isHint: true, conversationData: {}}]",
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lists);
        const auto& data =
            Assets::LoadText<TutorialStepData>("names", std::string("type: TutorialStepData\n") + c.lists);
        if (c.refused)
            EXPECT_THROW(data.CheckNames(), Utility::ArgumentException);
        else
            EXPECT_NO_THROW(data.CheckNames());
        Assets::Clear();
    }
}
}
