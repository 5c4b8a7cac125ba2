#pragma once

#include <cstddef>
#include <string_view>

namespace Utility
{
// One character read from the front of UTF-8 text.
struct Utf8Character
{
    // U+FFFD where the bytes are not well-formed UTF-8.
    char32_t Code = 0;
    // The bytes that it takes up, 1 to 4. A sequence that is complete but stands for no character (an overlong form,
    // an encoded surrogate or a code beyond U+10FFFF) takes up its whole length; any other bad byte takes up one.
    std::size_t Length = 0;
    bool WellFormed = false;

    // DEL or a C0 or C1 control: what a terminal may take as a command, and no text of a name should hold.
    bool IsControl() const { return Code < U' ' || (Code >= U'\x7F' && Code <= U'\x9F'); }
};

// The character that `text` starts with. `text` must not be empty.
Utf8Character DecodeUtf8(std::string_view text);
}
