/*
 * Formats an argument by a designer's named rule when the format matches one, and otherwise hands
 * the format to the argument itself.
 */
#include "utility/text/CustomFormatter.h"

#include "utility/Errors.h"
#include "utility/json/Fields.h"

namespace Utility
{
DESCRIBE(FormatEntry)
{
    FIELDS(Key, Prefix, Format, Suffix);
}

std::string CustomFormatter::Format(std::string_view format, const FormatArgument& arg) const
{
    if (format.empty())
        return arg.ToString();
    // The rule's own format goes straight to the argument, so it cannot name another rule.
    if (const auto rule = FormattingRules.find(format); rule != FormattingRules.end())
        return rule->second.Prefix + arg.ToString(rule->second.Format) + rule->second.Suffix;

    try
    {
        return arg.ToString(format);
    }
    catch (const FormatException&)
    {
        std::throw_with_nested(FormatException(Utility::Format("The format of '{0}' is invalid.", format)));
    }
}
}
