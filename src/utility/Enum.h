#pragma once

#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Gives an enumeration's members their names in JSON, content files and formatted text. It stands at namespace scope,
// in the enumeration's own namespace (also for one that is nested in a class):
//
//     enum class Side { Left, Right };
//     ENUM_NAMES(Side, Left, Right)
#define ENUM_NAMES(Type, ...) BOOST_DESCRIBE_ENUM(Type, __VA_ARGS__)

// Marks a named enumeration whose members are bits that one value may combine. A content file, a request or an answer
// may join such names with commas (content may also list them); for any other enumeration they name exactly one
// member. It stands beside ENUM_NAMES.
#define ENUM_FLAGS(Type)                                                                                               \
    [[maybe_unused]] constexpr bool EnumHoldsFlags(Type*)                                                              \
    {                                                                                                                  \
        return true;                                                                                                   \
    }

namespace Utility
{
struct EnumMember
{
    std::string_view Name;
    std::int64_t Value;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { boost_enum_descriptor_fn(static_cast<E**>(nullptr)); };

namespace Detail
{
template <template <class...> class List, class... Descriptor>
constexpr auto ListEnumMembers(List<Descriptor...>)
{
    return std::array{EnumMember{Descriptor::name, static_cast<std::int64_t>(Descriptor::value)}...};
}

template <class E>
inline constexpr auto EnumTable = ListEnumMembers(decltype(boost_enum_descriptor_fn(static_cast<E**>(nullptr))){});
}

template <class E>
concept FlagsEnum = NamedEnum<E> && requires { EnumHoldsFlags(static_cast<E*>(nullptr)); };

template <NamedEnum E>
constexpr std::span<const EnumMember> EnumMembers()
{
    return Detail::EnumTable<E>;
}

// The member's name; for a value that has none, its number.
std::string EnumName(std::span<const EnumMember> members, std::int64_t value);
std::optional<std::int64_t> EnumValue(std::span<const EnumMember> members, std::string_view name);

template <NamedEnum E>
std::string EnumName(E value)
{
    return EnumName(EnumMembers<E>(), static_cast<std::int64_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name)
{
    const auto value = EnumValue(EnumMembers<E>(), name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}
}
