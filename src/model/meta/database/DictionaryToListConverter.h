/*
 * Converts between a keyed map and a JSON list, taking the keys from the records themselves, so
 * they are not written separately.
 */
#pragma once

#include "model/meta/database/IKey.h"
#include "utility/json/Json.h"

namespace GameEngine
{
// Stores a map of records that know their own key as a plain list of the records.
template <IKey Value>
class DictionaryToListConverter final : public Utility::Converter<KeyedMap<Value>>
{
public:
    void ReadValue(KeyedMap<Value>& map, const Utility::Node& node, Utility::Reader& reader) const override
    {
        // Filled aside and moved over at the end, so that a refused list leaves the caller's map
        // as it was.
        KeyedMap<Value> read;
        for (const auto& value : Utility::ReadValue<List>(node, reader))
        {
            if (!value)
                reader.Fail(node, "an entry is null");
            // Add would throw on a duplicate as well, but this refusal names the node.
            if (ContainsKey(read, *value))
                reader.Fail(node, "two entries have the same key");
            Add(read, value);
        }
        map = std::move(read);
    }

    void WriteValue(const KeyedMap<Value>& map, Utility::Writer& writer) const override
    {
        List values;
        for (const auto& [key, value] : map)
            values.push_back(value);
        Utility::WriteValue(values, writer);
    }

private:
    using List = std::vector<std::shared_ptr<Value>>;
};
}
