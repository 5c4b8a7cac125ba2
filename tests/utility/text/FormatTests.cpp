/*
 * Tests the text formatter against a table of expected texts, then its refusal of malformed
 * formats, then a formatter with named rules of its own. Such a rule wraps a number format in a
 * prefix and a suffix, and formats that match no rule fall through to the ordinary ones.
 */
#include "utility/Errors.h"
#include "utility/text/CustomFormatter.h"

#include <gmock/gmock.h>

namespace Utility
{
namespace
{
enum class Side
{
    Left
};
// Only Left has a name, so Side(7) in the table below is written as its number.
ENUM_NAMES(Side, Left)

TEST(Format, WritesValuesAsTheTextsExpect)
{
    // Halves round away from zero: 2.5 gives 3, -0.5 gives -1 and 0.125 gives 0.13, all of them
    // exact in binary and so true ties. A positive width pads on the left, a negative one on the
    // right, and a width that is too small cuts nothing off. Padding counts characters rather than
    // bytes: "ä" gets two spaces to fill three places.
    const std::pair<std::string, const char*> cases[] = {
        {Format("{0} {1} {2}", 0.1f, 0.25, 100.f), "0.1 0.25 100"},
        {Format("{0} {1} {2} {3}", 1e7f, 16777216.f, 1e15, 123456789.f), "1E+07 16777216 1E+15 1.2345679E+08"},
        {Format("{0} {1} {2}", 0.0001f, -0.000025f, 1e-300), "0.0001 -2.5E-05 1E-300"},
        {Format("{0:F0} {1:F0} {2:F2}", 2.5, -0.5, 0.125), "3 -1 0.13"},
        {Format("{0:N0} {1:N0} {2:N2}", 999, -1234567, 999.999), "999 -1,234,567 1,000.00"},
        {Format("{0:0.0} {1:0.##} {2:0.##} {3:00}", 12.34f, 1.5, 1.999, 7), "12.3 1.5 2 07"},
        {Format("{0:F} {1:N} {2:P0} {3:0.0#} {4:0.0#} {5:0.0#}", 2.5, 1234, 0.256, 1, 1.25, 1.254),
         "2.50 1,234.00 26 % 1.0 1.25 1.25"},
        {Format("{0:D3} {1:X}", -5, -1), "-005 FFFFFFFF"},
        {Format("{0:N0}", INT64_MIN), "-9,223,372,036,854,775,808"},
        // A negative number that rounds to nothing shows no sign; a pattern with no digits is only itself.
        {Format("{0:F2} {1:0.0} {2:N0} {3:kg}", -0.001, -0.01f, -0.4, 5), "0.00 0.0 0 kg"},
        {Format("{0} {1:F2} {2:0.0}", NAN, INFINITY, -INFINITY), "NaN Infinity -Infinity"},
        {Format("{0} {1:N0}", std::numeric_limits<double>::quiet_NaN(), -INFINITY), "NaN -Infinity"},
        {Format("[{1,4}|{0,-3}|{1,1}]", "ä", 42), "[  42|ä  |42]"},
        {Format("{{{0}}} {{0}}", 1), "{1} {0}"},
        {Format("{0} {1} {2} <{3}>", Side::Left, Side(7), true, std::optional<int>()), "Left 7 True <>"}};
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, expected);
}

TEST(Format, RefusesAMalformedText)
{
    // One argument is passed, so {1} is already past the end, and the long width does not fit in
    // an int.
    for (const char* format : {"{", "}", "{0", "{}", "{1}", "{-1}", "{a}", "{0,}", "{0,99999999999}", "{0:Q}"})
        EXPECT_THROW(Format(format, 1), FormatException) << format;
}

TEST(Format, ACustomFormatterTriesItsRulesFirst)
{
    CustomFormatter formatter;
    formatter.FormattingRules["hp"] = {"hp", "x=", "0.0", "ms"};
    EXPECT_EQ(Format(formatter, "{0:hp} {0:F0} {0}", 12.34), "x=12.3ms 12 12.34");
    EXPECT_THAT([&] { Format(formatter, "{0:Q}", 1); },
                testing::ThrowsMessage<FormatException>("The format of 'Q' is invalid."));
    try
    {
        Format(formatter, "{0:Q}", 1);
    }
    catch (const FormatException& failure)
    {
        // Rethrowing does nothing when no error is nested, so this fails if the cause was dropped.
        EXPECT_THROW(std::rethrow_if_nested(failure), FormatException) << "it carries the error underneath";
    }

    // A broken rule is the designer's own error, passed on as it comes.
    formatter.FormattingRules["bad"] = {"bad", "<", "Q", ">"};
    EXPECT_THAT([&] { Format(formatter, "{0:bad}", 1); },
                testing::Throws<FormatException>(
                    testing::Property(&FormatException::what, testing::Not(testing::HasSubstr("'bad'")))));
}
}
}
