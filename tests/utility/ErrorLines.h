#pragma once

#include "utility/Log.h"

#include <memory>
#include <string>
#include <vector>

namespace Utility
{
// Keeps the error lines written while it lives, word for word, for a test to compare.
class ErrorLines final : public ILogger
{
public:
    ErrorLines() { Log::LOGGERS.push_back(_self); }
    ~ErrorLines() override { std::erase(Log::LOGGERS, _self); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    void T(std::string_view, const void*) override {}
    void W(std::string_view, const void*) override {}
    void E(std::string_view message, const void*) override { Lines.emplace_back(message); }

    std::vector<std::string> Lines;

private:
    // The log shares its loggers; this one it only borrows.
    const std::shared_ptr<ILogger> _self{this, [](ILogger*) {}};
};
}
