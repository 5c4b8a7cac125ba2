#include "engine/platform/Paths.h"

#include "utility/Errors.h"

namespace Engine::Paths
{
namespace
{
std::filesystem::path content;
std::filesystem::path baked;

std::filesystem::path FindBesideProgram(const std::string& name)
{
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    for (auto folder = program.parent_path(); folder.has_relative_path(); folder = folder.parent_path())
        if (std::filesystem::is_directory(folder / "baked"))
            return std::filesystem::weakly_canonical(folder / name);
    throw Utility::InvalidOperationException("Cannot find the " + name + " folder of " + program.string());
}
}

std::filesystem::path Content()
{
    if (content.empty())
        content = FindBesideProgram("content");
    return content;
}

void SetContent(std::filesystem::path folder)
{
    content = std::move(folder);
}

std::filesystem::path Baked()
{
    if (baked.empty())
        baked = FindBesideProgram("baked");
    return baked;
}

void SetBaked(std::filesystem::path folder)
{
    baked = std::move(folder);
}
}
