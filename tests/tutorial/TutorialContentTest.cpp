// The rules of docs/TUTORIAL.md, applied to the tutorial that is shipped.

#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/math/Rect.h"
#include "tutorial/conversation/ConversationData.h"
#include "tutorial/conversation/TutorialFrame.h"
#include "tutorial/conversation/TutorialPointer.h"
#include "tutorial/steps/TutorialStepData.h"
#include "ui/navigation/HudController.h"

#include <gmock/gmock.h>

namespace Game
{
using namespace Engine;
using namespace testing;

namespace
{
// Checks tutorial data without starting a game. The type registration has to come first, since the
// fixture's members load the step lists and the table of actions for each test. Some tests walk
// steps and hints together and hold each entry against the rules for its trigger, its place in the
// campaign and its pointer. Others run the validation, which writes into the loaded conversations
// themselves: on the shipped ones it must change nothing, and on small documents written in the
// test its effect is spelled out.
class TutorialContentTest : public Test
{
protected:
    static void SetUpTestSuite() { RegisterGameTypes(); }
    // A game started later in the same process must read the tutorial afresh, as a new process would.
    static void TearDownTestSuite() { Assets::Clear(); }

    // Pairs compare by episode first and by level second, so {0, 5} comes before {1, 0}. The entry
    // must have a requirement that names an episode. A level that its episode does not hold ends
    // in Require, whose message carries the entry's name.
    static std::pair<int, int> PlaceInCampaign(const SStepData& entry)
    {
        const MapTree::NodeGuidWrapper& level = entry.requirement->needActiveNodeGuid;
        const auto* node = level.Episode->FindNode<MapTree::LevelNode>(level.Node);
        return {level.Episode->Order, Utility::Require(node, "The level of " + entry.name).Order};
    }

    // Steps come first and hints after them, each in list order, so an index means the same entry
    // on every call. The entries are copies, but their conversationData still leads to the loaded
    // conversation, which is why validating through a copy reaches the original.
    std::vector<SStepData> Entries() const
    {
        std::vector<SStepData> entries = Tutorial.stepList;
        entries.insert(entries.end(), Tutorial.hintList.begin(), Tutorial.hintList.end());
        return entries;
    }

    const TutorialStepData& Tutorial = Assets::Load<TutorialStepData>("tutorial/steps");
    const AllStepActionsData& Actions = Assets::Load<AllStepActionsData>("tutorial/actions/all");
};

TEST_F(TutorialContentTest, StepsFollowTheLevelsAndEndWithNothingBlocked)
{
    const std::vector<SStepData>& steps = Tutorial.stepList;
    // Several steps may share a level, as equal places count as sorted. The search below relies on
    // this order.
    EXPECT_TRUE(std::ranges::is_sorted(steps, {}, PlaceInCampaign));

    // The upper bound is the first step placed after the level of steps[0], and the one before it
    // is that level's last. With places {0,0}, {0,0}, {0,1} it finds index 2 and steps back to
    // index 1. It cannot step back past the start, because steps[0] is never greater than itself.
    const SStepData& lastOfLevel1 =
        *std::prev(std::ranges::upper_bound(steps, PlaceInCampaign(steps[0]), {}, PlaceInCampaign));
    EXPECT_TRUE(lastOfLevel1.action == Actions.openPanelAction && !lastOfLevel1.HasDependent());
    EXPECT_EQ(lastOfLevel1.requirement->needPanelRef->Path(), "refs/result");

    const StepRequirementData& last = *steps.back().requirement;
    EXPECT_FALSE(last.isBlockedAbilityUI || last.isBlockedAuxAbilityUI);
    for (const std::string tab : {"shop", "boxes", "map", "arsenal", "settings"})
        EXPECT_TRUE(last.naviBardata->GetStatus(&Assets::Load<GenericPanelRef>("refs/" + tab))) << tab;
}

TEST_F(TutorialContentTest, EveryEntryHasATriggerThatCanCome)
{
    for (const SStepData& entry : Entries())
    {
        SCOPED_TRACE(entry.name);
        const StepRequirementData& requirement = *entry.requirement;
        // Names have to be unique only within an entry's own list, because steps and hints are
        // looked up, and their progress is kept, by name in separate lists.
        EXPECT_THAT(Tutorial.ListOf(entry), Contains(Field(&SStepData::name, entry.name)).Times(1));
        // Called only to see whether the level can be found; the place itself is not used.
        EXPECT_NO_THROW(PlaceInCampaign(entry));
        EXPECT_TRUE(entry.action && entry.action != Actions.commonAnyAction && requirement.naviBardata);
        EXPECT_THAT(entry.action, Not(AnyOf(Actions.openLootBoxAction, Actions.closeLevelAction,
                                            Actions.getLootBoxAction, Actions.getRewardAction)))
            << "nothing raises it";
        // Reads as "if a panel's opening starts it, it must say which panel"; entries with other
        // triggers pass without one.
        EXPECT_TRUE(entry.action != Actions.openPanelAction || requirement.needPanelRef);
        if (requirement.isCheckActiveLevel)
            EXPECT_THAT(entry.action,
                        AnyOf(Actions.openLevelAction, Actions.createAsteroidAction, Actions.matchCompleteAction));
        // A hint is excused from the two triggers only if it both follows on from another entry
        // and asks for a completed hint. One of the two alone is not enough.
        if (entry.isHint && !(Tutorial.IsDependent(entry) && requirement.needCompletedHint))
            EXPECT_THAT(entry.action, AnyOf(Actions.openPanelAction, Actions.spRewardReadyAction));
    }
}

TEST_F(TutorialContentTest, EveryPointerShowsSomethingThatEndsItsStep)
{
    for (const SStepData& entry : Entries())
    {
        const ConversationData& conversation = *entry.conversationData;
        if (!conversation.pointerData)
            continue;
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(entry.endAction == Actions.commonAnyAction ||
                    (entry.endAction == Actions.matchCountAction && !entry.isHint));
        EXPECT_TRUE(conversation.conversationFormat == EConversationFormat::Free && conversation.isWaitButton);
        // One that follows on from a control may begin while the screen that the control opens is still coming in,
        // and a pause would hold that screen back.
        EXPECT_TRUE(conversation.isNeedPause || Tutorial.IsDependent(entry));

        const FrameData& frame = *conversation.frameData;
        // The frame's position is its centre, so half the size goes to each side: position (100,
        // 50) with size (40, 20) gives a hole from (80, 40) to (120, 60).
        const Rect hole =
            Rect::Between(Vector2(frame.position) - frame.size / 2.f, Vector2(frame.position) + frame.size / 2.f);
        const std::vector<PointerPositionData>& path = conversation.pointerData->movePositions;
        for (const PointerPositionData& point : path)
            EXPECT_TRUE(hole.Contains(point.position));
        // An empty path passes the loop above unchecked, so it is allowed here only for the
        // asteroid trigger. Testing for empty first also keeps front() from being called on an
        // empty vector.
        EXPECT_TRUE(path.empty() ? entry.action == Actions.createAsteroidAction
                                 : path.front().isNeedClick || path.front().isNeedPressDown);
    }
}
}

// The game reads the conversations as they are written, so they must be as the content tools' validation leaves them.
TEST_F(TutorialContentTest, TheConversationsAreAsTheValidationLeavesThem)
{
    // Holds the values that the validation can rewrite. The number of speeches is enough to show a
    // cut, as when a monologue goes from three to one.
    struct Written
    {
        std::string name;
        bool dependent;
        ETutorialType type;
        std::size_t speeches;
        bool operator==(const Written&) const = default;
    };
    // Each call reads the conversations afresh and copies the values out, so the first snapshot
    // stays as it was while the validation writes.
    const auto written = [this] {
        std::vector<Written> all;
        for (const SStepData& entry : Entries())
        {
            const ConversationData& conversation = *entry.conversationData;
            all.push_back({conversation.Name, conversation.isHaveDependensStep, conversation.conversationType,
                           conversation.speechList.size()});
        }
        return all;
    };

    const std::vector<Written> before = written();
    // Both checks must run between the snapshots: this one sets names and marks, and ChekData sets
    // the type and trims the speeches.
    Tutorial.Validate();
    for (const SStepData& entry : Entries())
        entry.conversationData->ChekData();
    const std::vector<Written> after = written();
    for (std::size_t index = 0; index < before.size(); ++index)
        EXPECT_TRUE(before[index] == after[index]) << Entries()[index].name;
}

// Each conversation takes its entry's name, and is marked when the next entry of its own list follows on from it; the
// last one of a list keeps its mark, whatever it is.
TEST_F(TutorialContentTest, TheValidationNamesTheConversationsAndMarksThoseThatLeadOn)
{
    // The anchor makes "*next" the same action as _previousStepEndAction, which is how an entry is
    // known to follow on from the one before. The conversations are written inline, so validating
    // them leaves the shipped ones alone.
    const auto& edited = Assets::LoadText<TutorialStepData>("edited-tutorial", R"(
type: TutorialStepData
_previousStepEndAction: &next tutorial/actions/previous-step-over
stepList:
  - {name: a, conversationData: {Name: old, isHaveDependensStep: true}}
  - {name: b, conversationData: {}}
  - {name: c, conversationData: {isHaveDependensStep: true}, action: *next}
hintList:
  - {name: h, conversationData: {isHaveDependensStep: true}, action: *next}
)");
    edited.Validate();

    std::vector<std::pair<std::string, bool>> conversations;
    for (const auto* list : {&edited.stepList, &edited.hintList})
        for (const SStepData& entry : *list)
            conversations.emplace_back(entry.conversationData->Name, entry.conversationData->isHaveDependensStep);
    // "a" loses its mark because "b" has no follow-on action, and "b" gains one because "c" has
    // it. "c" and "h" are last in their lists and keep theirs; that "h" follows on does not count
    // for "c", which is in the other list.
    EXPECT_THAT(conversations, ElementsAre(Pair("a", false), Pair("b", true), Pair("c", true), Pair("h", true)));

    // An entry before one without a conversation keeps its mark, and the entry without one is named.
    const auto& unfinished = Assets::LoadText<TutorialStepData>("unfinished-tutorial", R"(
type: TutorialStepData
_previousStepEndAction: &next tutorial/actions/previous-step-over
stepList:
  - {name: a, conversationData: {isHaveDependensStep: true}}
  - {name: b}
)");
    EXPECT_THAT([&] { unfinished.Validate(); },
                ThrowsMessage<Utility::ArgumentException>(StrEq("The tutorial's entry \"b\" has no conversation")));
    EXPECT_TRUE(unfinished.stepList[0].conversationData->isHaveDependensStep);
}

// Hints and comics are monologues, and a monologue keeps only its first speech; a dialogue in the other formats keeps
// them all.
TEST_F(TutorialContentTest, TheConversationCheckKeepsOneSpeechForAMonologue)
{
    // Each row gives the format and type as written, then the type and number of speeches expected
    // after the check. Three empty speeches are given unless the row says otherwise, so the first
    // row goes from a dialogue of three to a monologue of one.
    const struct
    {
        const char* format;
        ETutorialType type, checked;
        std::size_t speeches;
        const char* given = "[{}, {}, {}]";
    } cases[] = {
        {"Free", ETutorialType::Dialog, ETutorialType::Monolog, 1},
        {"Comics", ETutorialType::Dialog, ETutorialType::Monolog, 1},
        {"Chat", ETutorialType::Monolog, ETutorialType::Monolog, 1},
        {"Direct", ETutorialType::Dialog, ETutorialType::Dialog, 3},
        {"Chat", ETutorialType::Dialog, ETutorialType::Dialog, 3},
        {"Direct", ETutorialType::Monolog, ETutorialType::Monolog, 1, "[{}, {}]"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        // The name joins format and type because Chat and Direct each appear twice; with the
        // format alone, two cases would share one document name.
        auto& conversation = Assets::LoadText<ConversationData>(
            std::string("checked-") + c.format + Utility::EnumName(c.type),
            std::string("{type: ConversationData, conversationFormat: ") + c.format +
                ", conversationType: " + Utility::EnumName(c.type) + ", speechList: " + c.given + "}");
        conversation.ChekData();
        EXPECT_EQ(conversation.conversationType, c.checked);
        EXPECT_EQ(conversation.speechList.size(), c.speeches);
    }
}
}
