/*
 * Finds the baked folder by walking up from the executable, once per process.
 */
#include "engine/platform/Paths.h"

#include "utility/Errors.h"

namespace Engine::Paths
{
namespace
{
std::filesystem::path FindBaked()
{
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    // Stops at the root, which is its own parent and would otherwise repeat forever.
    for (auto folder = program.parent_path(); folder.has_relative_path(); folder = folder.parent_path())
        if (std::filesystem::is_directory(folder / "baked"))
            return folder / "baked";
    throw Utility::InvalidOperationException("Cannot find the baked folder of " + program.string());
}
}

const std::filesystem::path& Baked()
{
    // If the search throws, nothing is stored and the next call searches again.
    static const std::filesystem::path baked = FindBaked();
    return baked;
}
}
