/*
 * Picks, at compile time, the ValueType that handles a field of a given C++ type, through
 * specialisations of Binding. The container, optional and pointer bindings supply only small typed
 * operations, such as size, element address or insertion, behind the untyped interface of their
 * base classes. Elements and keys are looked up through TypeOf again, so a vector of optionals
 * resolves layer by layer.
 */
#pragma once

#include "utility/json/Containers.h"
#include "utility/json/Described.h"
#include "utility/json/Scalars.h"

#include <array>

// The bindings of the standard kinds of field: scalars, named enumerations, described records, and vectors, arrays,
// optionals, shared pointers and maps of any of these.
namespace Utility
{
template <Scalar T>
struct Binding<T>
{
    static const ValueType& Type() { return ScalarType<T>(); }
};

template <Described T>
struct Binding<T>
{
    static const ValueType& Type() { return T::Schema(); }
};

template <NamedEnum E>
struct Binding<E> final : EnumType
{
    static const ValueType& Type() { return InstanceOf<Binding>(); }

    std::span<const EnumMember> Members() const override { return EnumMembers<E>(); }
    std::int64_t Get(const void* value) const override { return std::int64_t(*static_cast<const E*>(value)); }
    // The cast checks no range; EnumType::Read finds a loss by calling Get afterwards.
    void Set(void* value, std::int64_t number) const override { *static_cast<E*>(value) = static_cast<E>(number); }
    bool HoldsFlags() const override { return FlagsEnum<E>; }
};

template <class List>
struct ListBinding : ListType
{
    static const ValueType& Type() { return InstanceOf<ListBinding>(); }
    // Drops const so that At can serve both reading and writing. Whoever passed a const list must
    // not write through the result.
    static List& Of(const void* list) { return *static_cast<List*>(const_cast<void*>(list)); }

    const ValueType& Element() const override { return TypeOf<typename List::value_type>(); }
    std::size_t Size(const void* list) const override { return Of(list).size(); }
    // The index must be below Size, and for a vector the address is void after Reset. A
    // std::vector<bool> does not compile here, because its elements have no address.
    void* At(const void* list, std::size_t index) const override { return &Of(list)[index]; }
    bool Reset(void* list, std::size_t size) const override
    {
        // A vector is replaced by one with fresh elements. A std::array has no clear(), so it
        // keeps its elements and only reports whether its length fits: one of 3 answers false for
        // 2.
        if constexpr (requires { Of(list).clear(); })
            Of(list) = List(size);
        return Size(list) == size;
    }
};

template <class T>
struct Binding<std::vector<T>> : ListBinding<std::vector<T>>
{
};

template <class T, std::size_t Size>
struct Binding<std::array<T, Size>> : ListBinding<std::array<T, Size>>
{
};

template <class T>
struct Binding<std::optional<T>> final : OptionalType
{
    static const ValueType& Type() { return InstanceOf<Binding>(); }
    static std::optional<T>& Of(const void* value) { return *static_cast<std::optional<T>*>(const_cast<void*>(value)); }

    const ValueType& Element() const override { return TypeOf<T>(); }
    const void* Get(const void* value) const override { return Of(value) ? &*Of(value) : nullptr; }
    // A value that is already there is kept, to be filled in place. A new one starts from T(), so
    // an int starts at 0.
    void* GetOrCreate(void* value) const override { return Of(value) ? &*Of(value) : &Of(value).emplace(T()); }
    void Clear(void* value) const override { Of(value).reset(); }
};

template <class T>
    requires Described<std::remove_const_t<T>>
struct Binding<std::shared_ptr<T>> final : SharedType
{
    static const ValueType& Type() { return InstanceOf<Binding>(); }

    const RecordType& Record() const override { return T::Schema(); }
    std::shared_ptr<void> Get(const void* pointer) const override
    {
        // The result shares ownership with the field. Const is dropped because the untyped
        // interface has a single pointer type for const and other records.
        return std::const_pointer_cast<std::remove_const_t<T>>(*static_cast<const std::shared_ptr<T>*>(pointer));
    }
    // The pointer must have been made from a T: a cast from void cannot adjust the address, so a
    // derived record has to be turned into its T part beforehand.
    void Set(void* pointer, std::shared_ptr<void> record) const override
    {
        *static_cast<std::shared_ptr<T>*>(pointer) = std::static_pointer_cast<T>(std::move(record));
    }
};

template <class Map, class K, class V>
struct MapBinding : MapType
{
    static const ValueType& Type() { return InstanceOf<MapBinding>(); }

    const ValueType& Key() const override { return TypeOf<K>(); }
    const ValueType& Element() const override { return TypeOf<V>(); }
    void Clear(void* map) const override { *static_cast<Map*>(map) = Map(); }
    void* Insert(void* map, const std::function<void(void*)>& fillKey) const override
    {
        // The key is filled before it goes in, because a key inside a map can no longer change. If
        // a std::map already has it, the address of the existing value is returned, so a repeated
        // key writes over the earlier value.
        K key{};
        fillKey(&key);
        return &(*static_cast<Map*>(map))[key];
    }
    void Visit(const void* map, const Visitor& visit) const override
    {
        for (const auto& [key, value] : *static_cast<const Map*>(map))
            visit(&key, &value);
    }
};

// OrderedMap, std::map and the like.
template <class Map>
    requires requires { typename Map::mapped_type; }
// Takes in any class with a mapped_type, which must then also offer key_type, operator[] and
// iteration over pairs.
struct Binding<Map> : MapBinding<Map, typename Map::key_type, typename Map::mapped_type>
{
};
}
