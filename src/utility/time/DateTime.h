#pragma once

#include "utility/time/TimeSpan.h"

namespace Utility
{
enum class DateTimeKind
{
    Unspecified,
    Utc,
    Local
};

// A date and time in ticks of 100 nanoseconds from the start of year 1, which is the default and means "never" in a
// profile. Comparing and subtracting ignore the kind. Leaving the years 1 to 9999 throws ArgumentOutOfRangeException.
class DateTime
{
public:
    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return {}; }
    static DateTime MaxValue();
    static DateTime UnixEpoch();

    // The device's clock. The model's rules read DateTimeService instead.
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }
    // Replaces the device's clock, for virtual time; null brings the real one back.
    static void SetDeviceClock(DateTime (*utcNow)());

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    // An unspecified kind is taken to be the one that needs converting.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }
    DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan(_ticks) + span).Ticks(), _kind); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }

    // ISO 8601 without trailing zeros in the fraction; then Z, the local offset or no zone, by kind.
    std::string ToIsoText() const;
    std::string ToString() const { return ToIsoText(); }
    // Text with an offset gives the same instant in UTC, so that it compares correctly with the game's clock.
    static std::optional<DateTime> TryParse(std::string_view text);

private:
    static constexpr std::int32_t UnknownOffset = INT32_MIN;

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
    // The seconds by which a local time that was made from an instant stood ahead of UTC. In the hour that is lived
    // twice when summer time ends, the clock alone cannot tell which of the two instants it shows.
    std::int32_t _localOffset = UnknownOffset;
};
}
