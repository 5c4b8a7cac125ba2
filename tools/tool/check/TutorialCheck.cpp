#include "tools/tool/check/TutorialCheck.h"

#include "data-assets/checks/ContentReport.h"
#include "tutorial/steps/TutorialStepData.h"

namespace Tool
{
void CheckTutorial(Game::ContentReport& report)
{
    report.ForEach<Game::TutorialStepData>([](const Game::TutorialStepData& tutorial, Game::ContentReport& report) {
        for (const auto& [name, list] : {std::pair{"stepList", &tutorial.stepList}, {"hintList", &tutorial.hintList}})
            for (std::size_t i = 0; i < list->size(); ++i)
                if ((*list)[i].isActive) // one that is switched off never waits for its action
                    report.RequireSet((*list)[i].action, std::string(name) + "[" + std::to_string(i) + "].action");
    });
}
}
