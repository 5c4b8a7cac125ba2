#pragma once

#include <filesystem>

namespace Engine::Paths
{
// What the build made of the content: art/, sounds/ and fonts/. It is found beside the running program's bin/ folder,
// so a program works from any current directory. The sources are in Assets::Folder().
const std::filesystem::path& Baked();
}
