#pragma once

#include "utility/json/Described.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace Utility
{
// Classes by name, for text that says which class it holds. Each library fills one in an explicit function,
// because a linker drops statics that would register themselves.
class TypeRegistry
{
public:
    template <Described... T>
    void Add()
    {
        (Add(T::Schema()), ...);
    }
    // Adding a class again changes nothing, so a library's types may be registered by each part that needs
    // them; another class under a name that is already taken throws.
    void Add(const RecordType& type);

    const RecordType* Find(std::string_view name) const;
    // In the order in which they were added.
    const std::vector<const RecordType*>& All() const { return _types; }

private:
    std::vector<const RecordType*> _types;
    std::unordered_map<std::string_view, const RecordType*> _byName;
};
}
