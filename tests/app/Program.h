#pragma once

#include <filesystem>
#include <string>

namespace Game
{
// One of the programs that the build makes, beside the folder of the tests.
inline std::filesystem::path Program(const std::string& name)
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / name;
}
}
