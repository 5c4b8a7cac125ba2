#pragma once

#include "utility/json/SerializationException.h"
#include "utility/json/TypeOf.h"

// The front door of the binding: any bindable value to JSON text and back.
namespace Utility
{
template <class T>
void WriteValue(const T& value, Writer& writer)
{
    if constexpr (Described<T>)
        T::Schema().WriteShared(&value, writer);
    else
        TypeOf<T>().Write(&value, writer);
}

template <class T>
std::string ToJson(const T& value, WriteOptions options = {})
{
    Writer writer(options);
    WriteValue(value, writer);
    return writer.Take();
}

// For converters: reads one node as a T, within the current reading.
template <class T>
T ReadValue(const Node& node, Reader& reader)
{
    T value{};
    TypeOf<T>().Read(&value, node, reader);
    return value;
}

// Reads into an existing value. Members that the text lacks keep what they hold; lists and maps are replaced.
template <class T>
void PopulateFromJson(std::string_view text, T& value, Dialect dialect = Dialect::Model,
                      Reader::SubtypeFinder findSubtype = {})
{
    Reader reader(dialect, std::move(findSubtype));
    TypeOf<T>().Read(&value, ParseJson(text), reader);
}

// Ask for a shared_ptr<Base> to get the class that the text names, or null.
template <class T>
T FromJson(std::string_view text, Dialect dialect = Dialect::Model, Reader::SubtypeFinder findSubtype = {})
{
    T value{};
    PopulateFromJson(text, value, dialect, std::move(findSubtype));
    return value;
}
}
