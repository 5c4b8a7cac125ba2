#pragma once

#include "utility/json/Json.h"
#include "utility/json/TypeRegistry.h"

// The model's JSON: profiles, gameplay answers, fits, purchases, log rows and the database are all written and read
// here. Records are compact, every member is written, and a subtype is made by the name in its "SubType".
namespace GameEngine::SerializationUtils
{
// Every class that a "SubType" may name. Stored data holds these names, so none may change.
const Utility::TypeRegistry& SubtypesSerializer();
// The class of that name. An unknown name throws GameEngineException.
const Utility::RecordType* FindSubtype(std::string_view name);

// The model's settings: compact, and every member written. A caller that needs a variant, such as the database with
// its reference ids, changes a copy of its own.
inline Utility::WriteOptions GetNewSettings()
{
    return {.Dialect = Utility::Dialect::Model};
}

// The settings that every model text is written with, made once.
inline const Utility::WriteOptions& Settings()
{
    static const Utility::WriteOptions settings = GetNewSettings();
    return settings;
}

template <class T>
std::string SerializeObject(const T& value, Utility::WriteOptions options = GetNewSettings())
{
    // A record is written as its run-time class, which is only known once it has been registered.
    SubtypesSerializer();
    return Utility::ToJson(value, options);
}

// A record comes back as a shared_ptr, which is null for the text "null". Anything else, such as a list, comes back
// by value.
template <class T>
auto DeserializeObject(std::string_view data)
{
    using Result = std::conditional_t<Utility::Described<T>, std::shared_ptr<T>, T>;
    return Utility::FromJson<Result>(data, Utility::Dialect::Model, FindSubtype);
}

template <class T>
void PopulateObject(std::string_view data, T& value)
{
    Utility::PopulateFromJson(data, value, Utility::Dialect::Model, FindSubtype);
}
}
