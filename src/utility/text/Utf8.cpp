/*
 * Decodes one character by counting the lead byte's set top bits and folding in six bits per
 * following byte.
 */
#include "utility/text/Utf8.h"

#include <bit>

namespace Utility
{
Utf8Character DecodeUtf8(std::string_view text)
{
    constexpr char32_t replacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = std::countl_one(lead);
    if (length == 0)
        return {lead, 1, true};
    // A count of 1 is a continuation byte without its lead.
    if (length == 1 || length > 4 || length > text.size())
        return {replacement, 1, false};

    // Keeps the lead's payload bits: E2 82 AC builds 2, then 82, then 20AC.
    char32_t code = lead & (0x7F >> length);
    for (const char next : text.substr(1, length - 1))
    {
        if ((next & 0xC0) != 0x80)
            return {replacement, 1, false};
        code = code << 6 | (next & 0x3F);
    }
    constexpr char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < smallestOfLength[length] || code > 0x10FFFF || surrogate)
        return {replacement, length, false};
    return {code, length, true};
}
}
