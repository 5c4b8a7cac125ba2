#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Bake
{
using Path = std::filesystem::path;

std::string ReadFile(const Path& file);
void WriteFile(const Path& file, std::string_view bytes);
// Leaves a file that already holds these bytes alone. Otherwise it is replaced in one step, as a running game may be
// reading it.
void UpdateFile(const Path& file, std::string_view bytes);

// The files with this extension anywhere under the folder, sorted. A missing folder has none.
std::vector<Path> FilesUnder(const Path& folder, std::string_view extension);

// A name beside `file` that no other thread or process uses.
Path TemporaryBeside(const Path& file);
}
