#pragma once

#include <string>
#include <typeinfo>

namespace Utility
{
// A class's name without its namespace, for messages about a class that has no field list, such as an exception.
std::string ClassName(const std::type_info& type);
}
