#pragma once

#include <filesystem>

// Where the game's files are. Both folders are found beside the running program's bin/ folder, so a program works
// from any current directory.
namespace Engine::Paths
{
// The sources: data, scenes, templates and texts.
std::filesystem::path Content();
// For the --content option.
void SetContent(std::filesystem::path folder);

// What the build made of the sources: art/, sounds/ and fonts/.
std::filesystem::path Baked();
void SetBaked(std::filesystem::path folder);
}
