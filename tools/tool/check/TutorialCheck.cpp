#include "tools/tool/check/TutorialCheck.h"

#include "data-assets/checks/ContentReport.h"
#include "data-assets/map/MapNodes.h"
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
}

void CheckTutorial(Game::ContentReport& report)
{
    report.ForEach<Game::TutorialStepData>([](const Game::TutorialStepData& tutorial, Game::ContentReport& report) {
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

                // One that is switched off is never chosen, and never waits for its action.
                if (!entry.isActive)
                    continue;
                report.RequireSet(entry.action, field + ".action");
                if (report.RequireSet(entry.requirement, field + ".requirement"))
                    CheckRequirement(report, *entry.requirement, field + ".requirement");
            }
        }
    });
}
}
