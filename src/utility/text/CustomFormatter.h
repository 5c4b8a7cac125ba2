#pragma once

#include "utility/json/Described.h"
#include "utility/text/Format.h"

#include <map>

namespace Utility
{
struct FormatEntry
{
    DESCRIBED(FormatEntry);

    std::string Key;
    std::string Prefix;
    std::string Format;
    std::string Suffix;
};

// Lets a designer name formats: with a rule "hp", {0:hp} gives the rule's prefix, the value in the rule's format and
// its suffix. A name without a rule is an ordinary format.
class CustomFormatter : public ICustomFormatter
{
public:
    std::map<std::string, FormatEntry, std::less<>> FormattingRules;

    std::string Format(std::string_view format, const FormatArgument& arg) const override;
};
}
