/*
 * Works out the folders from the environment anew on each call; it builds paths and creates
 * nothing.
 */
#include "utility/UserFolders.h"

#include <cstdlib>

namespace Utility
{
namespace
{
std::filesystem::path UserFolder(const char* variable, const char* underHome)
{
    // An empty value fails the test for '/' too, and falls through to HOME.
    if (const char* folder = std::getenv(variable); folder && *folder == '/')
        return std::filesystem::path(folder) / "ionweave";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / underHome / "ionweave";
    return {};
}
}

std::filesystem::path UserDataFolder()
{
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path UserCacheFolder()
{
    return UserFolder("XDG_CACHE_HOME", ".cache");
}
}
