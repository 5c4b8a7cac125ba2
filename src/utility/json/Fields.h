#pragma once

#include "utility/json/TypeOf.h"

// A record, asset or component lists its fields once, in its source file:
//
//     DESCRIBE(LevelEntry)
//     {
//         BASE(LogEntry);
//         FIELDS(Stamina, _tries);
//         FIELD(Level).Named("lg");
//         fields.AfterReading(&LevelEntry::Repair);
//     }
//
// That list drives model JSON, wire JSON, content files, copying a template, and equality, hash and text.
// A class template defines Schema() with DescribeRecord, and Describe() by hand.
#define DESCRIBE(Type)                                                                                                 \
    const ::Utility::RecordType& Type::Schema()                                                                        \
    {                                                                                                                  \
        return ::Utility::DescribeRecord<Type>(#Type);                                                                 \
    }                                                                                                                  \
    void Type::Describe([[maybe_unused]] ::Utility::Fields<Type>& fields)

#define BASE(...) fields.template Base<__VA_ARGS__>()
#define FIELD(member) fields.Add(#member, &std::remove_reference_t<decltype(fields)>::Self::member)
#define FIELDS(...) BOOST_DESCRIBE_PP_FOR_EACH(IONWEAVE_ONE_FIELD, _, __VA_ARGS__) static_assert(true)
#define IONWEAVE_ONE_FIELD(unused, member) FIELD(member);

namespace Utility
{
// The `fields` of a DESCRIBE block.
template <class T>
class Fields
{
public:
    using Self = T;

    explicit Fields(RecordType& type) : _type(type) {}

    // Takes over a base's fields and hooks. An interface that fields are declared as needs a (perhaps empty)
    // description too, and is named here like any other base.
    template <Described B>
    void Base()
    {
        _type.AddBase(B::Schema(), [](void* record) -> void* { return static_cast<B*>(static_cast<T*>(record)); });
    }

    template <class M, class Owner>
    Field& Add(std::string_view name, M Owner::* member)
    {
        return _type.AddField(name, &TypeOf<M>, Locate(member));
    }

    // A member with a converter. Its own type need not be bindable.
    template <class M, class Owner>
    Field& Add(std::string_view name, M Owner::* member, const Converter<M>& converter)
    {
        return _type.AddField(name, nullptr, Locate(member)).As(converter);
    }

    // A member behind a getter and a setter (methods, or functions that take the record first).
    // Without a setter it is written and never read.
    template <class Getter, class Setter = std::nullptr_t>
    Field& Property(std::string_view name, Getter get, Setter set = nullptr)
    {
        static std::vector<std::unique_ptr<ValueType>> accessors;
        accessors.push_back(std::make_unique<Accessor<Getter, Setter>>(get, set));
        return _type.AddField(name, nullptr, [](void* record) { return record; }).As(*accessors.back());
    }

    // JSON, model and wire alike, names the run-time class of this class and its descendants in a member ahead of the
    // fields, "SubType".
    void Subtypes() { _type._hasSubtypes = true; }

    // An object in its own right, even where it is held by value: where shared objects get reference ids, each
    // instance gets one of its own too, as if it were shared.
    void CountsAsObject() { _type._countsAsObject = true; }

    // May rewrite a copy of the raw node, of any kind, before it is read: for short or older spellings.
    void BeforeReading(void (*rewrite)(Node& node, Reader& reader)) { _type._beforeReading.push_back(rewrite); }

    // A method, or a function of the record, that runs once its members are read.
    template <class Hook>
    void AfterReading(Hook hook)
    {
        _type._afterReading.push_back([hook](void* record) { std::invoke(hook, *static_cast<T*>(record)); });
    }

    // Makes the record versioned. Step N turns a raw object of version N - 1 into version N; the number of steps is
    // the current version, which is written first, as "Version". Newer data is refused.
    void Migrations(std::initializer_list<RecordType::Migration> steps) { _type._migrations = steps; }

private:
    template <class Member>
    static std::function<void*(void*)> Locate(Member member)
    {
        return [member](void* record) -> void* { return std::addressof(static_cast<T*>(record)->*member); };
    }

    template <class Getter, class Setter>
    struct Accessor final : ValueType
    {
        using Value = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;

        Accessor(Getter get, Setter set) : _get(get), _set(set) {}

        void Read(void* record, const Node& node, Reader& reader) const override
        {
            Change(record, [&](Value& value) { TypeOf<Value>().Read(&value, node, reader); });
        }
        void Copy(void* to, const void* from, CopyContext& context) const override
        {
            const Value& source = Get(from);
            Change(to, [&](Value& value) { TypeOf<Value>().Copy(&value, &source, context); });
        }
        void Write(const void* record, Writer& writer) const override
        {
            const Value& value = Get(record);
            TypeOf<Value>().Write(&value, writer);
        }

    private:
        decltype(auto) Get(const void* record) const { return std::invoke(_get, *static_cast<const T*>(record)); }

        template <class Edit>
        void Change(void* record, Edit edit) const
        {
            if constexpr (!std::is_null_pointer_v<Setter>)
            {
                Value value = Get(record);
                edit(value);
                std::invoke(_set, *static_cast<T*>(record), std::move(value));
            }
        }

        Getter _get;
        Setter _set;
    };

    RecordType& _type;
};

template <class T>
RecordType::Traits TraitsOf()
{
    RecordType::Traits traits{&typeid(T)};
    if constexpr (std::is_default_constructible_v<T>)
        traits.Create = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    if constexpr (std::is_polymorphic_v<T>)
        traits.Whole = [](const void* record) {
            const T* typed = static_cast<const T*>(record);
            return std::pair(dynamic_cast<const void*>(typed), &typeid(*typed));
        };
    return traits;
}

// Builds T's description on the first call. It is never destroyed: objects that die at exit may still ask for it.
template <class T>
const RecordType& DescribeRecord(std::string_view name)
{
    static const RecordType* const description = new RecordType(name, TraitsOf<T>(), [](RecordType& type) {
        Fields<T> fields(type);
        T::Describe(fields);
    });
    return *description;
}
}
