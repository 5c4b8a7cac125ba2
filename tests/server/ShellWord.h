#pragma once

#include <string>
#include <string_view>

namespace Server
{
// One word on a shell's command line, whatever it holds: a checkout may lie in "O'Brien's games (2)".
inline std::string ShellWord(std::string_view text)
{
    std::string word = "'";
    for (const char letter : text)
        word += letter == '\'' ? std::string_view("'\\''") : std::string_view(&letter, 1);
    return word + "'";
}
}
