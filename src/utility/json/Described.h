#pragma once

namespace Utility
{
class RecordType;
template <class T>
class Fields;

// True for a class that has a field list of its own, not merely an inherited one.
template <class T>
concept Described = requires(Fields<T>& fields) { T::Describe(fields); };
}

// Declares, in a class's public section, that the class lists its fields. The list itself is DESCRIBE in the source
// file (see Fields.h), which keeps the machinery out of headers.
#define DESCRIBED(Type)                                                                                                \
    static const ::Utility::RecordType& Schema();                                                                      \
    static void Describe(::Utility::Fields<Type>& fields)
