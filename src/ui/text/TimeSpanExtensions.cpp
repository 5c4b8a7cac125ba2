/*
 * Turns a time span into countdown text. LargestUnit picks the leading unit, and its value then
 * serves as the index into the format tables, or as the case of a switch. Most formats add the
 * next smaller unit, and anything below that is dropped. Seconds have no smaller unit, so they
 * need care wherever the next one is looked up.
 */
#include "ui/text/TimeSpanExtensions.h"

#include "utility/json/Fields.h"
#include "utility/text/Format.h"

namespace Game
{
using Utility::Format;
using Utility::TimeSpan;

DESCRIBE(CommonTimerShortCutData)
{
    BASE(WindowedDataAsset);
    FIELDS(dayShortCutLocal, hourShortCutLocal, minuteShortCutLocal, secondShortCutLocal);
}

namespace
{
// The values index the tables below and the array in Amount, so the order must match in all of
// them. A plain enum lets unit + 1 mean the next smaller unit.
enum Unit
{
    Day,
    Hour,
    Minute,
    Second
};

// A negative span has no component above zero, and so shows its seconds.
Unit LargestUnit(TimeSpan time)
{
    // Zero also ends at Second, so a countdown that has run out still shows its seconds.
    return time.Days() > 0 ? Day : time.Hours() > 0 ? Hour : time.Minutes() > 0 ? Minute : Second;
}

int Amount(TimeSpan time, int unit)
{
    // The sign is dropped, so five seconds past the end reads 5, not -5.
    return std::abs(std::array{time.Days(), time.Hours(), time.Minutes(), time.Seconds()}[unit]);
}
}

std::string TimeSpanExtensions::TimerVisualisation(TimeSpan time, float interval,
                                                   const CommonTimerShortCutData& timerData)
{
    constexpr std::string_view formats[] = {"<mspace={0}>{1:dd}</mspace>{2}:<mspace={3}>{4:hh}</mspace>{5}",
                                            "<mspace={0}>{1:hh}</mspace>{2}:<mspace={3}>{4:mm}</mspace>{5}",
                                            "<mspace={0}>{1:mm}</mspace>{2}:<mspace={3}>{4:ss}</mspace>{5}",
                                            "<mspace={0}>{1:ss}</mspace>{2}"};
    // The fifth entry keeps names[unit + 1] inside the array when the unit is Second; the seconds
    // format does not print it.
    const std::string names[] = {timerData.dayShortCutLocal.Value(), timerData.hourShortCutLocal.Value(),
                                 timerData.minuteShortCutLocal.Value(), timerData.secondShortCutLocal.Value(), ""};
    const Unit unit = LargestUnit(time);
    // For 1 hour 5 minutes the unit is Hour, which is 1: formats[1] prints the hours with names[1]
    // and the minutes with names[2].
    return Format(formats[unit], interval, time, names[unit], interval, time, names[unit + 1]);
}

std::string TimeSpanExtensions::TimerVisualisation(TimeSpan time, float interval)
{
    // The letters are part of the formats, so the placeholders are numbered differently from the
    // overload above; the last format uses just the first two arguments.
    constexpr std::string_view formats[] = {"<mspace={0}>{1:dd}</mspace>d:<mspace={2}>{3:hh}</mspace>h",
                                            "<mspace={0}>{1:hh}</mspace>h:<mspace={2}>{3:mm}</mspace>m",
                                            "<mspace={0}>{1:mm}</mspace>m:<mspace={2}>{3:ss}</mspace>s",
                                            "<mspace={0}>{1:ss}</mspace>s"};
    return Format(formats[LargestUnit(time)], interval, time, interval, time);
}

std::string TimeSpanExtensions::TimerVisualisation(TimeSpan time)
{
    constexpr std::string_view formats[] = {"{0} d : {1} h", "{0} h : {1} m", "{0} m : {1} s", "{0} s"};
    const Unit unit = LargestUnit(time);
    // 90 minutes gives "1 h : 30 m". For Second, Amount must not be asked for the next unit, as
    // its array ends there.
    return Format(formats[unit], Amount(time, unit), unit == Second ? 0 : Amount(time, unit + 1));
}

std::string TimeSpanExtensions::TimerFullNameVisualisation(TimeSpan time, float interval)
{
    const char* day = time.Days() == 1 ? "Day" : "Days";
    const char* hour = time.Hours() == 1 ? "Hour" : "Hours";
    switch (LargestUnit(time))
    {
    case Day:
        // Only the hours decide whether a second part follows: 2 days and 40 minutes shows just
        // the days.
        return time.Hours() == 0 ? Format("<mspace={0}>{1:%d}</mspace>{2}", interval, time, day)
                                 : Format("<mspace={0}>{1:%d}</mspace>{2}:<mspace={3}>{4:%h}</mspace>{5}", interval,
                                          time, day, interval, time, hour);
    case Hour:
        return time.Minutes() == 0 ? Format("<mspace={0}>{1:%h}</mspace>{2}", interval, time, hour)
                                   : Format("<mspace={0}>{1:%h}</mspace>Hours:<mspace={2}>{3:%m}</mspace>Min", interval,
                                            time, interval, time);
    case Minute:
        return time.Seconds() == 0 ? Format("<mspace={0}>{1:%m}</mspace> Min", interval, time)
                                   : Format("<mspace={0}>{1:%m}</mspace>Min:<mspace={2}>{3:%s}</mspace>Sec", interval,
                                            time, interval, time);
    // Reached for Second, so for zero and negative spans too.
    default: return Format("<mspace={0}>{1:%s}</mspace>Sec", interval, time);
    }
}

std::string TimeSpanExtensions::LBOpeningRoundedTime(TimeSpan time)
{
    constexpr std::string_view formats[] = {"{0:%d}", "{0:%h}", "{0:%m}", "{0:%s}"};
    // The smaller units are cut off, not rounded: 1 day 23 hours gives 1.
    return Format(formats[LargestUnit(time)], time);
}
}
