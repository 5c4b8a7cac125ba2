/*
 * Expands the placeholders of a composite format. FormatList copies plain text through, cuts each
 * placeholder into index, width and format, and pads the argument's text to the width. A stray
 * brace, a bad index or a bad width ends in Fail, which throws.
 */
#include "utility/text/Format.h"

#include "utility/Errors.h"

#include <algorithm>
#include <charconv>

namespace Utility
{
namespace
{
// Bounds the padding that a format can ask for, and keeps std::abs in Pad away from INT_MIN.
constexpr int MaxWidth = 10'000;

[[noreturn]] void Fail(std::string_view format)
{
    throw FormatException("The format '" + std::string(format) + "' is malformed or lacks an argument");
}

// Cuts what follows `separator` off `text`.
std::optional<std::string_view> SplitOff(std::string_view& text, char separator)
{
    const std::size_t at = text.find(separator);
    if (at == text.npos)
        return std::nullopt;
    const std::string_view tail = text.substr(at + 1);
    text = text.substr(0, at);
    return tail;
}

std::string Pad(std::string text, int width)
{
    // Skips UTF-8 continuation bytes, so a two-byte letter counts once towards the width.
    const auto characters = std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; });
    if (const auto missing = std::abs(width) - characters; missing > 0)
        text.insert(width < 0 ? text.size() : 0, missing, ' ');
    return text;
}
}

std::optional<int> ParseInteger(std::string_view text)
{
    // For blank text the search gives npos, which the minimum turns into removing everything. The
    // parse of the empty rest then fails.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is no digit, so "12a" is refused by the test of
    // the end.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments,
                       const ICustomFormatter* formatter)
{
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        const char character = format[i];
        const bool isBrace = character == '{' || character == '}';
        // Of a doubled brace one is written, and isBrace, counting as 1, skips the other.
        if (!isBrace || format.substr(i + 1).starts_with(character))
        {
            text += character;
            i += isBrace;
            continue;
        }

        const std::size_t end = format.find('}', i);
        if (character == '}' || end == format.npos)
            Fail(format);
        std::string_view placeholder = format.substr(i + 1, end - i - 1);
        // The format is cut off before the width because it may hold commas itself: "0,8:#,0"
        // gives the format "#,0", then the width 8 and the index 0.
        const std::string_view own = SplitOff(placeholder, ':').value_or("");
        const auto width = ParseInteger(SplitOff(placeholder, ',').value_or("0"));
        const auto index = ParseInteger(placeholder);
        if (!index || *index < 0 || *index >= std::ssize(arguments) || !width || *width < -MaxWidth ||
            *width > MaxWidth)
            Fail(format);

        const FormatArgument& argument = arguments[*index];
        text += Pad(formatter ? formatter->Format(own, argument) : argument.ToString(own), *width);
        i = end;
    }
    return text;
}
}
