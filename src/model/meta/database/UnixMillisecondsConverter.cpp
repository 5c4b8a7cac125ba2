/*
 * Stores dates as whole milliseconds since the Unix epoch. Reading checks the token, parses all of
 * its digits and adds them to the epoch; writing converts to universal time and subtracts it.
 * Dates before the epoch are refused both ways.
 */
#include "model/meta/database/UnixMillisecondsConverter.h"

#include "utility/json/SerializationException.h"
#include "utility/text/Format.h"

#include <charconv>

namespace GameEngine
{
using namespace Utility;

namespace
{
[[noreturn]] void Fail(std::string_view format, std::string_view subject = "DateTime")
{
    throw SerializationException(Format(format, subject));
}

// The kind of a token that is neither a whole number nor a text, in the words of the refusal.
std::string_view TokenName(const Node& node)
{
    switch (node.Type)
    {
    case Node::Kind::Boolean: return "Boolean";
    case Node::Kind::Number: return "Float";
    case Node::Kind::List: return "StartArray";
    case Node::Kind::Object: return "StartObject";
    default: return node.KindName();
    }
}

DateTime ReadDate(const Node& node)
{
    // Judged by spelling, not by value: 1500 passes, while 1500.0 and 1.5e3 are refused.
    const bool isInteger = node.Type == Node::Kind::Number && node.Text.find_first_of(".eE") == node.Text.npos;
    if (!isInteger && !node.IsText())
        Fail("Unexpected token parsing date. Expected Integer or String, got {0}.", TokenName(node));

    std::int64_t milliseconds = 0;
    const char* const last = node.Text.data() + node.Text.size();
    // The parse must reach the end of the text, so "12ab" is refused, as are an empty text and a
    // number too big for 64 bits.
    if (const auto [end, error] = std::from_chars(node.Text.data(), last, milliseconds);
        error != std::errc() || end != last)
        Fail("Cannot convert invalid value to {0}.");
    if (milliseconds < 0)
        Fail("Cannot convert value that is before Unix epoch of 00:00:00 UTC on 1 January 1970 to {0}.");
    return DateTime::UnixEpoch() + TimeSpan::FromMilliseconds(static_cast<double>(milliseconds));
}
}

template <class Date>
void UnixMillisecondsConverter<Date>::ReadValue(Date& value, const Node& node, Reader&) const
{
    // Only the optional form has a way to hold null.
    if (node.IsNull() && std::is_same_v<Date, DateTime>)
        Fail("Cannot convert null value to {0}.");
    value = node.IsNull() ? Date() : ReadDate(node);
}

template <class Date>
void UnixMillisecondsConverter<Date>::WriteValue(const Date& value, Writer& writer) const
{
    // Going through an optional lets one body serve both date types.
    const std::optional<DateTime> date = value;
    if (!date)
        return writer.Null();

    const TimeSpan sinceEpoch = date->ToUniversalTime() - DateTime::UnixEpoch();
    // Has to precede the division, which rounds toward zero and would turn half a millisecond
    // before the epoch into 0.
    if (sinceEpoch < TimeSpan::Zero())
        Fail("Cannot convert date value that is before Unix epoch of 00:00:00 UTC on 1 January 1970.");
    // Fractions of a millisecond are lost: 1.9 is written as 1.
    writer.Integer(sinceEpoch.Ticks() / TimeSpan::TicksPerMillisecond);
}

// The member templates are defined in this source file, so other date types would not link without
// a line here.
template class UnixMillisecondsConverter<DateTime>;
template class UnixMillisecondsConverter<std::optional<DateTime>>;
}
