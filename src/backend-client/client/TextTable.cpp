/*
 * Guards a map of texts with a mutex and hands out copies, never references.
 */
#include "backend-client/client/TextTable.h"

namespace WebClient
{
void TextTable::Set(const std::string& key, Text value)
{
    const std::lock_guard lock(_lock);
    _entries[key] = std::move(value);
}

void TextTable::SetAll(const TextTable& other)
{
    // Snapshot releases the other table's lock before Set takes this one's, so a table can even be
    // laid over itself.
    for (const auto& [key, value] : other.Snapshot())
        Set(key, value);
}

Text TextTable::Get(const std::string& key) const
{
    const std::lock_guard lock(_lock);
    const Text* value = _entries.Find(key);
    return value ? *value : Text();
}

TextTable::Map TextTable::Snapshot() const
{
    const std::lock_guard lock(_lock);
    return _entries;
}
}
