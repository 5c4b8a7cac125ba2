/*
 * Checks which folders are chosen for data and cache by rewriting the process environment for a
 * table of cases and asking for both paths after each change. The whole process shares these
 * variables, so the test saves them first and restores them at the end.
 */
#include "utility/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace Utility
{
namespace
{
std::optional<std::string> Kept(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Set(const char* name, const std::optional<std::string>& value)
{
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
}

// The caches that the game, its server and the baker keep go where the data goes, under the cache's variable.
TEST(UserFolders, FollowTheDesktopsVariablesAndElseTheHomeFolder)
{
    // The deleter runs even for a null pointer, so the old values come back however the test is
    // left.
    const std::shared_ptr<void> restore(
        nullptr, [data = Kept("XDG_DATA_HOME"), cache = Kept("XDG_CACHE_HOME"), home = Kept("HOME")](void*) {
            Set("XDG_DATA_HOME", data);
            Set("XDG_CACHE_HOME", cache);
            Set("HOME", home);
        });
    struct Case
    {
        std::optional<std::string> variable, home;
        std::string data, cache;
    };
    // The variable counts when it is an absolute path, here /x; a relative or missing one falls
    // back to the home folder, and with no home either the result is empty.
    for (const Case& c : {Case{"/x", "/home/a", "/x/ionweave", "/x/ionweave"},
                          {"relative", "/home/a", "/home/a/.local/share/ionweave", "/home/a/.cache/ionweave"},
                          {std::nullopt, "/home/a", "/home/a/.local/share/ionweave", "/home/a/.cache/ionweave"},
                          {"", "", "", ""},
                          {std::nullopt, std::nullopt, "", ""}})
    {
        Set("XDG_DATA_HOME", c.variable);
        Set("XDG_CACHE_HOME", c.variable);
        Set("HOME", c.home);
        EXPECT_EQ(UserDataFolder(), c.data) << c.variable.value_or("(none)");
        EXPECT_EQ(UserCacheFolder(), c.cache) << c.variable.value_or("(none)");
    }
}
}
}
