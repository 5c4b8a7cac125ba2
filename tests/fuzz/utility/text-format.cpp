// A translated text is a format that the game fills in: "{0} of {1,5:F2}". Any bytes given as such a format, filled
// with a whole number, a fraction, a word and a flag, are formatted or refused with FormatException. The first byte
// picks the fraction; the rest is the format. Doubled braces stand for themselves, so a text that was formatted, with
// its braces doubled, formats to itself again.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "utility/Errors.h"
#include "utility/text/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    constexpr double fractions[] = {0.25,
                                    -1234.5678,
                                    1e300,
                                    -0.0,
                                    1e-300,
                                    std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::quiet_NaN(),
                                    2147483647.5};
    const double fraction = fractions[data[0] % std::size(fractions)];
    const std::string_view format(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto filled = [&](std::string_view text) {
        const std::int64_t whole = std::numeric_limits<std::int64_t>::min();
        return Utility::Format(text, whole, fraction, "word", true, std::uint64_t{18446744073709551615u}, 7);
    };
    std::string text;
    try
    {
        text = filled(format);
    }
    catch (const Utility::FormatException&)
    {
        return 0;
    }
    std::string escaped;
    for (const char character : text)
    {
        escaped += character;
        if (character == '{' || character == '}')
            escaped += character;
    }
    if (filled(escaped) != text)
        __builtin_trap();
    return 0;
}
