#pragma once

#include "backend-client/model/Nullable.h"
#include "utility/json/Described.h"

#include <cstdint>

// Declares, in a record's public section, everything that follows from its field list: indented JSON, a text form
// with its secrets masked, member-wise equality and a hash. DESCRIBE_WIRE (WireFields.h) opens the list.
#define WIRE_RECORD(Type)                                                                                              \
    DESCRIBED(Type);                                                                                                   \
    std::string ToJson() const;                                                                                        \
    std::string ToString() const;                                                                                      \
    std::int32_t GetHashCode() const;                                                                                  \
    bool Equals(const Type& other) const;                                                                              \
    bool Equals(const Type* other) const                                                                               \
    {                                                                                                                  \
        return other && Equals(*other);                                                                                \
    }                                                                                                                  \
    bool operator==(const Type& other) const                                                                           \
    {                                                                                                                  \
        return Equals(other);                                                                                          \
    }                                                                                                                  \
    static_assert(true)
