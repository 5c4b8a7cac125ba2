/*
 * Converts single values between JSON nodes and C++ variables: booleans, numbers, texts, dates,
 * durations, raw nodes and enumerations. ScalarType hands out one PlainType for each C++ type, and
 * its virtual methods forward to the Parse, Put, Show and HashOf that fit the type at compile
 * time. Enumerations go through EnumType instead, which works on 64-bit numbers and leaves typed
 * access to its subclass. Input that does not fit is reported through the Reader, and the code
 * after such a call relies on its not returning.
 */
#include "utility/json/Scalars.h"

#include "utility/time/DateTime.h"
#include "utility/time/TimeSpan.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Utility
{
namespace
{
// The whole text must be used up, so "12x", " 12" and "+5" give nothing. So does a number outside
// T, such as 300 or -1 for an unsigned char.
template <class T>
std::optional<T> ParseNumber(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

// A quoted "5" arrives as a Text node and is therefore no number.
bool MayBeNumber(const Node& node)
{
    return node.Type == Node::Kind::Number || node.Type == Node::Kind::Scalar;
}

// One Parse, Put, Show and HashOf for each kind of scalar.

void Parse(bool& value, const Node& node, Reader& reader)
{
    // Letter case counts here: "True", the form that Show prints, is refused.
    const bool unquoted = node.Type == Node::Kind::Boolean || node.Type == Node::Kind::Scalar;
    if (!unquoted || (node.Text != "true" && node.Text != "false"))
        reader.FailExpected(node, "true or false");
    value = node.Text == "true";
}

template <std::integral T>
void Parse(T& value, const Node& node, Reader& reader)
{
    // "5.0" is still five.
    std::string_view digits = node.Text;
    // Only this one ending is dropped. "5.00" and "5e0" still fail, because from_chars stops at
    // the point or the e and ParseNumber wants the whole text.
    if (digits.ends_with(".0"))
        digits.remove_suffix(2);

    const auto number = MayBeNumber(node) ? ParseNumber<T>(digits) : std::nullopt;
    // to_string promotes the char types to int, so their limits read as numbers, such as -128 to
    // 127.
    if (!number)
        reader.FailExpected(node, "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                                      std::to_string(std::numeric_limits<T>::max()));
    value = *number;
}

// A number too small for the type comes to 0, as other writers' readers take it: a float holds 1e-50 as 0. One too
// large is refused, because no rule expects infinity where a designer or a server meant a number.
template <std::floating_point T>
std::optional<T> ParseReal(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Even when the number is out of range, from_chars sets end behind it, so trailing characters
    // are caught here in both cases.
    if (end != text.data() + text.size() || (error != std::errc() && error != std::errc::result_out_of_range))
        return std::nullopt;
    if (error == std::errc())
        return value;

    // An out-of-range result does not say whether the number was too large or too small, so it is
    // read again in a type with more range. For a float, 1e-50 is below 1 and is cast to 0, while
    // 1e50 gives nothing.
    long double wider = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), wider).ec == std::errc())
        return std::abs(wider) < 1 ? std::optional(static_cast<T>(wider)) : std::nullopt;
    // Too far even for that: the sign of the exponent tells a tiny number from a huge one.
    const std::size_t exponent = text.find_first_of("eE");
    // So 1e-99999 goes on to become 0, and 1e99999 gives nothing.
    if (exponent == text.npos || !text.substr(exponent + 1).starts_with('-'))
        return std::nullopt;
    return text.starts_with('-') ? -T(0) : T(0);
}

template <std::floating_point T>
std::string ShowLargest()
{
    // Without a format, to_chars writes the shortest text that reads back as the same value,
    // 3.4028235e+38 for a float, so 32 characters are enough.
    char buffer[32];
    return {buffer, std::to_chars(buffer, std::end(buffer), std::numeric_limits<T>::max()).ptr};
}

// The error gives the range only if the text can be read as a long double but not as T, such as
// 1e50 for a float. Otherwise it just asks for a number.
template <std::floating_point T>
void Parse(T& value, const Node& node, Reader& reader)
{
    // These three may come as Text nodes, which MayBeNumber refuses. from_chars knows the
    // spellings itself, so ParseReal needs no case for them.
    const bool named = node.Text == "NaN" || node.Text == "Infinity" || node.Text == "-Infinity";
    const auto number = named || MayBeNumber(node) ? ParseReal<T>(node.Text) : std::nullopt;
    // Model JSON carries these as texts, but in a designer's file they can only be a slip that no rule expects.
    if (!number || (reader.GetDialect() == Dialect::Content && !std::isfinite(*number)))
        reader.FailExpected(node, number || !MayBeNumber(node) || !ParseReal<long double>(node.Text)
                                      ? "a number"
                                      : "a number from -" + ShowLargest<T>() + " to " + ShowLargest<T>());
    value = *number;
}

void Parse(std::string& value, const Node& node, Reader& reader)
{
    if (!node.IsText() && !node.IsNull())
        reader.FailExpected(node, "a text");
    // Null and an empty text both end as an empty string and cannot be told apart afterwards.
    value = node.IsNull() ? std::string() : node.Text;
}

template <OneOf<DateTime, TimeSpan> T>
void Parse(T& value, const Node& node, Reader& reader)
{
    const auto parsed = node.IsText() ? T::TryParse(node.Text) : std::nullopt;
    if (!parsed)
        reader.FailExpected(node, std::is_same_v<T, DateTime> ? "a date and time" : "a duration such as 01:30:00");
    value = *parsed;
}

// Serves ToText, and also Put for the kinds that JSON holds as texts. The char types count as
// arithmetic, so 65 shows as 65 and not as a letter.
template <class T>
std::string Show(const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else if constexpr (std::is_arithmetic_v<T>)
    {
        char buffer[32];
        return {buffer, std::to_chars(buffer, std::end(buffer), value).ptr};
    }
    else if constexpr (std::is_same_v<T, DateTime>)
        return value.ToIsoText();
    else if constexpr (std::is_same_v<T, TimeSpan>)
        return value.ToString();
    else
        return value;
}

// The order of the tests matters. The type traits count bool as unsigned and integral, so it comes
// first; unsigned types come before the other integers, or a value above the signed 64-bit maximum
// would be written as negative.
template <class T>
void Put(const T& value, Writer& writer)
{
    if constexpr (std::is_same_v<T, bool>)
        writer.Boolean(value);
    else if constexpr (std::is_floating_point_v<T>)
        writer.Number(value);
    else if constexpr (std::is_unsigned_v<T>)
        writer.Unsigned(value);
    else if constexpr (std::is_integral_v<T>)
        writer.Integer(value);
    else
        writer.Text(Show(value));
}

template <class T>
std::uint64_t HashOf(const T& value)
{
    if constexpr (std::is_integral_v<T>)
        return static_cast<std::uint64_t>(value);
    else if constexpr (OneOf<T, DateTime, TimeSpan>)
        return static_cast<std::uint64_t>(value.Ticks());
    else
        return std::hash<T>()(value);
}

// The untyped pointers must really lead to a T, because the casts check nothing.
template <class T>
struct PlainType final : Converter<T>
{
    static const T& Of(const void* value) { return *static_cast<const T*>(value); }

    void ReadValue(T& value, const Node& node, Reader& reader) const override { Parse(value, node, reader); }
    void WriteValue(const T& value, Writer& writer) const override { Put(value, writer); }
    bool Equals(const void* left, const void* right) const override { return Of(left) == Of(right); }
    // Keeps the low 32 bits, so a long long of 2^32 + 5 hashes like 5. Equal values still hash
    // alike.
    std::optional<std::uint32_t> Hash(const void* value) const override { return std::uint32_t(HashOf(Of(value))); }
    std::string ToText(const void* value) const override { return Show(Of(value)); }
    // A text's default is null, which only an optional text can be.
    bool IsDefault(const void* value) const override { return !std::is_same_v<T, std::string> && Of(value) == T(); }
};

// Keeps the node whole for later reading. Comparing, hashing and the text form are not overridden,
// so they throw as in ValueType.
template <>
struct PlainType<Node> final : Converter<Node>
{
    void ReadValue(Node& value, const Node& node, Reader&) const override { value = node; }
    void WriteValue(const Node& value, Writer& writer) const override { writer.Write(value); }
};

bool SameLetters(std::string_view left, std::string_view right)
{
    // Folds A to Z only, whatever the locale; other letters must match exactly.
    const auto lower = [](char letter) { return letter >= 'A' && letter <= 'Z' ? char(letter + 'a' - 'A') : letter; };
    return std::ranges::equal(left, right, {}, lower, lower);
}
}

template <Scalar T>
const ValueType& ScalarType()
{
    return InstanceOf<PlainType<T>>();
}

// The body of ScalarType is visible only in this file, so other files link against these
// instantiations. A type added to the Scalar concept needs its line here as well, or its users
// will not link.
template const ValueType& ScalarType<bool>();
template const ValueType& ScalarType<signed char>();
template const ValueType& ScalarType<unsigned char>();
template const ValueType& ScalarType<short>();
template const ValueType& ScalarType<unsigned short>();
template const ValueType& ScalarType<int>();
template const ValueType& ScalarType<unsigned>();
template const ValueType& ScalarType<long>();
template const ValueType& ScalarType<unsigned long>();
template const ValueType& ScalarType<long long>();
template const ValueType& ScalarType<unsigned long long>();
template const ValueType& ScalarType<float>();
template const ValueType& ScalarType<double>();
template const ValueType& ScalarType<std::string>();
template const ValueType& ScalarType<DateTime>();
template const ValueType& ScalarType<TimeSpan>();
template const ValueType& ScalarType<Node>();

void EnumType::Read(void* value, const Node& node, Reader& reader) const
{
    const std::int64_t number = Parse(node, reader);
    // Set may cut the number down to the enumeration's size, so it is read back and compared. In
    // an enumeration stored as an unsigned byte, 300 comes back as 44 and is refused, though the
    // value has been overwritten by then.
    Set(value, number);
    if (Get(value) != number)
        reader.Fail(node, "the number does not fit the enumeration");
}

std::int64_t EnumType::Parse(const Node& node, Reader& reader) const
{
    std::int64_t flags = 0;
    const bool isContent = reader.GetDialect() == Dialect::Content;
    if (node.IsList() && isContent)
    {
        if (!HoldsFlags())
            reader.FailExpected(node, ExpectedNames());
        // Each item passes through the whole of Parse, so it may be a name, a named number or
        // joined names. An empty list gives 0.
        for (const Node& item : node.Items)
            flags |= Parse(item, reader);
        return flags;
    }

    // The node's kind is not asked, so a quoted number counts too.
    if (const auto number = ParseNumber<std::int64_t>(node.Text))
    {
        // Model JSON writes a value that has no name as its number, but a designer who writes one means a name, and
        // the rules that switch on it know only the named ones. Flags are combined by naming them.
        const auto members = Members();
        // ParseName is called here for its error, which lists the names to choose from. With flags
        // 1 and 2 and no name for 3, a content file that says 3 ends there.
        if (reader.GetDialect() == Dialect::Content &&
            std::ranges::find(members, *number, &EnumMember::Value) == members.end())
            ParseName(node.Text, node, reader);
        return *number;
    }

    std::string_view rest = node.Text;
    // Model JSON takes joined names as it always has; elsewhere they must be flags.
    if (reader.GetDialect() != Dialect::Model && !HoldsFlags() && rest.find(',') != rest.npos)
        reader.FailExpected(node, ExpectedNames());
    // "Read, Write" is cut at the comma: "Read" is looked up, the comma and the spaces after it
    // go, and "Write" is left for the last line.
    for (std::size_t comma; (comma = rest.find(',')) != rest.npos;)
    {
        flags |= ParseName(rest.substr(0, comma), node, reader);
        // After a trailing comma the search finds nothing and returns npos; the minimum keeps the
        // cut within the text. A space before a comma stays part of the name.
        rest.remove_prefix(std::min(rest.find_first_not_of(' ', comma + 1), rest.size()));
    }
    return flags | ParseName(rest, node, reader);
}

std::int64_t EnumType::ParseName(std::string_view name, const Node& node, Reader& reader) const
{
    // The exact spelling goes first, so that members whose names differ only in letter case can
    // each be reached. In the looser search below, the first match wins.
    if (const auto exact = EnumValue(Members(), name))
        return *exact;

    for (const EnumMember& member : Members())
        if (node.IsText() && SameLetters(member.Name, name))
            return member.Value;
    reader.FailExpected(node, ExpectedNames());
}

std::string EnumType::ExpectedNames() const
{
    std::string names;
    // Red and Green give "one of Red, Green"; the lead-in is added while the text is still empty.
    for (const EnumMember& member : Members())
        names.append(names.empty() ? "one of " : ", ").append(member.Name);
    return names;
}

void EnumType::Write(const void* value, Writer& writer) const
{
    const std::int64_t number = Get(value);
    const auto members = Members();
    // If two members share a value, the first one listed is written. Combined flags without a name
    // of their own go out as one number.
    if (const auto named = std::ranges::find(members, number, &EnumMember::Value); named != members.end())
        writer.Text(named->Name);
    else
        writer.Integer(number);
}
}
