#include "server/program/ConsoleLog.h"

#include "utility/text/Format.h"
#include "utility/time/DateTime.h"

#include <iostream>

namespace Server
{
void ConsoleLog::Write(std::string_view level, std::string_view message)
{
    // A refusal may quote its request, which must not be able to forge a line or fill the disk.
    constexpr std::size_t Longest = 500;
    std::string text(message.substr(0, Longest));
    std::ranges::replace_if(text, [](unsigned char character) { return character < ' '; }, ' ');
    std::cerr << Utility::Format("{0} server {1}: {2}\n", Utility::DateTime::UtcNow(), level, text);
}
}
