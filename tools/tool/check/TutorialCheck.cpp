#include "tools/tool/check/TutorialCheck.h"

#include "data-assets/checks/ContentReport.h"
#include "data-assets/map/MapNodes.h"
#include "tutorial/conversation/ConversationData.h"
#include "tutorial/steps/TutorialStepData.h"

#include <map>

namespace Tool
{
namespace
{
// The tutorial places an entry by the level it belongs to, and fails to choose its next step when that level is not
// on the map. An entry that names no level has its place behind the player, which is no fault unless it is to wait for
// that level: then it would never start.
void CheckLevel(Game::ContentReport& report, const MapTree::NodeGuidWrapper& level, const std::string& field,
                bool isWaitedFor)
{
    if (!report.RequireSet(level.Episode, field + ".Episode"))
        return;
    if (!level.Node || level.Node->empty())
        report.Require(!isWaitedFor, field + ".Node", "it is not set, and the entry waits for it");
    else
        report.Require(level.Episode->FindNode<MapTree::LevelNode>(level.Node) != nullptr, field + ".Node",
                       "there is no level " + *level.Node + " in " + level.Episode->Path());
}

void CheckRequirement(Game::ContentReport& report, const Game::StepRequirementData& requirement,
                      const std::string& field)
{
    CheckLevel(report, requirement.needActiveNodeGuid, field + ".needActiveNodeGuid", requirement.isCheckActiveLevel);
    if (requirement.isCheckCompletedLevel)
        CheckLevel(report, requirement.needCompletedNodeGuid, field + ".needCompletedNodeGuid", true);
}

// What each entry starts on. Any other start waits for something that never comes at that moment, and the entry, with
// every one behind it, is silently never shown. A step that follows on from another is chosen through the head of its
// chain, and the first step has nothing before it.
void CheckStart(Game::ContentReport& report, const Game::SStepData& entry, const std::string& field, bool isFirstStep)
{
    const auto& actions = Engine::Assets::Load<Game::AllStepActionsData>("tutorial/actions/all");
    const auto is = [&](const Game::StepAction& action) { return entry.action == action; };
    // A hint never starts on those, and pays no heed to the flag, so a hint may share a step's requirement.
    if (!entry.isHint && entry.requirement && entry.requirement->isCheckActiveLevel)
        report.Require(is(actions.openLevelAction) || is(actions.createAsteroidAction) ||
                           is(actions.matchCompleteAction),
                       field + ".requirement.isCheckActiveLevel",
                       "it works only with level-opened, asteroid-appeared and chain-over");
    if (isFirstStep)
        report.Require(!is(actions.previousStepEndAction), field + ".action",
                       "the first step follows on from none, so it never starts");
    if (entry.requirement && (is(actions.openPanelAction) || is(actions.closePanelAction)))
        report.Require(bool(entry.requirement->needPanelRef), field + ".requirement.needPanelRef",
                       "it is not set, so no panel's opening or closing starts the entry");
    if (!entry.isHint)
    {
        for (const Game::StepAction& never :
             {actions.openLootBoxAction, actions.closeLevelAction, actions.getLootBoxAction, actions.getRewardAction})
            report.Require(!is(never), field + ".action",
                           "nothing raises " + entry.action->Path() + ", so the entry never starts");
        report.Require(!is(actions.commonAnyAction), field + ".action",
                       entry.action->Path() + " lets a conversation go on, and never starts an entry");
    }
    else
        report.Require(
            is(actions.openPanelAction) || is(actions.spRewardReadyAction) ||
                (is(actions.previousStepEndAction) && entry.requirement && entry.requirement->needCompletedHint),
            field + ".action",
            "a hint starts only on panel-opened, chest-ready, or previous-step-over with needCompletedHint");
}

// A conversation with a pointer waits until the player has done what it shows, which the entry's endAction tells: a
// control, or for a step also a path. No other action lets it go on, and the player is held there for good. A comic
// page shows no pointer and never waits.
void CheckEnd(Game::ContentReport& report, const Game::SStepData& entry, const std::string& field)
{
    if (!entry.conversationData || !entry.conversationData->pointerData ||
        entry.conversationData->conversationFormat == Game::EConversationFormat::Comics)
        return;
    const auto& actions = Engine::Assets::Load<Game::AllStepActionsData>("tutorial/actions/all");
    const bool goesOn =
        entry.endAction == actions.commonAnyAction || (!entry.isHint && entry.endAction == actions.matchCountAction);
    report.Require(goesOn, field + ".endAction",
                   entry.conversationData->Path() +
                       " waits with its pointer until the player does what it shows, and " +
                       (entry.isHint ? "in a hint only control-used lets it go on"
                                     : "only control-used or path-accepted lets it go on"));
}

// The game reads a conversation's Name and isHaveDependensStep as they are written; progress goes by the name, and the
// mark says whether the next entry of the list follows on from this one. Every entry needs one, switched off or not:
// the walks along a chain read the marks of the entries they pass.
void CheckConversation(Game::ContentReport& report, const std::vector<Game::SStepData>& list, std::size_t i,
                       const std::string& field)
{
    const Game::SStepData& entry = list[i];
    if (!report.RequireSet(entry.conversationData, field + ".conversationData"))
        return;
    const Game::ConversationData& conversation = *entry.conversationData;
    report.Require(conversation.Name == entry.name, field + ".conversationData",
                   conversation.Path() + " has the Name '" + conversation.Name + "', but the entry's is '" +
                       entry.name + "'");
    if (i + 1 < list.size())
    {
        const auto& actions = Engine::Assets::Load<Game::AllStepActionsData>("tutorial/actions/all");
        const bool leadsOn = list[i + 1].action == actions.previousStepEndAction;
        report.Require(conversation.isHaveDependensStep == leadsOn, field + ".conversationData",
                       conversation.Path() + " must have isHaveDependensStep: " + (leadsOn ? "true" : "false") +
                           (leadsOn ? ", as the next entry starts on previous-step-over"
                                    : ", as the next entry does not start on previous-step-over"));
    }
}
}

void CheckTutorial(Game::ContentReport& report)
{
    report.ForEach<Game::TutorialStepData>([](const Game::TutorialStepData& tutorial, Game::ContentReport& report) {
        // The tutorial tells the entries that follow on from another by this action, and the game raises its own.
        const auto& actions = Engine::Assets::Load<Game::AllStepActionsData>("tutorial/actions/all");
        Game::SStepData following;
        following.action = actions.previousStepEndAction;
        if (following.action)
            report.Require(tutorial.IsDependent(following), "_previousStepEndAction",
                           "it must be " + following.action->Path() + ", which the game raises as an entry ends");

        for (const auto& [name, list] : {std::pair{"stepList", &tutorial.stepList}, {"hintList", &tutorial.hintList}})
        {
            // Progress is stored by name: the tutorial does not start with a name that is given twice.
            std::map<std::string, std::size_t> firstOf;
            for (std::size_t i = 0; i < list->size(); ++i)
            {
                const Game::SStepData& entry = (*list)[i];
                const std::string field = std::string(name) + "[" + std::to_string(i) + "]";
                const auto [first, isNew] = firstOf.try_emplace(entry.name, i);
                report.Require(isNew, field + ".name",
                               entry.name + " is also the name of " + name + "[" + std::to_string(first->second) + "]");
                report.Require(entry.isHint == (list == &tutorial.hintList), field + ".isHint",
                               entry.isHint ? "a hint must be in hintList" : "a step must be in stepList");

                CheckConversation(report, *list, i, field);
                // One that is switched off is never chosen, and never waits for its action.
                if (!entry.isActive)
                    continue;
                if (report.RequireSet(entry.action, field + ".action"))
                    CheckStart(report, entry, field, list == &tutorial.stepList && i == 0);
                CheckEnd(report, entry, field);
                if (report.RequireSet(entry.requirement, field + ".requirement"))
                    CheckRequirement(report, *entry.requirement, field + ".requirement");
            }
        }
    });
}
}
