/*
 * Turns a script file into a flat list of lines in running order, with each include expanded where
 * it stands, and reads a line's arguments as text or numbers. A malformed argument throws without
 * the place of its line, which stays in Place for a report to add.
 */
#include "tools/drive/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace Drive
{
namespace
{
constexpr int MaxIncludeDepth = 16;

void Append(const std::filesystem::path& file, std::vector<Line>& lines, int depth)
{
    // A folder opens as a file of no lines, and would pass as a script that does nothing.
    if (std::filesystem::is_directory(file))
        throw std::runtime_error(file.string() + " is a folder, not a script");
    std::ifstream stream(file);
    // The depth is what ends a script that includes itself, for it opens each time: the first
    // script has depth 0, and an include at depth 17 throws.
    if (!stream || depth > MaxIncludeDepth)
        throw std::runtime_error(stream ? file.string() + " includes itself" : "Cannot read " + file.string());

    int number = 0;
    for (std::string text; std::getline(stream, text);)
    {
        Line line{file.string() + ":" + std::to_string(++number)};
        std::istringstream words(text);
        // Blanks are skipped before the peek, so # starts a comment only where a word would start:
        // `tap a#b # c` gives "tap" and "a#b".
        for (std::string word; words >> std::ws && words.peek() != '#' && words >> std::quoted(word);)
            line.Words.push_back(word);

        if (!line.Words.empty() && line.Words[0] == "include")
        {
            if (line.Words.size() != 2)
                throw std::runtime_error(line.Place + ": include takes one script; quote a path that has blanks");
            // The path counts from the folder of the including script, not from the working
            // directory.
            Append(file.parent_path() / line.Words[1], lines, depth + 1);
        }
        else if (!line.Words.empty())
            lines.push_back(std::move(line));
    }
}
}

const std::string& Line::Text(std::size_t index) const
{
    if (index >= Count())
        throw std::runtime_error("an argument is missing");
    return Words[index + 1];
}

float Line::Number(std::size_t index) const
{
    const std::string& text = Text(index);
    float value = 0;
    // The parse stops at the first character that does not fit, so "12px" is refused by comparing
    // the end.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "nan" and "inf" read as floats, yet no wait, length or distance is made of them.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw std::runtime_error("'" + text + "' is not a number");
    return value;
}

int Line::Whole(std::size_t index) const
{
    const std::string& text = Text(index);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("'" + text + "' is not a whole number");
    return value;
}

std::vector<Line> ReadScript(const std::filesystem::path& file)
{
    std::vector<Line> lines;
    Append(file, lines, 0);
    return lines;
}
}
