#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Utility
{
// A duration in ticks of 100 nanoseconds. A result that does not fit throws ArgumentOutOfRangeException.
class TimeSpan
{
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    // These round to the nearest tick.
    static TimeSpan FromMilliseconds(double value) { return TimeSpan(TicksPerMillisecond) * value; }
    static TimeSpan FromSeconds(double value) { return TimeSpan(TicksPerSecond) * value; }
    static TimeSpan FromMinutes(double value) { return TimeSpan(TicksPerMinute) * value; }
    static TimeSpan FromHours(double value) { return TimeSpan(TicksPerHour) * value; }
    static TimeSpan FromDays(double value) { return TimeSpan(TicksPerDay) * value; }
    // For a time that data may set to anything: one too long for a duration stops at its limit, and not-a-number is
    // zero. The first rounds to the nearest millisecond, the second to the nearest tick.
    static TimeSpan ClampedFromMilliseconds(double value);
    static TimeSpan ClampedFromSeconds(double value);
    // What is left of a wait once so much of it has passed: never less than zero, and never more than the longest
    // duration, which the longest wait would pass when it counts from a start that the clock has not reached yet.
    static TimeSpan Remaining(TimeSpan wait, TimeSpan passed);

    constexpr std::int64_t Ticks() const { return _ticks; }

    // The components, as a clock shows them. All are negative for a negative duration.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return _ticks / TicksPerHour % 24; }
    constexpr int Minutes() const { return _ticks / TicksPerMinute % 60; }
    constexpr int Seconds() const { return _ticks / TicksPerSecond % 60; }
    constexpr int Milliseconds() const { return _ticks / TicksPerMillisecond % 1000; }

    constexpr double TotalDays() const { return double(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return double(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return double(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return double(_ticks) / TicksPerSecond; }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return Zero() - *this; }
    TimeSpan operator*(double factor) const;
    double operator/(TimeSpan other) const { return double(_ticks) / double(other._ticks); }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    // [-][days.]hh:mm:ss[.fffffff]
    std::string ToString() const;
    // d, h, m, s and f stand for the components without their sign, padded to the letter's count. % is dropped, and
    // a backslash or quotes protect other text.
    std::string ToString(std::string_view format) const;
    static std::optional<TimeSpan> TryParse(std::string_view text);

private:
    std::int64_t _ticks = 0;
};
}
