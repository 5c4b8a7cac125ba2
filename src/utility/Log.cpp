/*
 * Passes a line to the sinks through one shared loop, which takes the level as a pointer to a
 * member.
 */
#include "utility/Log.h"

namespace Utility
{
namespace
{
void Send(void (ILogger::*level)(std::string_view, const void*), std::string_view message)
{
    // An empty entry is passed over.
    for (const auto& logger : Log::LOGGERS)
        if (logger)
            (*logger.*level)(message, nullptr);
}
}

void Log::T(std::string_view message)
{
    Send(&ILogger::T, message);
}

void Log::W(std::string_view message)
{
    Send(&ILogger::W, message);
}

void Log::E(std::string_view message)
{
    Send(&ILogger::E, message);
}
}
