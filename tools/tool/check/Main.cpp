// ionweave-tool links no graphics, so it cannot know the game's components, nor the classes of the assets of views,
// panels and the tutorial. It runs this beside itself for those.
#include "app/GameTypes.h"
#include "data-assets/checks/ContentChecks.h"
#include "data-assets/checks/ContentReport.h"
#include "tools/tool/check/LanguageCheck.h"
#include "tools/tool/check/ScreenCheck.h"
#include "tools/tool/check/ShellCheck.h"
#include "tools/tool/check/TutorialCheck.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv)
{
    std::string content;
    CLI::App options(
        "Checks Ionweave's content with the game's own classes: every asset, scene and template, what the "
        "screens, the battle and the application's root need of them, the tutorial and the languages. Prints each "
        "problem on a line of its own; ionweave-tool validate runs it.");
    options.add_option("--content", content, "The content folder")->check(CLI::ExistingDirectory);
    CLI11_PARSE(options, argc, argv);

    try
    {
        // Set ahead of everything that reads content; without the option, the folder that
        // Engine::Assets already has stays in use.
        if (!content.empty())
            Engine::Assets::SetFolder(content);
        Game::RegisterGameTypes();
        Game::ContentReport report = Game::ValidateContent(true);
        Game::CheckScenes(report);
        // These checks run only once the general ones find nothing, so mending the first problems
        // may bring up new ones on the next run.
        if (report.Problems().empty())
        {
            Tool::CheckTutorial(report);
            Tool::CheckLanguages(report);
            Tool::CheckScreens(report);
            Tool::CheckShell(report);
        }
        for (const std::string& problem : report.Problems())
            std::cout << problem << '\n';
        // The exit code tells the caller the outcome: 0 for no problems, 1 for problems listed on
        // standard output, 2 for an exception.
        return report.Problems().empty() ? 0 : 1;
    }
    catch (const std::exception& error)
    {
        // An exception from a check skips the loop that prints, so problems gathered before it are
        // lost and only its message appears, on standard error.
        std::cerr << error.what() << '\n';
        return 2;
    }
}
