#pragma once

#include "utility/Enum.h"
#include "utility/json/ValueType.h"

namespace Utility
{
class DateTime;
class TimeSpan;

template <class T, class... Others>
concept OneOf = (std::is_same_v<T, Others> || ...);

template <class T>
concept Scalar = OneOf<T, bool, signed char, unsigned char, short, unsigned short, int, unsigned, long, unsigned long,
                       long long, unsigned long long, float, double, std::string, DateTime, TimeSpan, Node>;

// Compiled once for each scalar, in Scalars.cpp. A Node field keeps its value unread.
template <Scalar T>
const ValueType& ScalarType();

// Written by name, or as a number when the value has none. Reading takes a name in any letter case or a number, and
// bit flags as names with commas between them. A content file may also give flags as a list, and a number only where
// it has a name. Outside model JSON, several names are taken only for an enumeration marked ENUM_FLAGS.
class EnumType : public ValueType
{
public:
    void Read(void* value, const Node& node, Reader& reader) const override;
    void Write(const void* value, Writer& writer) const override;
    void Copy(void* to, const void* from, CopyContext&) const override { Set(to, Get(from)); }
    bool Equals(const void* left, const void* right) const override { return Get(left) == Get(right); }
    std::optional<std::uint32_t> Hash(const void* value) const override { return std::uint32_t(Get(value)); }
    std::string ToText(const void* value) const override { return EnumName(Members(), Get(value)); }
    bool IsDefault(const void* value) const override { return Get(value) == 0; }

protected:
    virtual std::span<const EnumMember> Members() const = 0;
    virtual std::int64_t Get(const void* value) const = 0;
    virtual void Set(void* value, std::int64_t number) const = 0;
    virtual bool HoldsFlags() const = 0;

private:
    std::int64_t Parse(const Node& node, Reader& reader) const;
    std::int64_t ParseName(std::string_view name, const Node& node, Reader& reader) const;
    std::string ExpectedNames() const;
};
}
