#include "utility/json/Writer.h"

#include "utility/json/Node.h"
#include "utility/json/SerializationException.h"
#include "utility/text/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Utility
{
namespace
{
// What the parser accepts. It also stops a cycle that is written without references.
constexpr int MaxDepth = 64;

// The letter after the backslash, for the characters that have one. The other control characters are \u00XX.
constexpr std::array<char, 128> EscapeLetters = [] {
    std::array<char, 128> letters{};
    constexpr std::string_view special = "\"\\\b\f\n\r\t", letter = "\"\\bfnrt";
    for (std::size_t i = 0; i < special.size(); ++i)
        letters[static_cast<unsigned char>(special[i])] = letter[i];
    return letters;
}();

enum class ByteKind : std::uint8_t
{
    Plain,
    Escaped,
    // Starts a sequence that may or may not be UTF-8.
    Beyond
};

constexpr std::array<ByteKind, 256> ByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (std::size_t byte = 0; byte < kinds.size(); ++byte)
        kinds[byte] = byte < 0x20 || byte == '"' || byte == '\\' ? ByteKind::Escaped
                      : byte >= 0x80                             ? ByteKind::Beyond
                                                                 : ByteKind::Plain;
    return kinds;
}();

// The top bit of each of the eight bytes at `at` that is a control character, a quote, a backslash or beyond ASCII.
// Bytes after the first of those may be marked too, but none before it.
std::uint64_t NotPlain(const char* at)
{
    constexpr std::uint64_t ones = 0x0101010101010101, tops = 0x8080808080808080;
    const auto anyZero = [](std::uint64_t word) { return (word - ones) & ~word; };
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, at, sizeof bytes);
    if constexpr (std::endian::native == std::endian::big)
        bytes = __builtin_bswap64(bytes); // so that the first byte is the lowest
    const std::uint64_t control = (bytes - ones * 0x20) & ~bytes;
    return (control | anyZero(bytes ^ (ones * '"')) | anyZero(bytes ^ (ones * '\\')) | bytes) & tops;
}

// Whether every byte is written as it stands, as in names and GUIDs.
bool IsPlain(std::string_view text)
{
    if (text.size() < 8)
        return std::ranges::all_of(
            text, [](char byte) { return ByteKinds[static_cast<unsigned char>(byte)] == ByteKind::Plain; });
    // The last eight may overlap those before them.
    for (std::size_t at = 0; at < text.size() - 8; at += 8)
        if (NotPlain(text.data() + at))
            return false;
    return NotPlain(text.data() + text.size() - 8) == 0;
}

// Bytes that are not UTF-8 become U+FFFD: whatever we store, we must be able to read again.
void AppendQuoted(std::string& out, std::string_view text)
{
    if (IsPlain(text))
    {
        out.push_back('"');
        out.append(text);
        out.push_back('"');
        return;
    }

    // Written in place, into room for two bytes for each: what most bytes need at most. An answer holds a whole
    // profile as one text, with a quote every few characters, so this is done for every byte of every answer.
    const std::size_t start = out.size();
    out.resize(start + 2 * text.size() + 2);
    char* put = out.data() + start;
    const auto makeRoom = [&](std::size_t more) {
        const std::size_t used = put - out.data();
        out.resize(out.size() + more);
        put = out.data() + used;
    };

    *put++ = '"';
    const char* const end = text.data() + text.size();
    for (const char* next = text.data(); next != end;)
    {
        // Plain bytes go eight at a time, up to the first that is not. All eight are copied: there is room for them.
        if (end - next >= 8)
        {
            const std::uint64_t marks = NotPlain(next);
            std::memcpy(put, next, 8);
            const int plain = std::countr_zero(marks) / 8;
            put += plain;
            next += plain;
            if (plain == 8)
                continue;
        }
        const auto byte = static_cast<unsigned char>(*next);
        const ByteKind kind = ByteKinds[byte];
        if (kind == ByteKind::Plain)
            *put++ = *next++;
        else if (kind == ByteKind::Escaped)
        {
            constexpr std::string_view digits = "0123456789abcdef";
            *put++ = '\\';
            if (const char letter = EscapeLetters[byte])
                *put++ = letter;
            else
            {
                makeRoom(4);
                put = std::ranges::copy(std::array{'u', '0', '0', digits[byte >> 4], digits[byte & 15]}, put).out;
            }
            ++next;
        }
        else if (const Utf8Character character = DecodeUtf8({next, end}); character.WellFormed)
        {
            put = std::copy_n(next, character.Length, put);
            next += character.Length;
        }
        else
        {
            makeRoom(1);
            put = std::ranges::copy(std::string_view("\xEF\xBF\xBD"), put).out;
            ++next;
        }
    }
    *put++ = '"';
    out.resize(put - out.data());
}
}

void Writer::Name(std::string_view name)
{
    BeginValue();
    AppendQuoted(_text, name);
    _text.append(_options.Indented ? std::string_view(": ") : std::string_view(":"));
    _afterName = true;
}

void Writer::Integer(std::int64_t value)
{
    char buffer[24];
    Token({buffer, std::to_chars(buffer, std::end(buffer), value).ptr});
}

void Writer::Unsigned(std::uint64_t value)
{
    char buffer[24];
    Token({buffer, std::to_chars(buffer, std::end(buffer), value).ptr});
}

template <class Real>
void Writer::RealNumber(Real value)
{
    // JSON has no numbers for these; the reader takes the texts back.
    if (!std::isfinite(value))
        return Text(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");

    char buffer[32];
    const std::string_view shortest(buffer, std::to_chars(buffer, std::end(buffer), value).ptr);
    Token(shortest);
    if (shortest.find_first_of(".e") == shortest.npos)
        _text += ".0";
}

void Writer::Number(float value)
{
    RealNumber(value);
}

void Writer::Number(double value)
{
    RealNumber(value);
}

void Writer::Text(std::string_view text)
{
    BeginValue();
    AppendQuoted(_text, text);
}

void Writer::Write(const Node& node)
{
    switch (node.Type)
    {
    case Node::Kind::Null: return Null();
    case Node::Kind::Boolean:
    case Node::Kind::Number: return Token(node.Text);
    case Node::Kind::Text:
    case Node::Kind::Scalar: return Text(node.Text);
    case Node::Kind::List:
        BeginList();
        for (const Node& item : node.Items)
            Write(item);
        return EndList();
    case Node::Kind::Object:
        BeginObject();
        for (const auto& [name, value] : node.Members)
        {
            Name(name);
            Write(value);
        }
        return EndObject();
    }
}

std::pair<int, bool> Writer::Identify(const void* object)
{
    const auto [entry, isNew] = _ids.emplace(object, static_cast<int>(_ids.size()) + _unshared + 1);
    return {entry->second, isNew};
}

void Writer::Open(char bracket)
{
    BeginValue();
    if (++_depth > MaxDepth)
        throw SerializationException("Cannot write JSON: the value contains itself or is nested too deeply");
    _text += bracket;
    _afterValue = false;
}

void Writer::Close(char bracket)
{
    --_depth;
    if (_afterValue)
        NewLine();
    _text += bracket;
    _afterValue = true;
}

void Writer::Token(std::string_view token)
{
    BeginValue();
    _text += token;
}

void Writer::BeginValue()
{
    if (!std::exchange(_afterName, false) && _depth > 0)
    {
        if (_afterValue)
            _text += ',';
        NewLine();
    }
    _afterValue = true;
}

void Writer::NewLine()
{
    if (_options.Indented)
        _text.append(1, '\n').append(2 * _depth, ' ');
}
}
