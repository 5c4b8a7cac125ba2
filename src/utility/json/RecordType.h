#pragma once

#include "utility/json/ValueType.h"

#include <typeinfo>

namespace Utility
{
// One entry of a record's field list.
class Field
{
public:
    using TypeGetter = const ValueType& (*)();

    // The name in JSON and content files, when it is not the member's own.
    Field& Named(std::string_view name);
    // Wire JSON leaves the member out while it is null, zero or false.
    Field& OmitDefault();
    // The record's text form shows a mask in place of the value.
    Field& Secret();
    // Reads and writes the member through a converter, which must outlive the field: see InstanceOf.
    Field& As(const ValueType& converter);

    const std::string& Name(Dialect dialect) const { return dialect == Dialect::Wire ? _wireName : _name; }
    const ValueType& Type() const { return _converter ? *_converter : _type(); }
    // The member inside a record of the class that lists this field.
    void* In(void* record) const { return _locate(record); }
    const void* In(const void* record) const { return _locate(const_cast<void*>(record)); }

private:
    friend class RecordType;

    std::string _declaredName;
    std::string _name;
    std::string _wireName;
    std::function<void*(void*)> _locate;
    TypeGetter _type = nullptr; // asked late, because a record may contain its own kind
    const ValueType* _converter = nullptr;
    bool _omitDefault = false;
    bool _secret = false;
};

// A class's name, bases and field list. It reads, writes, copies, compares, hashes and prints instances of exactly
// that class. DESCRIBE (Fields.h) makes one; T::Schema() returns it.
class RecordType final : public ValueType
{
public:
    using Migration = void (*)(Node& object);

    // What only a template can know about a class.
    struct Traits
    {
        const std::type_info* Id = nullptr;
        std::shared_ptr<void> (*Create)() = nullptr; // null for an abstract class
        // For a polymorphic class: the whole object around an instance, and its run-time class.
        std::pair<const void*, const std::type_info*> (*Whole)(const void*) = nullptr;
    };

    RecordType(std::string_view qualifiedName, Traits traits, void (*describe)(RecordType&));

    // The description of a run-time class, or null if nothing has registered or used it.
    static const RecordType* Find(const std::type_info& id);

    // The class's name without its namespace.
    const std::string& Name() const { return _name; }
    const std::type_info& Id() const { return *_traits.Id; }
    const Field* FindField(std::string_view name, Dialect dialect) const;
    // Every field, those of its bases first.
    const std::vector<Field>& Fields() const { return _fields; }
    // The classes that it names as its bases.
    std::vector<const RecordType*> Bases() const;
    bool HasSubtypes() const { return _hasSubtypes; }

    bool CanCreate() const { return _traits.Create != nullptr; }
    std::shared_ptr<void> Create() const;
    bool IsA(const RecordType& base) const;
    // The `base` part of an instance, or null if that is no base of this class.
    void* Upcast(void* record, const RecordType& base) const;
    // The whole object of which `record` is a part, and the description of its run-time class.
    std::pair<const void*, const RecordType*> Actual(const void* record) const;

    void Read(void* record, const Node& node, Reader& reader) const override;
    void RunAfterReading(void* record) const;
    void Write(const void* record, Writer& writer) const override;
    // Writes the object as its run-time class, and as a reference if the writer has met it before.
    void WriteShared(const void* record, Writer& writer) const;
    void Copy(void* to, const void* from, CopyContext& context) const override;
    bool Equals(const void* left, const void* right) const override;
    std::optional<std::uint32_t> Hash(const void* record) const override;
    std::string ToText(const void* record) const override;

private:
    template <class T>
    friend class Fields;

    using Cast = void* (*)(void*);

    Field& AddField(std::string_view name, Field::TypeGetter type, std::function<void*(void*)> locate);
    void AddBase(const RecordType& base, Cast cast);
    void ReadAsItStands(void* record, const Node& node, Reader& reader) const;
    // Of a versioned object. Data newer than the class is refused.
    std::size_t DataVersion(const Node& object, Reader& reader) const;
    bool NeedsMigrating(const Node& node, Reader& reader) const;
    // Brings an object up to the current version and removes the version, which is no field.
    void Migrate(Node& object, Reader& reader) const;
    void ReadFields(void* record, const Node& node, Reader& reader) const;
    void ReadShorthand(void* record, const Node& node, Reader& reader) const;
    void WriteFields(const void* record, Writer& writer) const;

    std::string _name;
    Traits _traits;
    std::vector<std::pair<const RecordType*, Cast>> _bases;
    std::vector<Field> _fields;
    std::vector<std::function<void(void*)>> _afterReading;
    std::vector<void (*)(Node&, Reader&)> _beforeReading;
    std::vector<Migration> _migrations;
    bool _hasSubtypes = false;
    bool _countsAsObject = false;
};
}
