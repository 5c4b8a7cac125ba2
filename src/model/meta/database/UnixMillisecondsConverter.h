#pragma once

#include "utility/json/ValueType.h"
#include "utility/time/DateTime.h"

namespace GameEngine
{
// Stores a date, or an optional one, as whole milliseconds since the start of 1970 in UTC.
template <class Date = Utility::DateTime>
class UnixMillisecondsConverter final : public Utility::Converter<Date>
{
public:
    void ReadValue(Date& value, const Utility::Node& node, Utility::Reader&) const override;
    void WriteValue(const Date& value, Utility::Writer& writer) const override;
};

extern template class UnixMillisecondsConverter<Utility::DateTime>;
extern template class UnixMillisecondsConverter<std::optional<Utility::DateTime>>;
}
