#pragma once

#include "utility/Log.h"

namespace Server
{
// Writes each message as one line on standard error, with the time and the level.
class ConsoleLog final : public Utility::ILogger
{
public:
    void T(std::string_view message, const void*) override { Write("note", message); }
    void W(std::string_view message, const void*) override { Write("warning", message); }
    void E(std::string_view message, const void*) override { Write("error", message); }

private:
    static void Write(std::string_view level, std::string_view message);
};
}
