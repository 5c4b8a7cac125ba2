#include "utility/json/TypeRegistry.h"

#include "utility/Errors.h"
#include "utility/json/RecordType.h"

namespace Utility
{
void TypeRegistry::Add(const RecordType& type)
{
    if (!_byName.emplace(type.Name(), &type).second)
        throw ArgumentException("The type " + type.Name() + " is already registered");
    _types.push_back(&type);
}

const RecordType* TypeRegistry::Find(std::string_view name) const
{
    const auto found = _byName.find(name);
    return found != _byName.end() ? found->second : nullptr;
}
}
