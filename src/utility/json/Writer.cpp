#include "utility/json/Writer.h"

#include "utility/json/Node.h"
#include "utility/json/SerializationException.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace Utility
{
namespace
{
// What the parser accepts. It also stops a cycle that is written without references.
constexpr int MaxDepth = 64;

// The length of the well-formed UTF-8 sequence that starts `text`, or 0.
std::size_t SequenceLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || text.size() < length)
        return 0;

    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (text[i] & 0x3F);
    }
    const bool overlong = code < (length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

void AppendEscape(std::string& out, char character)
{
    constexpr std::string_view special = "\"\\\b\f\n\r\t", letters = "\"\\bfnrt", digits = "0123456789abcdef";
    out.push_back('\\');
    if (const std::size_t index = special.find(character); index != special.npos)
        out.push_back(letters[index]);
    else
        out.append({'u', '0', '0', digits[character >> 4], digits[character & 15]});
}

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

// Bytes that are not UTF-8 become U+FFFD: whatever we store, we must be able to read again.
void AppendQuoted(std::string& out, std::string_view text)
{
    // What needs no change goes in whole runs: a profile holds long texts, and an answer holds a whole profile as one.
    out.reserve(out.size() + text.size() + 2);
    out.push_back('"');
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* next = run; next != end;)
    {
        const ByteKind kind = ByteKinds[static_cast<unsigned char>(*next)];
        if (kind == ByteKind::Plain)
            ++next;
        else if (const std::size_t length = kind == ByteKind::Beyond ? SequenceLength({next, end}) : 0)
            next += length;
        else
        {
            out.append(run, next - run);
            if (kind == ByteKind::Escaped)
                AppendEscape(out, *next);
            else
                out += "\xEF\xBF\xBD";
            run = ++next;
        }
    }
    out.append(run, end - run);
    out.push_back('"');
}
}

void Writer::Name(std::string_view name)
{
    BeginValue();
    AppendQuoted(_text, name);
    _text += _options.Indented ? ": " : ":";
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
    const auto [entry, isNew] = _ids.emplace(object, static_cast<int>(_ids.size()) + 1);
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
