/*
 * Sets up a new temporary folder for a test and deletes it with all its contents when the object
 * goes.
 */
#pragma once

#include "utility/time/DateTime.h"

#include <filesystem>
#include <fstream>

namespace Server
{
// A folder for one server's data, with a clock file that only the test moves.
class Sandbox
{
public:
    Sandbox()
    {
        std::string pattern = std::filesystem::temp_directory_path() / "ionweave-server-XXXXXX";
        Folder = mkdtemp(pattern.data());
        // Moves nothing, but writes the clock file, so that it is there from the start.
        Wait(0);
    }
    Sandbox(const Sandbox&) = delete;
    ~Sandbox() { std::filesystem::remove_all(Folder); }

    std::filesystem::path DataFolder() const { return Folder / "data"; }
    std::filesystem::path ClockFile() const { return Folder / "clock"; }

    void Wait(double seconds)
    {
        Now = Now.AddSeconds(seconds);
        // The unnamed stream closes at the end of this statement, so the new time is in the file
        // when Wait returns.
        std::ofstream(ClockFile()) << Now.ToIsoText();
    }

    std::filesystem::path Folder;
    Utility::DateTime Now{2031, 5, 4, 12, 0, 0, Utility::DateTimeKind::Utc};
};

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}
}
