#pragma once

#include "data-assets/checks/ContentChecks.h"
#include "data-assets/checks/ContentReport.h"
#include "utility/Log.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

// What the content fuzzers share: each reads the shipped content once, and then reads every input beside it.
namespace Fuzz
{
// The shipped content must pass its own checks, or no input could be judged against it. Refusals are logged as well
// as thrown; a fuzzer's output has no room for them.
inline void ReadRealContent()
{
    Utility::Log::LOGGERS.clear();
    if (!Game::ValidateContent().Problems().empty())
        __builtin_trap();
}

// A refusal must say in which file and on which line the fault lies. Only the input's own type has no line to name
// here, because the input is loaded by its path rather than from a reference in another file.
inline void RequireWhere(const std::exception& refusal, const std::string& path)
{
    const std::string_view message = refusal.what();
    if (message.find(".yaml:") != message.npos || message.find(" but " + path + " is ") != message.npos)
        return;
    std::fprintf(stderr, "A refusal that does not say where: %s\n", refusal.what());
    __builtin_trap();
}
}
