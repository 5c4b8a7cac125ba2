#include "data-assets/checks/ContentChecks.h"
#include "data-assets/checks/ContentReport.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace
{
int Validate()
{
    const Game::ContentReport report = Game::ValidateContent();
    if (!report.Problems().empty())
    {
        std::cerr << report.ToString() << '\n';
        return 1;
    }
    std::cout << Engine::Assets::Loaded().size() << " assets, no problems\n";
    return 0;
}
}

int main(int argc, char** argv)
{
    std::string content;

    CLI::App options("Works on Ionweave's content without a screen.");
    options.require_subcommand(1)->fallthrough();
    options.add_option("--content", content, "The content folder")->check(CLI::ExistingDirectory);
    options.add_subcommand("validate", "Checks the designer data, and prints each problem with its file and line");
    CLI11_PARSE(options, argc, argv);

    try
    {
        if (!content.empty())
            Engine::Assets::SetFolder(content);
        return Validate();
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
