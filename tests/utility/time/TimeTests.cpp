/*
 * Tests dates, time spans, the replaceable clock, a counting timer and the conversion between
 * frame rate and frame time. Texts are parsed and written back, so one comparison covers both
 * directions, and limits are tried at the last valid value and just beyond it. The local time test
 * changes the time zone of the whole process and puts it back at the end. The clock test likewise
 * removes the clock that it installed.
 */
#include "utility/Errors.h"
#include "utility/time/DateTime.h"
#include "utility/time/DateTimeService.h"
#include "utility/time/FloatTimer.h"
#include "utility/time/FpsValue.h"

#include <gtest/gtest.h>

namespace Utility
{
namespace
{
// Parses the text as T and writes it again, or gives "refused" if it does not parse.
template <class T>
std::string Rewritten(std::string_view text)
{
    const std::optional<T> value = T::TryParse(text);
    return value ? value->ToString() : "refused";
}

TEST(DateTime, ReadsFractionsAndZonesAndRefusesWhatIsNoDate)
{
    // An offset is subtracted to reach UTC: 01:00 at +02:30 becomes 22:30 on the day before.
    // Trailing zeros of a fraction are dropped, and a text without a zone is written without one.
    // The first moment of year 1 at +01:00 would fall before the earliest date, so it stops there.
    const std::pair<const char*, const char*> cases[] = {
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
        {"9999-12-31T23:59:59.9999999Z", "9999-12-31T23:59:59.9999999Z"},
        {"2024-02-29T10:20:30.500Z", "2024-02-29T10:20:30.5Z"},
        {"2024-02-29T10:20:30.0000001", "2024-02-29T10:20:30.0000001"},
        {"2024-01-01T01:00:00+02:30", "2023-12-31T22:30:00Z"},
        {"2024-02-28T23:00:00-01:00", "2024-02-29T00:00:00Z"},
        // The zone farthest ahead of UTC, where the new year begins first.
        {"2027-01-01T00:00:00+14:00", "2026-12-31T10:00:00Z"},
        {"0001-01-01T00:00:00+01:00", "0001-01-01T00:00:00Z"},
        {"2023-02-29T00:00:00", "refused"},
        {"0000-01-01T00:00:00", "refused"},
        {"2024-01-01T24:00:00", "refused"},
        {"2024-01-01T00:00:60", "refused"},
        {"2024-01-01T00:00:00+15:00", "refused"},
        {"2024-01-01T00:00:00Z!", "refused"},
        {"2024-01-01T", "refused"},
        {"", "refused"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Rewritten<DateTime>(text), expected) << text;
    // Ticks are tenths of a microsecond counted from the start of year 1: 719,162 days of
    // 864,000,000,000 ticks each.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
}

// A local time says how far it stands from UTC, so that what is written reads back as the same instant: also on either
// side of a change to or from summer time, and in the hour that the clocks show twice.
TEST(DateTime, ALocalTimeIsWrittenWithItsOffsetAndReadBackAsTheSameInstant)
{
    struct Case
    {
        const char* Zone;
        const char* Utc;
        const char* Local;
    };
    // In this notation the sign is reversed: UTC-03:30 is a zone three and a half hours ahead of
    // UTC. The two Berlin rows in October share the local time 02:30 and differ only in their
    // offset.
    const Case cases[] = {{"UTC-03:30", "2024-02-28T22:00:00Z", "2024-02-29T01:30:00+03:30"},
                          {"UTC+05", "2024-02-28T22:00:00Z", "2024-02-28T17:00:00-05:00"},
                          {"Europe/Berlin", "2027-03-28T00:59:59Z", "2027-03-28T01:59:59+01:00"},
                          {"Europe/Berlin", "2027-03-28T01:00:00Z", "2027-03-28T03:00:00+02:00"},
                          {"Europe/Berlin", "2027-10-31T00:30:00Z", "2027-10-31T02:30:00+02:00"},
                          {"Europe/Berlin", "2027-10-31T01:30:00Z", "2027-10-31T02:30:00+01:00"},
                          {"America/New_York", "2027-11-07T05:30:00Z", "2027-11-07T01:30:00-04:00"},
                          {"America/New_York", "2027-11-07T06:30:00Z", "2027-11-07T01:30:00-05:00"},
                          {"Asia/Kathmandu", "2026-12-31T18:15:00Z", "2027-01-01T00:00:00+05:45"}};
    // Copied into a string, because the pointer from getenv may not survive the setenv calls
    // below.
    const std::string zone = getenv("TZ") ? getenv("TZ") : "";
    for (const Case& c : cases)
    {
        setenv("TZ", c.Zone, 1);
        // Makes the C library read the changed variable.
        tzset();
        const DateTime utc = *DateTime::TryParse(c.Utc);
        const DateTime local = utc.ToLocalTime();
        EXPECT_EQ(local.ToIsoText(), c.Local) << c.Zone << " " << c.Utc;
        // In the repeated hour this works only if the local time remembers which of the two it is.
        EXPECT_EQ(local.ToUniversalTime().ToIsoText(), c.Utc) << c.Zone;
        EXPECT_EQ(DateTime::TryParse(local.ToIsoText())->Ticks(), utc.Ticks()) << c.Zone << " " << c.Utc;
    }
    // A time read off the local clock, with no instant behind it, is taken at the offset that the clock showed then.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // Clocks go forward at 02:00 that night, so 01:30 still stands one hour ahead of UTC.
    EXPECT_EQ(DateTime(2027, 3, 28, 1, 30, 0, DateTimeKind::Local).ToUniversalTime().ToIsoText(),
              "2027-03-28T00:30:00Z");
    // Later tests in the same process would otherwise run on Berlin time.
    zone.empty() ? unsetenv("TZ") : setenv("TZ", zone.c_str(), 1);
    tzset();
}

TEST(TimeSpan, ReadsWhatItWrites)
{
    // The last text is the longest span that 64-bit ticks can hold; one tick more is refused
    // below.
    for (const char* text : {"00:00:00", "-00:00:01.5000000", "3.04:05:06", "10675199.02:48:05.4775807"})
        EXPECT_EQ(Rewritten<TimeSpan>(text), text);
    for (const char* text : {"", "-", "00:60:00", "10675199.02:48:05.4775808", "99999999999999999999.00:00:00"})
        EXPECT_EQ(Rewritten<TimeSpan>(text), "refused") << text;
    // A custom pattern writes no sign, while "c" does. Literal text has to be quoted or escaped,
    // which is why the bare colon further down throws.
    EXPECT_EQ(TimeSpan::FromSeconds(-3725).ToString("h'h 'mm\\:ss"), "1h 02:05");
    EXPECT_EQ(TimeSpan::FromSeconds(-3725).ToString("c"), "-01:02:05");
    EXPECT_THROW(TimeSpan::FromSeconds(1).ToString("hh:mm"), FormatException);
}

TEST(Time, LeavingTheRangeThrows)
{
    const TimeSpan tick(1);
    EXPECT_THROW(DateTime::MinValue() - tick, ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue() + tick, ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::MaxValue() + tick, ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::FromDays(1e30), ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), ArgumentException);
}

TEST(DateTimeService, GivesTheInstalledTimeElseTheDevicesUtcTime)
{
    using GameEngine::DateTimeService;
    // Five seconds allow for a slow run, and the 90 added below are well outside them.
    const auto close = [](DateTime time) { return std::abs((time - DateTime::UtcNow()).TotalSeconds()) < 5; };
    EXPECT_TRUE(close(DateTimeService::GetDateTime()));
    EXPECT_EQ(DateTimeService::GetDateTime().Kind(), DateTimeKind::Utc);

    DateTimeService::SetImplementation([] { return DateTime(2030, 5, 6); });
    EXPECT_EQ(DateTimeService::GetDateTime(), DateTime(2030, 5, 6));
    DateTimeService::SetImplementation([] { return DateTime::UtcNow() + TimeSpan::FromSeconds(90); });
    EXPECT_FALSE(close(DateTimeService::GetDateTime()));
    DateTimeService::SetImplementation(nullptr);
    EXPECT_TRUE(close(DateTimeService::GetDateTime()));
}

TEST(FloatTimer, CarriesTheOvershootOver)
{
    FloatTimer timer;
    EXPECT_FALSE(timer.Count(0.75f, 1, true));
    // 0.75 and 1.5 make 2.25; reaching the limit takes 1 off and leaves 1.25. The next call passes
    // false, so it reports ready again without taking anything off.
    EXPECT_TRUE(timer.Count(1.5f, 1, true));
    EXPECT_TRUE(timer.Count(0, 1, false));
    EXPECT_EQ(timer.Value(), 1.25f);

    // Reaching the limit exactly is enough.
    timer.Init(0);
    EXPECT_FALSE(timer.Ready(0.5f));
    EXPECT_TRUE(timer.Count(0.5f, 0.5f, true));
    EXPECT_EQ(timer.Value(), 0);
    timer.Init(0.5f);
    EXPECT_TRUE(timer.Ready(0.5f));
}

TEST(FpsValue, NoFrameRateMeansNoFrameTime)
{
    FpsValue frames;
    frames.SetFramesPerSecond(0);
    EXPECT_EQ(frames.FrameTime(), 0);
    EXPECT_EQ(frames.FramesPerSecond(), std::numeric_limits<float>::max());
    frames.SetFramesPerSecond(50);
    EXPECT_FLOAT_EQ(frames.FrameTime(), 0.02f);
    frames.SetFrameTime(0.5f);
    EXPECT_EQ(frames.FramesPerSecond(), 2);
    frames.SetFrameTime(-2);
    EXPECT_EQ(frames.FrameTimeRaw, 0);
    // Writing the field directly bypasses the setter's clamp, so the getters have to cope with a
    // negative value themselves.
    frames.FrameTimeRaw = -1;
    EXPECT_EQ(frames.FrameTime(), 0);
    EXPECT_EQ(frames.FramesPerSecond(), std::numeric_limits<float>::max());
}
}
}
