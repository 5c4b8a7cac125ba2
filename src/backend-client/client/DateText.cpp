#include "backend-client/client/DateText.h"

#include "utility/json/Json.h"
#include "utility/text/Format.h"

namespace WebClient
{
using Utility::DateTime;

namespace
{
std::string Zone(DateTime date)
{
    const std::string iso = date.ToIsoText();
    return iso.substr(std::min(iso.find_first_of("Z+-", iso.find('T')), iso.size()));
}

std::string FormatComponent(DateTime date, char letter, std::size_t count)
{
    const std::string padded = "D" + std::to_string(count);
    switch (letter)
    {
    case 'y': return Utility::ToText(count <= 2 ? date.Year() % 100 : date.Year(), padded);
    case 'M': return Utility::ToText(date.Month(), padded);
    case 'd': return Utility::ToText(date.Day(), padded);
    case 'H': return Utility::ToText(date.Hour(), padded);
    case 'm': return Utility::ToText(date.Minute(), padded);
    case 's': return Utility::ToText(date.Second(), padded);
    case 'f': return Utility::ToText(date.Ticks() % Utility::TimeSpan::TicksPerSecond, "D7").substr(0, count);
    case 'K': return Zone(date);
    default: return std::string(count, letter);
    }
}
}

std::string FormatDate(DateTime date, std::string_view format)
{
    if (format == "o" || format == "O")
        format = "yyyy-MM-ddTHH:mm:ss.fffffffK";

    std::string text;
    while (!format.empty())
    {
        const std::size_t count = std::min(format.find_first_not_of(format.front()), format.size());
        text += FormatComponent(date, format.front(), count);
        format.remove_prefix(count);
    }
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
