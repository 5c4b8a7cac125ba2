#pragma once

#include <filesystem>

namespace Utility
{
// The game's folders among the user's files, where the desktop says they go: ionweave in $XDG_DATA_HOME or in
// ~/.local/share, and ionweave in $XDG_CACHE_HOME or in ~/.cache. A relative variable names no folder and is passed
// over, as the desktop's rules say. Empty when there is no home folder either.
std::filesystem::path UserDataFolder();
std::filesystem::path UserCacheFolder();
}
