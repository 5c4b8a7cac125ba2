/*
 * Keeps a date as a count of ticks and works out calendar fields, local time and ISO text on
 * demand. The tick constructor throws outside the valid years, while zone conversion and parsing
 * clamp to the nearest valid date. The current time comes from a shared, replaceable function or
 * else the system clock. A local time made from an instant remembers its offset, which leads back
 * to the same instant.
 */
#include "utility/time/DateTime.h"

#include "utility/Errors.h"
#include "utility/time/TimeText.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>

namespace Utility
{
namespace
{
constexpr std::int64_t DaysBeforeUnixEpoch = 719'162;
constexpr std::int64_t EpochTicks = DaysBeforeUnixEpoch * TimeSpan::TicksPerDay;
constexpr std::int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;

std::atomic<DateTime (*)()> deviceClock;

// Writes exactly that many digits, with zeros in front.
char* PutDigits(char* out, std::int64_t number, int digits)
{
    for (int i = digits - 1; i >= 0; --i, number /= 10)
        out[i] = static_cast<char>('0' + number % 10);
    return out + digits;
}

std::optional<std::int64_t> DateTicks(int year, int month, int day)
{
    const auto date = std::chrono::year(year) / month / day;
    // The plain ints are tested too, because a chrono month or day need not hold more than 255 and
    // could wrap 257 to 1. ok() rejects days such as 30 February.
    if (year < 1 || year > 9999 || month > 12 || day > 31 || !date.ok())
        return std::nullopt;
    return EpochTicks + std::chrono::sys_days(date).time_since_epoch().count() * TimeSpan::TicksPerDay;
}

std::chrono::year_month_day Calendar(std::int64_t ticks)
{
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TicksPerDay - DaysBeforeUnixEpoch));
}

// The argument is an instant in UTC. The zone's rules at that moment decide the result, which is
// positive east of Greenwich.
std::int64_t LocalOffset(std::int64_t utcTicks)
{
    const std::time_t seconds = (utcTicks - EpochTicks) / TimeSpan::TicksPerSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_gmtoff * TimeSpan::TicksPerSecond;
}

DateTime Clamped(std::int64_t ticks, DateTimeKind kind)
{
    return DateTime(std::clamp<std::int64_t>(ticks, 0, MaxTicks), kind);
}
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind)
{
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentOutOfRangeException("The date lies outside the years 1 to 9999");
}

// An invalid date turns into tick -1, which the other constructor rejects. The time is added
// without limits of its own, so hour 24 gives midnight of the next day.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(DateTicks(year, month, day).value_or(-1), kind)
{
    *this += TimeSpan::FromHours(hour) + TimeSpan::FromMinutes(minute) + TimeSpan::FromSeconds(second);
}

DateTime DateTime::MaxValue()
{
    return DateTime(MaxTicks);
}

DateTime DateTime::UnixEpoch()
{
    return DateTime(EpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow()
{
    // Loaded once, so that a change between the test and the call cannot leave a null pointer to
    // call.
    if (const auto replacement = deviceClock.load())
        return replacement();
    const std::chrono::nanoseconds sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return UnixEpoch() + TimeSpan(sinceEpoch.count() / 100);
}

void DateTime::SetDeviceClock(DateTime (*utcNow)())
{
    deviceClock = utcNow;
}

int DateTime::Year() const
{
    return static_cast<int>(Calendar(_ticks).year());
}

int DateTime::Month() const
{
    return static_cast<int>(unsigned(Calendar(_ticks).month()));
}

int DateTime::Day() const
{
    return static_cast<int>(unsigned(Calendar(_ticks).day()));
}

DateTime DateTime::ToUniversalTime() const
{
    if (_kind == DateTimeKind::Utc)
        return *this;
    // Without a stored offset, the clock is first read as if it were UTC, and the offset is then
    // looked up again at the instant this suggests: two hours ahead, 10:00 asks about 10:00 and
    // then 08:00. Adding a span to a local time drops its stored offset, so the sum takes this
    // path too.
    const std::int64_t offset = _kind == DateTimeKind::Local && _localOffset != UnknownOffset
                                    ? _localOffset * TimeSpan::TicksPerSecond
                                    : LocalOffset(_ticks - LocalOffset(_ticks));
    return Clamped(_ticks - offset, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    if (_kind == DateTimeKind::Local)
        return *this;
    const std::int64_t offset = LocalOffset(_ticks);
    DateTime local = Clamped(_ticks + offset, DateTimeKind::Local);
    // A clamped time no longer stands at this offset from its instant, so it must not record it.
    if (local._ticks == _ticks + offset)
        local._localOffset = static_cast<std::int32_t>(offset / TimeSpan::TicksPerSecond);
    return local;
}

std::string DateTime::ToIsoText() const
{
    // By hand rather than through the general formats: every profile that is stored holds many of these.
    char buffer[32];
    char* end = buffer;
    const auto put = [&end](std::int64_t number, int digits) { end = PutDigits(end, number, digits); };
    const std::int64_t time = TimeOfDay().Ticks();
    put(Year(), 4);
    *end++ = '-';
    put(Month(), 2);
    *end++ = '-';
    put(Day(), 2);
    *end++ = 'T';
    put(time / TimeSpan::TicksPerHour, 2);
    *end++ = ':';
    put(time / TimeSpan::TicksPerMinute % 60, 2);
    *end++ = ':';
    put(time / TimeSpan::TicksPerSecond % 60, 2);
    if (const std::int64_t fraction = time % TimeSpan::TicksPerSecond)
    {
        *end++ = '.';
        // The fraction is not zero, so the trimming below stops at a digit before it reaches the
        // point: 5000000 becomes 5.
        put(fraction, 7);
        while (end[-1] == '0')
            --end;
    }

    std::string text(buffer, end);
    if (_kind == DateTimeKind::Utc)
        text += 'Z';
    else if (_kind == DateTimeKind::Local)
    {
        // Subtracting ignores the kinds and so yields the offset itself. The format drops its
        // sign, hence the one put in front.
        const TimeSpan offset = *this - ToUniversalTime();
        text += (offset < TimeSpan::Zero() ? "-" : "+") + offset.ToString("hh':'mm");
    }
    return text;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text)
{
    TimeText reader(text);
    const int year = reader.Number(4, 4, 9999);
    reader.Expect('-');
    const int month = reader.Number(2, 2, 12);
    reader.Expect('-');
    const int day = reader.Number(2, 2, 31);
    std::int64_t ticks = reader.Skip('T') ? reader.Clock() : 0;

    const bool hasZone = !reader.AtEnd();
    if (hasZone && !reader.Skip('Z'))
    {
        const bool west = reader.Skip('-');
        if (!west)
            reader.Expect('+');
        std::int64_t offset = reader.Number(2, 2, 14) * TimeSpan::TicksPerHour;
        reader.Skip(':');
        offset += reader.Number(2, 2, 59) * TimeSpan::TicksPerMinute;
        // A zone ahead of UTC is subtracted: 12:00:00+02:00 is 10:00 UTC.
        ticks += west ? offset : -offset;
    }

    const auto date = DateTicks(year, month, day);
    if (!date || !reader.Succeeded())
        return std::nullopt;
    // The offset may cross the first or last day: 0001-01-01T00:00:00+02:00 becomes tick 0 instead
    // of throwing.
    return Clamped(*date + ticks, hasZone ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}
}
