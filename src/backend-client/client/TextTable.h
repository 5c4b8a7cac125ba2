#pragma once

#include "backend-client/model/Nullable.h"
#include "utility/collections/OrderedMap.h"

#include <mutex>

namespace WebClient
{
// A configuration's keys, prefixes or headers. It has a lock because the session writes a new token while a
// synchronous call on another thread may be reading the old one.
class TextTable
{
public:
    using Map = Utility::OrderedMap<std::string, Text>;

    TextTable(std::initializer_list<Map::value_type> entries = {}) : _entries(entries) {}

    void Set(const std::string& key, Text value);
    // Lays the other table's entries over this one's.
    void SetAll(const TextTable& other);
    // Null also when the key is missing.
    Text Get(const std::string& key) const;
    Map Snapshot() const;

private:
    mutable std::mutex _lock;
    Map _entries;
};
}
