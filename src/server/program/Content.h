#pragma once

#include <filesystem>

namespace Server
{
struct BackendOptions;

// Installs the game's database, and fills in the default profile and the protocol version. The game reads the same
// files, so the two cannot disagree. An empty path stands for the content beside the program.
void LoadContent(const std::filesystem::path& folder, BackendOptions& options);
}
