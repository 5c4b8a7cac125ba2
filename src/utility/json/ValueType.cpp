/*
 * Gives the optional operations a default that throws, so a field type without one of them still
 * compiles and fails only when that operation is called on it.
 */
#include "utility/json/ValueType.h"

#include "utility/Errors.h"

namespace Utility
{
void ValueType::Write(const void*, Writer&) const
{
    throw NotSupportedException("This kind of field cannot be written as JSON");
}

bool ValueType::Equals(const void*, const void*) const
{
    throw NotSupportedException("This kind of field cannot be compared");
}

std::optional<std::uint32_t> ValueType::Hash(const void*) const
{
    throw NotSupportedException("This kind of field cannot be hashed");
}

std::string ValueType::ToText(const void*) const
{
    throw NotSupportedException("This kind of field has no text form");
}
}
