/*
 * Turns the command line into a driver, a launcher and a set of script commands, then runs the
 * script with them. The order matters: the content folder and the seed are set before the driver
 * and the launcher exist, and the commands are added before the first line runs. An exception on
 * the way ends the program with its message and exit code 1.
 */
#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "tools/drive/Driver.h"
#include "tools/drive/game/BattlePlayer.h"
#include "tools/drive/game/GameLauncher.h"
#include "tools/drive/game/Monkey.h"
#include "tools/drive/game/Pupil.h"
#include "tools/drive/game/Voyager.h"
#include "utility/random/Generator.h"
#include "utility/StandardStreams.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv)
{
    // The game's log goes to the console: without one, the first file opened would take its number.
    Utility::OpenMissingStandardStreams();
    std::string script, shots, dataFolder, server, content;
    int seed = 1;
    std::vector<int> size;
    std::vector<float> frames;

    CLI::App options("Plays Ionweave off screen, on virtual time, from a script (docs/SCRIPTS.md).");
    options.add_option("script", script, "The .play file")->required();
    options.add_option("--shots", shots, "The folder for screenshots; without it none are taken");
    options.add_option("--seed", seed, "The seed that all others follow from");
    options.add_option("--data-dir", dataFolder, "The game's data folder; by default a temporary one");
    options.add_option("--server", server, "The backend's URL; by default the game starts its own");
    options.add_option("--content", content, "Another content folder, for the game and its own server")
        ->check(CLI::ExistingDirectory);
    // The x splits one word into the two expected values: 540x960 gives 540 and 960, and the range
    // is checked for both.
    options
        .add_option("--size", size,
                    "The window's width and height for the screenshots, such as 540x960, each from 90 to 8192; by "
                    "default the design size")
        ->expected(2)
        ->delimiter('x')
        ->check(CLI::Range(90, 8192).description(""));
    options.add_option("--frames", frames, "The frames' lengths in milliseconds, in turn; by default 60 a second")
        ->delimiter(',');
    // Returns from main by itself on bad options and on a request for help.
    CLI11_PARSE(options, argc, argv);

    try
    {
        // Read before anything is started, so that a script that cannot be read fails at once.
        const auto lines = Drive::ReadScript(script);
        // Instead of the shipped folder, not beside it: a copy's changed files would otherwise be shadowed.
        if (!content.empty())
            Engine::Assets::SetFolder(std::filesystem::absolute(content));
        Utility::Seeds::Fix(seed);
        Game::RegisterGameTypes();
        // With no folder for screenshots there is nothing to draw for, so no window is made, not
        // even an offscreen one.
        Engine::Window::Options window{shots.empty() ? Engine::Window::Mode::None : Engine::Window::Mode::Offscreen};
        if (!size.empty())
            window.Size = {size[0], size[1]};
        Drive::Driver driver(shots, window);
        if (!frames.empty())
        {
            // The driver counts in seconds: --frames 10,40 becomes 0.01 and 0.04.
            std::vector<float> seconds;
            for (const float milliseconds : frames)
                seconds.push_back(milliseconds / 1000);
            driver.SetFrameLengths(std::move(seconds));
        }
        // Declared after the driver it refers to, so it is destroyed first.
        Drive::GameLauncher launcher(driver, dataFolder, server, seed);
        Drive::BattlePlayer::AddCommands(driver);
        Drive::Monkey::AddCommands(driver, launcher);
        Drive::Pupil::AddCommands(driver);
        Drive::Voyager::AddCommands(driver, launcher);
        driver.Run(lines);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
