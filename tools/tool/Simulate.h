#pragma once

#include <iosfwd>
#include <string>

namespace Tool
{
// What `ionweave-tool simulate` was asked for.
struct SimulateOptions
{
    // A level's node, such as lane-4; empty for every level.
    std::string Level;
    int Runs = 20;
    int Seed = 1;
    // Plays random legal paths, to show that skill matters.
    bool Random = false;
    // A level that is never won is an error.
    bool RequireWins = false;
};

// Lets the bot play the campaign, with the ship that a player would have at each level, and prints a row per level.
// A battle that fails throws, naming the level and the seed.
void Simulate(const SimulateOptions& options, std::ostream& out);
}
