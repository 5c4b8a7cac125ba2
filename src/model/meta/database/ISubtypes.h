#pragma once

#include "utility/json/Described.h"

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
}
