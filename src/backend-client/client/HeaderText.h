#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// Taking HTTP header lines apart. They are ASCII, whatever the locale.
namespace WebClient
{
inline std::string ToLower(std::string text)
{
    for (char& letter : text)
        if (letter >= 'A' && letter <= 'Z')
            letter += 'a' - 'A';
    return text;
}

inline std::string Trim(std::string_view text)
{
    constexpr std::string_view Blanks = " \t\r\n\v\f";
    text.remove_prefix(std::min(text.find_first_not_of(Blanks), text.size()));
    return std::string(text.substr(0, text.find_last_not_of(Blanks) + 1));
}

// What stands before and after the first separator, both trimmed.
inline std::pair<std::string, std::string> SplitAt(std::string_view text, char separator)
{
    const std::size_t position = text.find(separator);
    return {Trim(text.substr(0, position)), position == text.npos ? "" : Trim(text.substr(position + 1))};
}
}
