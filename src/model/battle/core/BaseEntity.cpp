#include "model/battle/core/BaseEntity.h"

#include <boost/core/demangle.hpp>

namespace GameEngine
{
std::string ClassName(const std::type_info& type)
{
    const std::string name = boost::core::demangle(type.name());
    const std::size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

GameEngineException BaseEntity::GetException(std::string_view message, std::string_view method) const
{
    return {"[{0}] Fail! Entity {1} | {2}", method, *this, message};
}
}
