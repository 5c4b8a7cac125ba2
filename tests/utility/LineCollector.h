#pragma once

#include "utility/Log.h"

#include <string>
#include <vector>

namespace Utility
{
// A log sink that keeps every line for a test to look at.
class LineCollector : public ILogger
{
public:
    explicit LineCollector(std::vector<std::string>& lines) : _lines(lines) {}

    void T(std::string_view message, const void*) override { _lines.emplace_back(message); }
    void W(std::string_view message, const void*) override { _lines.emplace_back(message); }
    void E(std::string_view message, const void*) override { _lines.emplace_back(message); }

private:
    std::vector<std::string>& _lines;
};
}
