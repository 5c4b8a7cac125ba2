/*
 * Computes durations in a wider type and narrows them to 64-bit ticks once they are known to fit,
 * throwing or clamping otherwise. Text output walks a format and takes each component without its
 * sign. Parsing reads the default layout back through a TimeText cursor and reports a failure as
 * an empty result.
 */
#include "utility/time/TimeSpan.h"

#include "utility/Errors.h"
#include "utility/time/TimeText.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace Utility
{
namespace
{
bool Fits(__int128 ticks)
{
    return ticks >= INT64_MIN && ticks <= INT64_MAX;
}

[[noreturn]] void ThrowTooLong()
{
    throw ArgumentOutOfRangeException("The duration is too long");
}

TimeSpan Checked(__int128 ticks)
{
    if (!Fits(ticks))
        ThrowTooLong();
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::string Component(TimeSpan span, char letter, std::size_t width)
{
    const auto padded = [width](int value) { return fmt::format("{:0{}}", std::abs(value), width); };
    switch (letter)
    {
    case 'd': return padded(span.Days());
    case 'h': return padded(span.Hours());
    case 'm': return padded(span.Minutes());
    case 's': return padded(span.Seconds());
    // Cut, not rounded: 0.129 seconds with two letters gives 12.
    case 'f': return fmt::format("{:07}", std::abs(span.Ticks() % TimeSpan::TicksPerSecond)).substr(0, width);
    default: throw FormatException(fmt::format("'{}' means nothing in the format of a duration", letter));
    }
}
}

TimeSpan TimeSpan::operator+(TimeSpan other) const
{
    return Checked(__int128(_ticks) + other._ticks);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const
{
    return Checked(__int128(_ticks) - other._ticks);
}

TimeSpan TimeSpan::operator*(double factor) const
{
    // A long double holds every tick count exactly.
    const long double ticks = std::round(static_cast<long double>(_ticks) * factor);
    // Written as a negation so that NaN fails too. The bound keeps the cast to 128 bits defined,
    // and Checked then applies the exact limit.
    if (!(std::abs(ticks) < 0x1p64L))
        ThrowTooLong();
    return Checked(static_cast<__int128>(ticks));
}

TimeSpan TimeSpan::ClampedFromMilliseconds(double value)
{
    if (std::isnan(value))
        return Zero();
    // Small enough for a double to hold exactly, so the product cannot pass the limit.
    constexpr auto most = static_cast<double>(INT64_MAX / TicksPerMillisecond);
    return FromMilliseconds(std::clamp(std::round(value), -most, most));
}

TimeSpan TimeSpan::ClampedFromSeconds(double value)
{
    if (std::isnan(value))
        return Zero();
    constexpr auto most = static_cast<double>(INT64_MAX / TicksPerSecond);
    // The lower limit is -INT64_MAX because INT64_MIN could not be negated.
    return std::abs(value) < most ? FromSeconds(value) : TimeSpan(value < 0 ? -INT64_MAX : INT64_MAX);
}

TimeSpan TimeSpan::Remaining(TimeSpan wait, TimeSpan passed)
{
    return TimeSpan(
        static_cast<std::int64_t>(std::clamp<__int128>(__int128(wait._ticks) - passed._ticks, 0, INT64_MAX)));
}

std::string TimeSpan::ToString() const
{
    // The sign is written once here because the components drop it: -90 seconds gives -00:01:30.
    return (_ticks < 0 ? "-" : "") + ToString(Days() != 0 ? "d'.'hh':'mm':'ss" : "hh':'mm':'ss") +
           (_ticks % TicksPerSecond != 0 ? ToString("'.'fffffff") : "");
}

std::string TimeSpan::ToString(std::string_view format) const
{
    if (format.empty() || format == "c")
        return ToString();

    std::string text;
    while (!format.empty())
    {
        const char first = format[0];
        std::size_t length = 1;
        if (first == '\\' && format.size() > 1)
            text += format[length++];
        else if (first == '\'' && format.find('\'', 1) != format.npos)
        {
            length = format.find('\'', 1) + 1;
            text += format.substr(1, length - 2);
        }
        else if (first != '%')
        {
            // A run of one letter is one component, padded to the run's length. An unprotected
            // colon or an unclosed quote also lands here and makes Component throw.
            length = std::min(format.find_first_not_of(first), format.size());
            text += Component(*this, first, length);
        }
        format.remove_prefix(length);
    }
    return text;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text)
{
    TimeText reader(text);
    const bool negative = reader.Skip('-');
    __int128 ticks = 0;
    // A point before the first colon ends the days, as in 1.02:03:04; a later one begins the
    // fraction.
    if (text.find('.') < text.find(':'))
    {
        ticks = __int128(reader.Number(1, 8, MaxValue().Days())) * TicksPerDay;
        reader.Expect('.');
    }
    ticks += reader.Clock();
    // Negating in 128 bits lets the smallest duration be read, as its positive counterpart does
    // not fit 64 bits.
    if (negative)
        ticks = -ticks;
    return reader.Succeeded() && Fits(ticks) ? std::optional(Checked(ticks)) : std::nullopt;
}
}
