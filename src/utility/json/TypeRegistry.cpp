/*
 * Keeps described classes by name and in the order of adding, without owning them.
 */
#include "utility/json/TypeRegistry.h"

#include "utility/Errors.h"
#include "utility/json/RecordType.h"

namespace Utility
{
void TypeRegistry::Add(const RecordType& type)
{
    // The key is a view of the type's own name, so the type must outlive the registry.
    const auto [found, added] = _byName.emplace(type.Name(), &type);
    if (added)
        _types.push_back(&type);
    else if (found->second != &type)
        throw ArgumentException("The type " + type.Name() + " is already registered");
}

const RecordType* TypeRegistry::Find(std::string_view name) const
{
    const auto found = _byName.find(name);
    return found != _byName.end() ? found->second : nullptr;
}
}
