#pragma once

#include "utility/Errors.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

// The game's own binary files (the baked pictures, the cache of parsed content) hold numbers as the machine does.
namespace Utility
{
template <class Number>
void AppendBytes(std::string& bytes, Number number)
{
    bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
}

// Reads such a file from the front, and refuses to read past its end.
class BytesReader
{
public:
    // The refusal says that `what` ends too soon.
    BytesReader(std::string_view bytes, std::string_view what) : _bytes(bytes), _what(what) {}

    template <class Number>
    Number Take()
    {
        Number number{};
        std::memcpy(&number, Take(sizeof number), sizeof number);
        return number;
    }

    const char* Take(std::size_t count)
    {
        if (count > Left())
            throw FormatException(std::string(_what) + " ends too soon");
        return _bytes.data() + std::exchange(_read, _read + count);
    }

    bool AtEnd() const { return _read == _bytes.size(); }
    std::size_t Left() const { return _bytes.size() - _read; }

private:
    std::string_view _bytes;
    std::string_view _what;
    std::size_t _read = 0;
};
}
