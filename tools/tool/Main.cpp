/*
 * Offers two subcommands, one that checks the content and one that has the bot play it. Parsing
 * has its own try block, since its errors carry their own exit codes and messages; failures of the
 * work itself are caught further down and give 1. The content folder is set between the two,
 * before either subcommand loads anything.
 */
#include "data-assets/checks/ContentChecks.h"
#include "data-assets/checks/ContentReport.h"
#include "tools/tool/GameClassCheck.h"
#include "tools/tool/Simulate.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace
{
// Both checks add to the same report, so one run shows the problems of both. The return value is
// the exit code: 1 for a single problem or more, 0 for none.
int Validate()
{
    Game::ContentReport report = Game::ValidateContent();
    Tool::CheckWithTheGamesClasses(report);
    if (!report.Problems().empty())
    {
        std::cerr << report.ToString() << '\n';
        return 1;
    }
    std::cout << Engine::Assets::Loaded().size() << " assets, " << Engine::Assets::ListTemplates().size()
              << " scenes and templates, no problems\n";
    return 0;
}
}

int main(int argc, char** argv)
{
    std::string content;

    CLI::App options("Works on Ionweave's content without a screen.");
    // Exactly one subcommand must be given. The fallthrough lets --content stand after the
    // subcommand's name as well as before it.
    options.require_subcommand(1)->fallthrough();
    options.add_option("--content", content, "The content folder")->check(CLI::ExistingDirectory);
    options.add_subcommand("validate", "Checks the designer data, the scenes, the templates and the tutorial, and "
                                       "prints each problem with its file and line");

    Tool::SimulateOptions simulation;
    CLI::App* simulate =
        options.add_subcommand("simulate", "Lets the bot play the campaign, and prints a row per level");
    simulate->add_option("--level", simulation.Level, "Only this level, such as lane-4");
    simulate->add_option("--runs", simulation.Runs, "Battles per level")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    simulate->add_option("--seed", simulation.Seed, "The first battle's seed")->capture_default_str();
    simulate->add_flag("--random", simulation.Random, "Play random legal paths");
    simulate->add_flag("--require-wins", simulation.RequireWins, "Fail at a level that is never won");
    // RequiredError is a kind of ParseError, so its handler has to come first.
    try
    {
        options.parse(argc, argv);
    }
    catch (const CLI::RequiredError& error)
    {
        // Left to itself, CLI11 answers a misspelt subcommand as a missing one.
        const std::vector<std::string> words = options.remaining();
        // A subcommand was recognised, so something else is missing and CLI11's own message fits.
        if (!options.get_subcommands().empty())
            return options.exit(error);
        // Here no subcommand was recognised. No words at all asks for one, a leading dash is
        // reported as an unknown option, and a word such as "validat" is named in the message.
        if (words.empty())
            return options.exit(CLI::RequiredError("Name a subcommand: validate or simulate", error.get_exit_code()));
        if (words.front().starts_with('-'))
            return options.exit(CLI::ExtrasError(words));
        return options.exit(CLI::ExtrasError(
            "There is no subcommand '" + words.front() + "': name validate or simulate", CLI::ExitCodes::ExtrasError));
    }
    catch (const CLI::ParseError& error)
    {
        // A request for help arrives here too; exit prints the help and returns 0 for it.
        return options.exit(error);
    }

    try
    {
        if (!content.empty())
            Engine::Assets::SetFolder(content);
        // True if simulate was the subcommand given; with exactly one required, the other case can
        // only be validate.
        if (!*simulate)
            return Validate();
        Tool::Simulate(simulation, std::cout);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
