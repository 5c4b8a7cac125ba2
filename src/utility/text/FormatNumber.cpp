/*
 * Turns numbers into text by a format that is either a letter with an optional precision or a
 * pattern of 0 and #. Integers first try the plain, zero-padded and hexadecimal forms, floats the
 * non-finite and general ones. What remains becomes a Decimal, and FormatDecimal hands it to
 * Arrange with a Layout built from the letter or the pattern. Arrange rounds the digits and then
 * adds sign, grouping, prefix and suffix.
 */
#include "utility/Errors.h"
#include "utility/text/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Utility
{
namespace
{
// A number as decimal digits. Rounding the digits of a float's shortest text, not its binary value, makes 2.675 give
// 2.68, as a reader expects.
struct Decimal
{
    bool Negative = false;
    std::string Digits;
    std::size_t Point = 0; // the count of digits before the decimal point

    // Text without a point puts Point at its end, where the erase removes nothing. -12.5 becomes
    // Negative, Digits 125 and Point 2. The text must not have an exponent.
    explicit Decimal(std::string_view text) : Negative(text.starts_with('-')), Digits(text.substr(Negative))
    {
        Point = std::min(Digits.find('.'), Digits.size());
        Digits.erase(Point, 1);
    }

    // Halves go away from zero. One digit is kept past the wanted ones and decides alone: 2.675 to
    // two decimals drops its 5 and carries 267 to 268.
    void Round(std::size_t decimals)
    {
        Digits.resize(Point + decimals + 1, '0');
        bool carry = Digits.back() >= '5';
        Digits.pop_back();
        for (auto digit = Digits.rbegin(); carry && digit != Digits.rend(); ++digit)
        {
            carry = *digit == '9';
            *digit = carry ? '0' : *digit + 1;
        }
        // The digits left were all nines: 9.99 to one decimal goes from 99 to 00 and then to 100
        // with Point 2, which reads 10.0.
        if (carry)
        {
            Digits.insert(0, 1, '1');
            ++Point;
        }
    }
};

struct Layout
{
    std::size_t FewestWhole = 1;
    // Must not exceed MostDecimals, because Arrange can trim the rounded decimals down to this
    // count but has no digits to add.
    std::size_t FewestDecimals = 0;
    std::size_t MostDecimals = 0;
    bool Grouped = false;
    bool Percent = false;
    std::string_view Prefix;
    std::string_view Suffix;
};

struct Standard
{
    char Letter; // upper case
    std::optional<std::size_t> Precision;
};

[[noreturn]] void Fail(std::string_view format)
{
    throw FormatException("'" + std::string(format) + "' is not a format for this number");
}

// One letter and up to two digits.
std::optional<Standard> ParseStandard(std::string_view format)
{
    if (format.empty())
        return Standard{'G'};
    // Clearing this bit makes an ASCII letter upper case and moves 0 and # out of the range A to
    // Z, so that patterns are told apart.
    const char letter = static_cast<char>(format[0] & ~0x20);
    if (letter < 'A' || letter > 'Z' || format.size() > 3 || format.find_first_not_of("0123456789", 1) != format.npos)
        return std::nullopt;
    if (format.size() == 1)
        return Standard{letter};
    return Standard{letter, std::stoul(std::string(format.substr(1)))};
}

std::string Arrange(Decimal number, const Layout& layout)
{
    // Moving the point multiplies by 100 without arithmetic. Round must follow, as it pads the
    // digits up to the new point: 0.5 goes from 05 to 050, which reads 50.
    if (layout.Percent)
        number.Point += 2;
    number.Round(layout.MostDecimals);

    std::string whole = number.Digits.substr(0, number.Point);
    // A whole part of zero loses all its digits here, and FewestWhole puts back as many as the
    // layout wants.
    whole.erase(0, whole.find_first_not_of('0'));
    whole.insert(0, std::max(layout.FewestWhole, whole.size()) - whole.size(), '0');
    // The signed length lets short numbers start at or below zero and skip the loop. 1234567 gets
    // a comma at 4 and then at 1.
    for (auto at = std::ssize(whole) - 3; layout.Grouped && at > 0; at -= 3)
        whole.insert(at, 1, ',');

    std::string decimals = number.Digits.substr(number.Point);
    decimals.resize(std::max(decimals.find_last_not_of('0') + 1, layout.FewestDecimals));

    // Judged after rounding, so that -0.001 with two decimals gives 0.00 and not -0.00.
    const bool showSign = number.Negative && number.Digits.find_first_not_of('0') != std::string::npos;
    return fmt::format("{}{}{}{}{}{}", showSign ? "-" : "", layout.Prefix, whole, decimals.empty() ? "" : ".", decimals,
                       layout.Suffix);
}

std::string ApplyPattern(const Decimal& number, std::string_view pattern)
{
    const std::size_t first = pattern.find_first_of("0#");
    if (first == pattern.npos)
        return std::string(pattern);
    // A point right before the first placeholder belongs to the number; otherwise .00 would print
    // it as part of the prefix.
    const std::size_t begin = first > 0 && pattern[first - 1] == '.' ? first - 1 : first;
    const std::size_t end = pattern.find_last_of("0#") + 1;

    const std::string_view digits = pattern.substr(begin, end - begin);
    const std::string_view whole = digits.substr(0, digits.find('.'));
    const std::string_view decimals = digits.substr(std::min(whole.size() + 1, digits.size()));
    // For #,##0.0# this means one whole digit or more, one or two decimals and grouping, so 1234.5
    // becomes 1,234.5.
    return Arrange(number, {.FewestWhole = std::size_t(std::ranges::count(whole, '0')),
                            .FewestDecimals = decimals.rfind('0') + 1,
                            .MostDecimals = decimals.size(),
                            .Grouped = whole.find(',') != whole.npos,
                            .Percent = pattern.find('%') != pattern.npos,
                            .Prefix = pattern.substr(0, begin),
                            .Suffix = pattern.substr(end)});
}

// The formats that integers and floats share.
std::string FormatDecimal(const Decimal& number, std::string_view format)
{
    const auto standard = ParseStandard(format);
    if (!standard)
        return ApplyPattern(number, format);

    const char letter = standard->Letter;
    if (letter != 'F' && letter != 'N' && letter != 'P')
        Fail(format);
    const std::size_t decimals = standard->Precision.value_or(2);
    return Arrange(number, {.FewestDecimals = decimals,
                            .MostDecimals = decimals,
                            .Grouped = letter != 'F',
                            .Percent = letter == 'P',
                            .Suffix = letter == 'P' ? " %" : ""});
}

std::string FormatInteger(const std::string& text, std::uint64_t bitPattern, std::string_view format)
{
    // A pattern leaves Letter at zero, which leads to the default case and so to FormatDecimal.
    const Standard standard = ParseStandard(format).value_or(Standard{});
    const std::size_t width = standard.Precision.value_or(1);
    switch (standard.Letter)
    {
    case 'G': return text;
    // D0 still asks for one digit, or zero would come out empty.
    case 'D': return Arrange(Decimal(text), {.FewestWhole = std::max<std::size_t>(width, 1)});
    case 'X':
        return format[0] == 'x' ? fmt::format("{:0{}x}", bitPattern, width) : fmt::format("{:0{}X}", bitPattern, width);
    default: return FormatDecimal(Decimal(text), format);
    }
}

// The shortest digits that read back as the value. They stay plain while the point falls within the digits or within
// the first 7 places of a float (15 of a double) and no more than three zeros follow it; otherwise they take the
// exponent form 1.5E+20 or 1E-05.
template <class Real>
std::string ShortestText(Real value)
{
    char buffer[64];
    const char* end = std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific).ptr;
    const std::string_view text(buffer, end);
    const std::size_t e = text.find('e');
    const bool negative = text.starts_with('-');
    std::string digits(text.substr(negative, e - negative));
    std::erase(digits, '.');
    const int exponent = std::stoi(std::string(text.substr(e + 1)));

    const int point = exponent + 1; // the count of digits before the point
    const int plainPlaces = std::is_same_v<Real, float> ? 7 : 15;
    std::string result = negative ? "-" : "";
    // The digit count can raise the limit, so no digits are hidden behind an exponent while the
    // point lies within them. As doubles, 1e14 has point 15 and stays plain, while 1e15 has 16 and
    // becomes 1E+15.
    if (point > std::max<int>(std::ssize(digits), plainPlaces) || point < -3)
    {
        result += digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "");
        return result + fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    }
    if (point <= 0)
        return result + "0." + std::string(-point, '0') + digits;
    if (point >= std::ssize(digits))
        return result + digits + std::string(point - digits.size(), '0');
    return result + digits.substr(0, point) + "." + digits.substr(point);
}

template <class Real>
std::string FormatReal(Real value, std::string_view format)
{
    // These have no digits for a Decimal to hold, so they ignore the format.
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";

    if (const auto standard = ParseStandard(format); standard && standard->Letter == 'G')
        return standard->Precision ? fmt::format("{:.{}G}", value, *standard->Precision) : ShortestText(value);

    char buffer[400]; // enough for any double without an exponent
    const char* end = std::to_chars(buffer, std::end(buffer), value, std::chars_format::fixed).ptr;
    return FormatDecimal(Decimal(std::string_view(buffer, end)), format);
}
}

std::string FormatNumber(std::int64_t value, std::string_view format, int bits)
{
    // The shift binds before the mask, which keeps the low `bits` bits so that a negative number
    // shows its own width in hexadecimal: -1 with 8 bits gives FF. `bits` must be 1 to 64.
    return FormatInteger(std::to_string(value), static_cast<std::uint64_t>(value) & UINT64_MAX >> (64 - bits), format);
}

std::string FormatNumber(std::uint64_t value, std::string_view format)
{
    return FormatInteger(std::to_string(value), value, format);
}

std::string FormatNumber(float value, std::string_view format)
{
    return FormatReal(value, format);
}

std::string FormatNumber(double value, std::string_view format)
{
    return FormatReal(value, format);
}
}
