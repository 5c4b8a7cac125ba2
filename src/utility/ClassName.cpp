/*
 * Shortens a demangled type name to its last part.
 */
#include "utility/ClassName.h"

#include <boost/core/demangle.hpp>

namespace Utility
{
std::string ClassName(const std::type_info& type)
{
    const std::string name = boost::core::demangle(type.name());
    const std::size_t colon = name.rfind(':', name.find('<'));
    // For `a::B<c::D>` this keeps `B<c::D>`.
    return colon == name.npos ? name : name.substr(colon + 1);
}
}
