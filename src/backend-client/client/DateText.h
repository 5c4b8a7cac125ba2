#pragma once

#include "utility/json/ValueType.h"
#include "utility/time/DateTime.h"

// Dates in the forms that a server may ask for.
namespace WebClient
{
// "o" is ISO 8601 with seven decimals. In any other format y, M, d, H, m, s and f stand for the components, padded to
// the letter's count, and K for the zone.
std::string FormatDate(Utility::DateTime date, std::string_view format);

// For a member that carries a date without a time.
class OpenAPIDateConverter : public Utility::Converter<Utility::DateTime>
{
public:
    void ReadValue(Utility::DateTime& value, const Utility::Node& node, Utility::Reader& reader) const override;
    void WriteValue(const Utility::DateTime& value, Utility::Writer& writer) const override;
};
}
