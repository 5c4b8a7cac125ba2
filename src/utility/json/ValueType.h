#pragma once

#include "utility/json/Reader.h"
#include "utility/json/Writer.h"

#include <optional>

namespace Utility
{
// Passed along while a record is copied. Instantiating a template derives from it to remap references.
struct CopyContext
{
    virtual ~CopyContext() = default;
};

// Everything that the binding can do with a value of one C++ type, behind untyped pointers. Templates stop here:
// records, lists and errors are handled by ordinary compiled code.
class ValueType
{
public:
    virtual ~ValueType() = default;

    virtual void Read(void* value, const Node& node, Reader& reader) const = 0;
    virtual void Copy(void* to, const void* from, CopyContext& context) const = 0;

    // The rest throws NotSupportedException unless overridden: a type that only content files hold needs none of it.
    virtual void Write(const void* value, Writer& writer) const;
    virtual bool Equals(const void* left, const void* right) const;
    // Empty for null, which a record's hash skips.
    virtual std::optional<std::uint32_t> Hash(const void* value) const;
    virtual std::string ToText(const void* value) const;

    // Null, zero, false or the default date.
    virtual bool IsDefault(const void* value) const { return false; }
    // Whether a content file that leaves the member out is read as if it said null: an unset reference uses that to
    // learn its own name, for the error that it may have to give.
    virtual bool ReadsAbsenceAsNull(const void* value) const { return false; }
};

// The base for a type with a form of its own, or for the converter of one member (see Field::As).
template <class T>
class Converter : public ValueType
{
public:
    virtual void ReadValue(T& value, const Node& node, Reader& reader) const = 0;
    virtual void WriteValue(const T& value, Writer& writer) const { ValueType::Write(&value, writer); }
    virtual void CopyValue(T& to, const T& from, CopyContext& context) const { to = from; }

    void Read(void* value, const Node& node, Reader& reader) const final
    {
        ReadValue(*static_cast<T*>(value), node, reader);
    }
    void Write(const void* value, Writer& writer) const final { WriteValue(*static_cast<const T*>(value), writer); }
    void Copy(void* to, const void* from, CopyContext& context) const final
    {
        CopyValue(*static_cast<T*>(to), *static_cast<const T*>(from), context);
    }
};

// Specialise this, with `static const ValueType& Type()`, to make a new kind of field bindable.
// TypeOf.h does so for the standard ones.
template <class T>
struct Binding;

template <class T>
const ValueType& TypeOf()
{
    return Binding<T>::Type();
}

// The one instance of a stateless value type.
template <class Type>
const Type& InstanceOf()
{
    static const Type instance;
    return instance;
}
}
