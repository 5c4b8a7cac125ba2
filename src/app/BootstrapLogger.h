#pragma once

#include "utility/Log.h"

#include <cstdio>

namespace Game
{
// The game's log sink: every line goes unchanged to the console, warnings and errors to its error stream and the
// rest to its output.
class BootstrapLogger : public Utility::ILogger
{
public:
    void T(std::string_view message, const void*) override { Write(stdout, message); }
    void W(std::string_view message, const void*) override { Write(stderr, message); }
    void E(std::string_view message, const void*) override { Write(stderr, message); }

private:
    // In one call, so that the lines of two threads do not mix.
    static void Write(std::FILE* stream, std::string_view message)
    {
        std::fprintf(stream, "%.*s\n", static_cast<int>(message.size()), message.data());
        std::fflush(stream);
    }
};
}
