#pragma once

#include "utility/json/Described.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>

namespace GameEngine
{
// A record whose JSON names its class in a first member, "SubType", so that it can be read back through a pointer to
// its base. Every concrete class is listed in SerializationUtils.cpp.
class ISubtypes
{
public:
    DESCRIBED(ISubtypes);
    virtual ~ISubtypes() = default;

    // The name of the run-time class, without its namespace.
    std::string SubType() const;
};

inline namespace ISubtypesExtensions
{
// The class name of a record that may be missing: none for no record.
inline std::optional<std::string> GetSubType(const ISubtypes* value)
{
    return value ? std::optional<std::string>(value->SubType()) : std::nullopt;
}
template <std::derived_from<ISubtypes> T>
std::optional<std::string> GetSubType(const std::shared_ptr<T>& value)
{
    return GetSubType(value.get());
}
}
}
