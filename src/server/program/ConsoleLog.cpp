#include "server/program/ConsoleLog.h"

#include "utility/text/Format.h"
#include "utility/text/Utf8.h"
#include "utility/time/DateTime.h"

#include <iostream>

namespace Server
{
namespace
{
// A refusal may quote its request, which must not be able to forge a line, steer the terminal or fill the disk. The
// line is cut between characters, and what a terminal would take as a control, or cannot show, is written otherwise.
std::string Shown(std::string_view message)
{
    constexpr std::size_t Longest = 500;
    std::string text;
    while (!message.empty())
    {
        const Utility::Utf8Character character = Utility::DecodeUtf8(message);
        const std::string_view bytes = !character.WellFormed   ? "?"
                                       : character.IsControl() ? " "
                                                               : message.substr(0, character.Length);
        if (text.size() + bytes.size() > Longest)
            break;
        text += bytes;
        message.remove_prefix(character.Length);
    }
    return text;
}
}

void ConsoleLog::Write(std::string_view level, std::string_view message)
{
    std::cerr << Utility::Format("{0} server {1}: {2}\n", Utility::DateTime::UtcNow(), level, Shown(message));
}
}
