#pragma once

#include <filesystem>
#include <system_error>

namespace Utility
{
// Makes the folder and whatever is missing above it, each for its owner alone, as the desktop asks of a folder that
// a program makes among the user's files: the game's saves and caches stay out of other users' reach also where the
// umask would let them in. A folder that is there already keeps its rights.
void CreatePrivateFolders(const std::filesystem::path& folder, std::error_code& failure);
// The same, throwing a filesystem_error that names the folder when it cannot be made.
void CreatePrivateFolders(const std::filesystem::path& folder);
}
