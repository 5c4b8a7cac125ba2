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
    return time.Days() > 0 ? Day : time.Hours() > 0 ? Hour : time.Minutes() > 0 ? Minute : Second;
}

int Amount(TimeSpan time, int unit)
{
    return std::abs(std::array{time.Days(), time.Hours(), time.Minutes(), time.Seconds()}[unit]);
}

std::string Spaced(int amount, float interval, std::string_view format = {})
{
    return Format("<mspace={0}>{1}</mspace>", interval, Utility::ToText(amount, format));
}

std::string TwoUnits(TimeSpan time, float interval, const std::array<std::string, 4>& names)
{
    const auto part = [&](int unit) { return Spaced(Amount(time, unit), interval, "D2") + names[unit]; };
    const Unit unit = LargestUnit(time);
    return unit == Second ? part(unit) : part(unit) + ":" + part(unit + 1);
}
}

std::string TimeSpanExtensions::TimerVisualisation(TimeSpan time, float interval,
                                                   const CommonTimerShortCutData& timerData)
{
    return TwoUnits(time, interval,
                    {timerData.dayShortCutLocal.Value(), timerData.hourShortCutLocal.Value(),
                     timerData.minuteShortCutLocal.Value(), timerData.secondShortCutLocal.Value()});
}

std::string TimeSpanExtensions::TimerVisualisation(TimeSpan time, float interval)
{
    return TwoUnits(time, interval, {"d", "h", "m", "s"});
}

std::string TimeSpanExtensions::TimerVisualisation(TimeSpan time)
{
    constexpr std::string_view formats[] = {"{0} d : {1} h", "{0} h : {1} m", "{0} m : {1} s", "{0} s"};
    const Unit unit = LargestUnit(time);
    return Format(formats[unit], Amount(time, unit), unit == Second ? 0 : Amount(time, unit + 1));
}

std::string TimeSpanExtensions::TimerFullNameVisualisation(TimeSpan time, float interval)
{
    const auto part = [&](Unit unit, const std::string& word) { return Spaced(Amount(time, unit), interval) + word; };
    const std::string hours = part(Hour, time.Hours() == 1 ? "Hour" : "Hours");
    switch (LargestUnit(time))
    {
    case Day: return part(Day, time.Days() == 1 ? "Day" : "Days") + (time.Hours() == 0 ? "" : ":" + hours);
    case Hour: return time.Minutes() == 0 ? hours : part(Hour, "Hours:") + part(Minute, "Min");
    case Minute: return time.Seconds() == 0 ? part(Minute, " Min") : part(Minute, "Min:") + part(Second, "Sec");
    default: return part(Second, "Sec");
    }
}

std::string TimeSpanExtensions::LBOpeningRoundedTime(TimeSpan time)
{
    return std::to_string(Amount(time, LargestUnit(time)));
}
}
