#include "tutorial/steps/TutorialProgress.h"
#include "app/GameTypes.h"
#include "data-assets/database/DatabaseWrapper.h"
#include "engine/assets/Assets.h"
#include "model/meta/database/SerializationUtils.h"
#include "screens/map/UIMapUtils.h"
#include "tutorial/conversation/ConversationData.h"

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

class TutorialProgressTest : public Test
{
protected:
    TutorialProgressTest()
    {
        RegisterGameTypes();
        Assets::Load<DatabaseWrapper>("database").InitDb();
        Data = &Assets::LoadText<TutorialStepData>("small-tutorial", SmallTutorial);
    }

    ~TutorialProgressTest() override { Assets::Clear(); }

    static SActiveLevel At(const std::string& level, const std::string& episode = "episodes/shattered-lane")
    {
        const auto config = Assets::Load<MapTree::MapTreeGraph>(episode).GetConfig();
        return {{config->Guid, level}, config->TryFind<GameEngine::LevelNodeConfig>(level), config};
    }

    TutorialProgress From(TutorialData stored) const { return {*Data, At("lane-1").nodeGuid, std::move(stored)}; }
    TutorialProgress Fresh() const { return From(TutorialProgress::CreateNewProgress(*Data)); }

    const TutorialStepData* Data;
};

TEST_F(TutorialProgressTest, ANewRecordListsEverythingAsIncomplete)
{
    EXPECT_EQ(GameEngine::SerializationUtils::SerializeObject(Fresh().Progress()),
              R"({"isComplete":false,"isHintComplete":false,"version":"test","hintVersion":"hintTest",)"
              R"("tutorialProgressList":{"a":false,"b":false,"c":false,"d":false,"e":false},)"
              R"("hintProgressList":{"h":false,"i":false}})");
}

TEST_F(TutorialProgressTest, AStepThatTheRecordLacksTakesAfterTheNextStoredOne)
{
    const TutorialProgress progress = From({.tutorialProgressList = {{"gone", true}, {"a", false}, {"d", true}}});
    EXPECT_THAT(progress.Progress().tutorialProgressList,
                ElementsAre(Pair("gone", true), Pair("a", false), Pair("d", true), Pair("b", true), Pair("c", true),
                            Pair("e", false)));
}

TEST_F(TutorialProgressTest, AChainIsCompletedByItsLastEntryAndOtherwiseStartsAgain)
{
    TutorialProgress progress = Fresh();
    progress.RecordFinished(Data->stepList[0]);
    progress.RecordFinished(Data->stepList[1]);
    EXPECT_EQ(progress.GetNextStep(At("lane-1")).name, "c");
    EXPECT_EQ(From(progress.Progress()).GetNextStep(At("lane-1")).name, "a");

    progress.RecordFinished(Data->stepList[2]);
    EXPECT_TRUE(progress.StateOf(Data->stepList[0]).isComplete);

    progress.RecordFinished(Data->hintList[0]);
    EXPECT_FALSE(progress.StateOf(Data->hintList[0]).isComplete);
    progress.RecordFinished(Data->hintList[1]);
    EXPECT_TRUE(progress.IsHintComplete());
    EXPECT_TRUE(progress.StateOf(Data->hintList[0]).isComplete) << "a hint chain is completed along its own list";

    // Level 1 is still to be won, and the next step belongs to a later one.
    EXPECT_EQ(progress.GetNextStep(At("lane-1")).name, "a");
    EXPECT_FALSE(progress.StateOf(Data->hintList[0]).IsPassed());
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
}

// A chain is taken as a whole: the head of one that is behind the player takes its later entries along, and the head
// that comes next clears what its entries had. An inactive entry is never chosen.
TEST_F(TutorialProgressTest, TheSelectionSkipsInactiveEntriesAndTakesAChainAsAWhole)
{
    const auto& data = Assets::LoadText<TutorialStepData>("chained-tutorial", R"(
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
    const auto from = [&](TutorialData stored) { return TutorialProgress(data, At("lane-1").nodeGuid, stored); };

    TutorialProgress passed = from(TutorialProgress::CreateNewProgress(data));
    EXPECT_EQ(passed.CheckActiveStepName(At("lane-2"), data.stepList), "later");
    EXPECT_TRUE(passed.ProgressList().At("tail").isComplete && passed.ProgressList().At("tail").isShown);
    EXPECT_FALSE(passed.ProgressList().At("off").IsPassed());

    TutorialProgress again =
        from({.tutorialProgressList = {{"single", true}, {"orphan", true}, {"head", false}, {"tail", true}}});
    EXPECT_EQ(again.GetNextStep(At("lane-1")).name, "head");
    EXPECT_FALSE(again.ProgressList().At("tail").isComplete);
    EXPECT_FALSE(again.Progress().tutorialProgressList.At("tail"));

    // An entry that follows one which leads nowhere belongs to no chain, so there is nothing to play.
    TutorialProgress broken = from({.tutorialProgressList = {{"single", true}}});
    EXPECT_EQ(broken.CheckActiveStepName(At("lane-1"), data.stepList), "orphan");
    EXPECT_FALSE(broken.GetNextStep(At("lane-1")).isActive);
}

// What the player is past is recorded as done, chains included, so that it is saved as such; and once the whole
// tutorial has been done, nothing takes that back.
TEST_F(TutorialProgressTest, WhatLiesBehindIsRecordedDoneAndCompletionStays)
{
    TutorialProgress progress = Fresh();
    EXPECT_EQ(progress.CheckActiveStepName(At("lane-2"), Data->stepList), "d");
    for (const char* step : {"a", "b", "c"})
    {
        EXPECT_TRUE(progress.ProgressList().At(step).isComplete) << step;
        EXPECT_TRUE(progress.ProgressList().At(step).isShown) << step;
        EXPECT_TRUE(progress.Progress().tutorialProgressList.At(step)) << step;
    }
    EXPECT_EQ(progress.CheckActiveStepName(At("lane-4"), Data->hintList), "");
    EXPECT_TRUE(progress.IsHintComplete());

    TutorialProgress done = From({.isComplete = true, .tutorialProgressList = {{"a", false}}});
    done.ResetAllProgress();
    EXPECT_TRUE(done.IsComplete());
    EXPECT_FALSE(done.IsHintComplete());

    const auto& empty = Assets::LoadText<TutorialStepData>("empty-tutorial", "type: TutorialStepData\n");
    EXPECT_TRUE(TutorialProgress::CreateNewProgress(empty).isComplete);
    EXPECT_TRUE(TutorialProgress::CreateNewProgress(empty).isHintComplete);
    EXPECT_TRUE(TutorialProgress(empty, {}, {}).IsComplete()) << "judged on loading";
    EXPECT_TRUE(TutorialProgress(empty, {}, {}).IsHintComplete());
}

// Progress is kept by name: a name that one list holds twice stops the tutorial, one that both lists hold does not.
TEST_F(TutorialProgressTest, ANameThatOneListRepeatsIsRefused)
{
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
