#pragma once

#include "utility/json/ValueType.h"
#include "utility/time/DateTime.h"

// Dates in the forms that a server may ask for.
namespace WebClient
{
// A format of one letter names a standard pattern ("o" is ISO 8601 with seven decimals); any other is a pattern of
// its own, in which y, M, d, h, H, m, s, f, F, t, g, z and K stand for the components and quotes and backslashes
// keep text as it is. Names and marks are the English ones. A malformed format throws FormatException.
std::string FormatDate(Utility::DateTime date, std::string_view format);

// For a member that carries a date without a time.
class OpenAPIDateConverter : public Utility::Converter<Utility::DateTime>
{
public:
    void ReadValue(Utility::DateTime& value, const Utility::Node& node, Utility::Reader& reader) const override;
    void WriteValue(const Utility::DateTime& value, Utility::Writer& writer) const override;
};
}
