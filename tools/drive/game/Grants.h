#pragma once

#include <filesystem>
#include <string>

namespace Drive
{
// Gives the signed-in player a ship, a weapon, boxes or some currency by editing the profile in the files of the
// game's own server, so that a script need not earn it first. The game sees it with the server's next answer.
void Grant(const std::filesystem::path& dataFolder, const std::string& guid, int amount);
}
