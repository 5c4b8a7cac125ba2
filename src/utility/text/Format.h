#pragma once

#include "utility/Enum.h"

#include <initializer_list>
#include <optional>

// Composite formatting: Format("{0} of {1,5:F2}", name, share).
//
// A placeholder is {index[,width][:format]}; a negative width aligns left, and doubled braces stand for themselves.
// Numbers take D, X, F, N, P and G with an optional precision, or a pattern such as 0.0, 0.## or #,0. F, N, P and
// the patterns round halves away from zero, but G with a precision rounds the exact binary value (0.125 gives 0.12).
// None depends on the locale. Enumerations print by name, booleans as True or False, null and empty optionals as
// nothing, and a class through its ToString(format) or ToString().
// A malformed format throws FormatException.
namespace Utility
{
std::string FormatNumber(std::int64_t value, std::string_view format, int bits = 64);
std::string FormatNumber(std::uint64_t value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(double value, std::string_view format);

// A decimal int and nothing else, but for blanks around it; nothing for any other text or one beyond an int's range.
std::optional<int> ParseInteger(std::string_view text);

// One value's text.
template <class T>
std::string ToText(const T& value, std::string_view format = {})
{
    if constexpr (std::is_null_pointer_v<T> || std::is_same_v<T, std::nullopt_t>)
        return {};
    else if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else if constexpr (std::is_same_v<T, char>)
        return std::string(1, value);
    else if constexpr (std::is_floating_point_v<T>)
        return FormatNumber(value, format);
    else if constexpr (std::is_unsigned_v<T>)
        return FormatNumber(std::uint64_t{value}, format);
    else if constexpr (std::is_integral_v<T>)
        return FormatNumber(std::int64_t{value}, format, 8 * sizeof(T));
    else if constexpr (NamedEnum<T>)
        return EnumName(value);
    else if constexpr (std::is_enum_v<T>)
        return FormatNumber(static_cast<std::int64_t>(value), format);
    else if constexpr (std::is_same_v<T, const char*>)
        return value ? value : "";
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (requires { value.ToString(format); })
        return value.ToString(format);
    else if constexpr (requires { value.ToString(); })
        return value.ToString();
    else
        return value ? ToText(*value, format) : std::string();
}

// A view of one argument of any type. It must not outlive the value.
class FormatArgument
{
public:
    template <class T>
    FormatArgument(const T& value)
        : _value(&value),
          _toText([](const void* own, std::string_view format) { return ToText(*static_cast<const T*>(own), format); })
    {
    }

    std::string ToString(std::string_view format = {}) const { return _toText(_value, format); }

private:
    const void* _value;
    std::string (*_toText)(const void*, std::string_view);
};

// Takes over the formatting of every argument.
class ICustomFormatter
{
public:
    virtual ~ICustomFormatter() = default;
    virtual std::string Format(std::string_view format, const FormatArgument& arg) const = 0;
};

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments,
                       const ICustomFormatter* formatter = nullptr);

template <class... Args>
std::string Format(std::string_view format, const Args&... args)
{
    return FormatList(format, std::initializer_list<FormatArgument>{FormatArgument(args)...});
}

template <class... Args>
std::string Format(const ICustomFormatter& formatter, std::string_view format, const Args&... args)
{
    return FormatList(format, std::initializer_list<FormatArgument>{FormatArgument(args)...}, &formatter);
}
}
