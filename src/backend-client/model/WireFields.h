/*
 * Holds what the source files of wire records share. DESCRIBE_WIRE defines the declared members on
 * top of the record's Schema() and ends in an open DESCRIBE, so the braces that follow it in a
 * source file are the field list. IndentedJson and RequireProperty serve the records' members and
 * constructors, and the Binding lets one record hold another through a Nullable.
 */
#pragma once

#include "backend-client/model/WireRecord.h"
#include "utility/json/Fields.h"
#include "utility/json/Json.h"

// For the source files of wire records: defines what WIRE_RECORD declared, and opens the field list.
#define DESCRIBE_WIRE(Type)                                                                                            \
    std::string Type::ToJson() const                                                                                   \
    {                                                                                                                  \
        return IndentedJson(*this);                                                                                    \
    }                                                                                                                  \
    std::string Type::ToString() const                                                                                 \
    {                                                                                                                  \
        return Schema().ToText(this);                                                                                  \
    }                                                                                                                  \
    std::int32_t Type::GetHashCode() const                                                                             \
    {                                                                                                                  \
        return static_cast<std::int32_t>(*Schema().Hash(this));                                                        \
    }                                                                                                                  \
    bool Type::Equals(const Type& other) const                                                                         \
    {                                                                                                                  \
        return Schema().Equals(this, &other);                                                                          \
    }                                                                                                                  \
    DESCRIBE(Type)

namespace WebClient
{
// The dialect and the indentation are fixed here for every record that uses DESCRIBE_WIRE, and for
// GetLogsQuery, which calls this directly.
template <class Record>
std::string IndentedJson(const Record& record)
{
    return Utility::ToJson(record, {.Dialect = Utility::Dialect::Wire, .Indented = true});
}

// Throws only for an absent value, so empty text passes. For a null level the message is
// "levelGuid is a required property for ", the record's Name(), then " and cannot be null"; the
// name is therefore given in its wire spelling, not as the member is called.
inline void RequireProperty(const Text& value, const std::string& name, const Utility::RecordType& record)
{
    if (!value)
        throw Utility::ArgumentNullException(name + " is a required property for " + record.Name() +
                                             " and cannot be null");
}
}

// Treats a Nullable member as a shared record whose type is erased to void. T needs a Schema() of
// its own.
template <class T>
struct Utility::Binding<WebClient::Nullable<T>> final : SharedType
{
    using Pointer = WebClient::Nullable<T>;

    static const ValueType& Type() { return InstanceOf<Binding>(); }

    const RecordType& Record() const override { return T::Schema(); }
    // The star applies to the raw pointer, not to the Nullable, so an empty member comes back as a
    // null pointer instead of throwing. The result shares ownership with the member.
    std::shared_ptr<void> Get(const void* pointer) const override { return *static_cast<const Pointer*>(pointer); }
    // The cast is not checked at run time: the record must really be a T, the type that Record()
    // describes. A null record empties the member.
    void Set(void* pointer, std::shared_ptr<void> record) const override
    {
        *static_cast<Pointer*>(pointer) = std::static_pointer_cast<T>(std::move(record));
    }
};
