#include "backend-client/client/DateText.h"

#include "utility/json/Json.h"
#include "utility/text/Format.h"

namespace WebClient
{
using Utility::DateTime;
using Utility::DateTimeKind;
using Utility::FormatException;
using Utility::TimeSpan;

namespace
{
constexpr std::array DayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array MonthNames{"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
constexpr int MostFractionDigits = 7;

std::string Padded(std::int64_t value, std::size_t digits)
{
    return Utility::ToText(value, "D" + std::to_string(digits));
}

std::string Name(const char* name, std::size_t count)
{
    return count == 3 ? std::string(name, 3) : name;
}

// How far the date's clock stands ahead of UTC: nothing for a UTC date, the device's zone for any other.
TimeSpan Offset(DateTime date)
{
    if (date.Kind() == DateTimeKind::Utc)
        return {};
    const DateTime local = date.Kind() == DateTimeKind::Local ? date : DateTime(date.Ticks(), DateTimeKind::Local);
    return local - local.ToUniversalTime();
}

std::string OffsetText(DateTime date, std::size_t count)
{
    const TimeSpan offset = Offset(date);
    const std::string sign = offset < TimeSpan::Zero() ? "-" : "+";
    const TimeSpan size = offset < TimeSpan::Zero() ? -offset : offset;
    if (count >= 3)
        return sign + size.ToString("hh':'mm");
    return sign + Padded(size.Hours(), count);
}

std::string Zone(DateTime date)
{
    if (date.Kind() == DateTimeKind::Unspecified)
        return {};
    return date.Kind() == DateTimeKind::Utc ? "Z" : OffsetText(date, 3);
}

// The single letters stand for whole patterns; their texts are those of the invariant culture.
std::string_view StandardPattern(char letter)
{
    switch (letter)
    {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
    case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK";
    case 'r':
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: throw FormatException(std::string("The date format ") + letter + " is not known");
    }
}

std::string Fraction(DateTime date, std::size_t count, bool dropZeros)
{
    if (count > MostFractionDigits)
        throw FormatException("A date format has more than seven digits of a second");
    std::string digits = Padded(date.Ticks() % TimeSpan::TicksPerSecond, MostFractionDigits).substr(0, count);
    if (dropZeros)
        digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

// Quoted text, from the quote at the start to the matching one. A backslash in it keeps the next letter.
std::size_t AppendQuoted(std::string& text, std::string_view format)
{
    const char quote = format.front();
    for (std::size_t position = 1; position < format.size(); ++position)
    {
        if (format[position] == quote)
            return position + 1;
        if (format[position] == '\\' && position + 1 < format.size())
            ++position;
        text += format[position];
    }
    throw FormatException("A date format leaves a quotation open");
}

// One component at the start of `format`: what it adds to `text`, and how many letters it took.
std::size_t AppendComponent(std::string& text, DateTime date, std::string_view format)
{
    const char letter = format.front();
    const std::size_t count = std::min(format.find_first_not_of(letter), format.size());
    const std::size_t upToTwo = std::min<std::size_t>(count, 2);
    switch (letter)
    {
    case 'y': text += count <= 2 ? Padded(date.Year() % 100, count) : Padded(date.Year(), count); return count;
    case 'M':
        text += count <= 2 ? Padded(date.Month(), count) : Name(MonthNames.at(date.Month() - 1), count);
        return count;
    case 'd': {
        const std::int64_t dayOfWeek = (date.Ticks() / TimeSpan::TicksPerDay + 1) % 7; // the first day was a Monday
        text += count <= 2 ? Padded(date.Day(), count) : Name(DayNames.at(dayOfWeek), count);
        return count;
    }
    case 'h': text += Padded((date.Hour() + 11) % 12 + 1, upToTwo); return count;
    case 'H': text += Padded(date.Hour(), upToTwo); return count;
    case 'm': text += Padded(date.Minute(), upToTwo); return count;
    case 's': text += Padded(date.Second(), upToTwo); return count;
    case 'f': text += Fraction(date, count, false); return count;
    case 'F': {
        const std::string digits = Fraction(date, count, true);
        if (digits.empty() && text.ends_with('.'))
            text.pop_back();
        text += digits;
        return count;
    }
    case 't':
        text += count == 1 ? std::string(date.Hour() < 12 ? "A" : "P") : date.Hour() < 12 ? "AM" : "PM";
        return count;
    case 'g': text += "A.D."; return count;
    case 'z': text += OffsetText(date, count); return count;
    case 'K': text += Zone(date); return 1;
    case '\'':
    case '"': return AppendQuoted(text, format);
    case '%':
        if (format.size() < 2 || format[1] == '%')
            throw FormatException("A date format ends in a lone %");
        return 1 + AppendComponent(text, date, format.substr(1, 1));
    case '\\':
        if (format.size() < 2)
            throw FormatException("A date format ends in a lone backslash");
        text += format[1];
        return 2;
    default: text += letter; return 1;
    }
}
}

std::string FormatDate(DateTime date, std::string_view format)
{
    if (format.size() == 1)
    {
        if (format == "U")
            date = date.ToUniversalTime();
        format = StandardPattern(format.front());
    }
    std::string text;
    while (!format.empty())
        format.remove_prefix(AppendComponent(text, date, format));
    return text;
}

void OpenAPIDateConverter::ReadValue(DateTime& value, const Utility::Node& node, Utility::Reader& reader) const
{
    value = Utility::ReadValue<DateTime>(node, reader);
}

void OpenAPIDateConverter::WriteValue(const DateTime& value, Utility::Writer& writer) const
{
    writer.Text(FormatDate(value, "yyyy-MM-dd"));
}
}
