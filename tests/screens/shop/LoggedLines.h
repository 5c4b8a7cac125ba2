/*
 * Captures log output for a scope: a sink joins the global logger list on construction and leaves
 * it on destruction, gathering lines in the order they arrive.
 */
#pragma once

#include "utility/Log.h"

#include <memory>
#include <string>
#include <vector>

namespace Game
{
// Keeps the warnings and errors, each with its level, while it is in scope.
class LoggedLines
{
public:
    LoggedLines() { Utility::Log::LOGGERS.push_back(_sink); }
    // Compares pointers, so only this object's own sink goes and other loggers stay.
    ~LoggedLines() { std::erase(Utility::Log::LOGGERS, _sink); }

    const std::vector<std::string>& Lines() const { return _sink->Lines; }

private:
    struct Sink : Utility::ILogger
    {
        void T(std::string_view, const void*) override {}
        // The view may not outlive the call, so the text is copied: "low" is kept as "warning
        // low".
        void W(std::string_view message, const void*) override { Lines.push_back("warning " + std::string(message)); }
        void E(std::string_view message, const void*) override { Lines.push_back("error " + std::string(message)); }

        std::vector<std::string> Lines;
    };
    std::shared_ptr<Sink> _sink = std::make_shared<Sink>();
};
}
