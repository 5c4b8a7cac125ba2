/*
 * Searches an enumeration's member table from the front, by number or by name.
 */
#include "utility/Enum.h"

#include <algorithm>

namespace Utility
{
std::string EnumName(std::span<const EnumMember> members, std::int64_t value)
{
    // Where two members share a value, the one listed first gives the name.
    const auto found = std::ranges::find(members, value, &EnumMember::Value);
    return found != members.end() ? std::string(found->Name) : std::to_string(value);
}

std::optional<std::int64_t> EnumValue(std::span<const EnumMember> members, std::string_view name)
{
    // The whole name must match, case included.
    const auto found = std::ranges::find(members, name, &EnumMember::Name);
    return found != members.end() ? std::optional(found->Value) : std::nullopt;
}
}
