#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{
// The file's bytes, or nothing if there is no such file. Any other failure throws std::system_error.
std::optional<std::string> ReadFileIfPresent(const std::filesystem::path& path);

// Replaces the file so that a crash at any moment leaves either the old text or the new one. Only its owner can read
// it. Throws std::system_error.
void ReplaceFile(const std::filesystem::path& path, std::string_view text);

// Renames a file that cannot be understood to a free name beside it, and returns that name.
std::filesystem::path SetAside(const std::filesystem::path& path);
// The name that SetAside would choose now.
std::filesystem::path AsideName(const std::filesystem::path& path);
}
