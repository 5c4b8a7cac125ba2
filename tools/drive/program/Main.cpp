#include "app/GameTypes.h"
#include "tools/drive/Driver.h"
#include "utility/random/Generator.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv)
{
    std::string script, shots;
    int seed = 1;

    CLI::App options("Plays Ionweave off screen, on virtual time, from a script (docs/SCRIPTS.md).");
    options.add_option("script", script, "The .play file")->required();
    options.add_option("--shots", shots, "The folder for screenshots; without it none are taken");
    options.add_option("--seed", seed, "The seed that all others follow from");
    CLI11_PARSE(options, argc, argv);

    try
    {
        const auto lines = Drive::ReadScript(script);
        Utility::Seeds::Fix(seed);
        Game::RegisterGameTypes();
        Drive::Driver driver(shots);
        driver.Run(lines);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
