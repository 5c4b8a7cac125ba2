#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Drive
{
// One line of a .play script: a command's name and its arguments.
struct Line
{
    std::string Place; // "file:line"
    std::vector<std::string> Words;

    std::size_t Count() const { return Words.size() - 1; }
    // The arguments, counted from 0. A missing or malformed one throws.
    const std::string& Text(std::size_t index) const;
    float Number(std::size_t index) const;
    float Number(std::size_t index, float fallback) const { return index < Count() ? Number(index) : fallback; }
    // A count: a whole number that an int holds.
    int Whole(std::size_t index) const;
    int Whole(std::size_t index, int fallback) const { return index < Count() ? Whole(index) : fallback; }
};

// Words are split at blanks unless quoted, # starts a comment, and `include FILE` is replaced by that file's lines.
std::vector<Line> ReadScript(const std::filesystem::path& file);
}
