/*
 * Reads, writes, copies, compares and prints records by going through a table of fields, each of
 * which can find its value inside a record. The constructor fills the table through `describe` and
 * then registers the class by its type id, so that the actual class behind a base pointer can be
 * looked up. What a derived class takes over from a base is wrapped in a cast to the base part.
 * Reading rewrites and migrates the node if needed, then fills the fields, then runs the hooks;
 * writing puts the data version and the class name ahead of the fields.
 */
#include "utility/json/RecordType.h"

#include "utility/ClassName.h"
#include "utility/json/Json.h"
#include "utility/json/SerializationException.h"

#include <algorithm>
#include <mutex>
#include <typeindex>

namespace Utility
{
namespace
{
constexpr std::string_view SecretMask = "********";

struct KnownClasses
{
    std::mutex Mutex;
    std::unordered_map<std::type_index, const RecordType*> ById;
};

// Never destroyed, so a lookup still works while other statics are torn down.
KnownClasses& Known()
{
    static auto* const known = new KnownClasses;
    return *known;
}

std::string_view WithoutNamespace(std::string_view name)
{
    // Looks only before the first '<', so that colons in template arguments do not count:
    // "A::Box<B::C>" becomes "Box<B::C>".
    const std::size_t colon = name.substr(0, name.find('<')).rfind(':');
    return colon == name.npos ? name : name.substr(colon + 1);
}
}

// Replaces both names, including the wire name that AddField derived. The declared name, which
// ToText prints, stays.
Field& Field::Named(std::string_view name)
{
    _name = _wireName = name;
    return *this;
}

Field& Field::OmitDefault()
{
    _omitDefault = true;
    return *this;
}

// Hides the value in ToText only. Writing, copying and comparing use the real one.
Field& Field::Secret()
{
    _secret = true;
    return *this;
}

Field& Field::As(const ValueType& converter)
{
    _converter = &converter;
    return *this;
}

RecordType::RecordType(std::string_view qualifiedName, Traits traits, void (*describe)(RecordType&))
    : _name(WithoutNamespace(qualifiedName)), _traits(traits)
{
    // Runs before the lock is taken: if describing a class builds another record type, that
    // constructor takes the same lock, and a std::mutex cannot be locked twice by one thread.
    describe(*this);
    const std::lock_guard lock(Known().Mutex);
    Known().ById.emplace(*traits.Id, this);
}

// Gives null for a class whose RecordType has not been built yet.
const RecordType* RecordType::Find(const std::type_info& id)
{
    const std::lock_guard lock(Known().Mutex);
    const auto found = Known().ById.find(id);
    return found != Known().ById.end() ? found->second : nullptr;
}

Field& RecordType::AddField(std::string_view name, Field::TypeGetter type, std::function<void*(void*)> locate)
{
    Field& field = _fields.emplace_back().Named(name);
    field._declaredName = name;
    // Lowers just the first letter, and only an ASCII one: "UserId" becomes "userId" on the wire.
    // The name must not be empty, since its first character is read unchecked.
    if (char& initial = field._wireName.front(); initial >= 'A' && initial <= 'Z')
        initial += 'a' - 'A';
    field._type = type;
    field._locate = std::move(locate);
    return field;
}

// Takes over what the base has at this moment, so the base must be fully described first; fields
// or hooks added to it later would not arrive here.
void RecordType::AddBase(const RecordType& base, Cast cast)
{
    _bases.emplace_back(&base, cast);
    _hasSubtypes |= base._hasSubtypes;
    _beforeReading.insert(_beforeReading.end(), base._beforeReading.begin(), base._beforeReading.end());
    // The hook expects a pointer to the base part, which may lie at another address than the whole
    // record. The rewrites above work on nodes and need no cast.
    for (const auto& hook : base._afterReading)
        _afterReading.push_back([hook, cast](void* record) { hook(cast(record)); });
    // Refers to the base's own field instead of copying how it is located, so the base must
    // outlive this type and its fields must stay where they are.
    for (const Field& field : base._fields)
        _fields.emplace_back(field)._locate = [&field, cast](void* record) { return field.In(cast(record)); };
}

const Field* RecordType::FindField(std::string_view name, Dialect dialect) const
{
    for (const Field& field : _fields)
        if (field.Name(dialect) == name)
            return &field;
    return nullptr;
}

std::shared_ptr<void> RecordType::Create() const
{
    if (!CanCreate())
        throw InvalidOperationException(_name + " is abstract");
    return _traits.Create();
}

bool RecordType::IsA(const RecordType& base) const
{
    return this == &base || std::ranges::any_of(_bases, [&](const auto& own) { return own.first->IsA(base); });
}

std::vector<const RecordType*> RecordType::Bases() const
{
    std::vector<const RecordType*> bases;
    for (const auto& [type, cast] : _bases)
        bases.push_back(type);
    return bases;
}

// Searches the bases depth first and applies each cast on the way, so the pointer is right at
// every level. Null means that `base` is not among them.
void* RecordType::Upcast(void* record, const RecordType& base) const
{
    if (this == &base)
        return record;
    for (const auto& [type, cast] : _bases)
        if (void* part = type->Upcast(cast(record), base))
            return part;
    return nullptr;
}

// Without the Whole trait the record is taken to be of exactly this class. With it, a pointer to a
// base part leads to the start of the whole object and its real class, which must be registered.
std::pair<const void*, const RecordType*> RecordType::Actual(const void* record) const
{
    if (!_traits.Whole)
        return {record, this};
    const auto [whole, id] = _traits.Whole(record);
    const RecordType* type = *id == Id() ? this : Find(*id);
    if (!type)
        throw SerializationException(ClassName(*id) + ", a subclass of " + _name + ", is not registered");
    return {whole, type};
}

void RecordType::Read(void* record, const Node& node, Reader& reader) const
{
    // Copying the raw node costs nearly as much as reading it, so only short spellings and old data get a copy to
    // rewrite. A profile is read on every request.
    if (_beforeReading.empty() && !NeedsMigrating(node, reader))
        return ReadAsItStands(record, node, reader);

    Node rewritten = node;
    // The rewrites come first because Migrate passes over a node that is not an object, and a
    // rewrite can turn a short spelling into one.
    for (const auto rewrite : _beforeReading)
        rewrite(rewritten, reader);
    Migrate(rewritten, reader);
    ReadAsItStands(record, rewritten, reader);
}

void RecordType::ReadAsItStands(void* record, const Node& node, Reader& reader) const
{
    if (node.IsObject())
        ReadFields(record, node, reader);
    else if (reader.GetDialect() == Dialect::Content)
        ReadShorthand(record, node, reader);
    else
        reader.FailExpected(node, "an object");

    if (_afterReading.empty())
        return;
    try
    {
        reader.FinishRecord(*this, record);
    }
    // What a content file's record refuses once it is read is told with the record's place, as any fault of the file.
    catch (const Exception& refusal)
    {
        // A SerializationException goes on unchanged, so that a place is not put before a message
        // that may already have one.
        if (reader.GetDialect() != Dialect::Content || dynamic_cast<const SerializationException*>(&refusal))
            throw;
        reader.Fail(node, refusal.what());
    }
}

std::size_t RecordType::DataVersion(const Node& object, Reader& reader) const
{
    int version = 0;
    if (const Node* stored = object.Find("Version"))
        reader.ReadMember("Version", TypeOf<int>(), &version, *stored);
    // Compares the signed and unsigned numbers by value. With a plain > a version of -1 would turn
    // into a huge number and be refused as too new; as it is, it counts as 0, like a missing one.
    if (std::cmp_greater(version, _migrations.size()))
        reader.Fail(object, "this " + _name + " has data version " + std::to_string(version) +
                                ", but the newest known is " + std::to_string(_migrations.size()));
    return std::max(version, 0);
}

bool RecordType::NeedsMigrating(const Node& node, Reader& reader) const
{
    return !_migrations.empty() && node.IsObject() && DataVersion(node, reader) < _migrations.size();
}

void RecordType::Migrate(Node& object, Reader& reader) const
{
    if (_migrations.empty() || !object.IsObject())
        return;
    // The version is the number of steps the data already has behind it. With three migrations,
    // data of version 1 goes through the steps at index 1 and 2.
    for (std::size_t step = DataVersion(object, reader); step < _migrations.size(); ++step)
        _migrations[step](object);
    object.Remove("Version");
}

void RecordType::ReadFields(void* record, const Node& node, Reader& reader) const
{
    const Dialect dialect = reader.GetDialect();
    for (const auto& [name, value] : node.Members)
    {
        // Current data that was not copied to be migrated still holds its version.
        if (!_migrations.empty() && name == "Version")
            continue;
        // The loop goes over the node's members, not the fields, so a field that the node lacks
        // keeps its value. An unknown name is an error in content and is passed over elsewhere;
        // "type" is let through because it can name the class.
        if (const Field* field = FindField(name, dialect))
            reader.ReadMember(name, field->Type(), field->In(record), value);
        else if (dialect == Dialect::Content && name != "type")
            reader.Fail(value, _name + " has no field " + name);
    }

    // Some value types want to see a null when content leaves their field out. The null node made
    // here carries the record's location, so that an error can still name a place.
    if (dialect == Dialect::Content)
        for (const Field& field : _fields)
            if (field.Type().ReadsAbsenceAsNull(field.In(record)) && !node.Find(field._name))
                reader.ReadMember(field._name, field.Type(), field.In(record), {.Where = node.Where});
}

// Reads a record that is not written as an object. Null leaves it as it is, and a record with one
// field hands the node to that field, even if it is a list. Otherwise the items fill the fields in
// order: [1, 2] for fields A, B and C sets A and B and leaves C alone.
void RecordType::ReadShorthand(void* record, const Node& node, Reader& reader) const
{
    const auto read = [&](const Field& field, const Node& value) {
        reader.ReadMember(field._name, field.Type(), field.In(record), value);
    };

    if (node.IsNull())
        return;
    if (_fields.size() == 1)
        return read(_fields.front(), node);
    if (!node.IsList() || node.Items.size() > _fields.size())
        reader.FailExpected(node, "the fields of " + _name);
    for (std::size_t i = 0; i < node.Items.size(); ++i)
        read(_fields[i], node.Items[i]);
}

void RecordType::RunAfterReading(void* record) const
{
    for (const auto& hook : _afterReading)
        hook(record);
}

// Does not ask for the actual class, so `record` must point at a record of exactly this class.
// WriteShared makes sure of that by calling Actual first.
void RecordType::Write(const void* record, Writer& writer) const
{
    writer.BeginObject();
    if (_countsAsObject && writer.Options().PreserveReferences)
    {
        writer.Name("$id");
        writer.Text(std::to_string(writer.NewId()));
    }
    WriteFields(record, writer);
    writer.EndObject();
}

void RecordType::WriteShared(const void* record, Writer& writer) const
{
    const auto [whole, type] = Actual(record);
    if (!writer.Options().PreserveReferences)
        return type->Write(whole, writer);

    // Identified by the start of the whole object, so that pointers to different base parts of it
    // share one id. This comes before the fields are written, because one of them may lead back to
    // the same object.
    const auto [id, isNew] = writer.Identify(whole);
    writer.BeginObject();
    writer.Name(isNew ? "$id" : "$ref");
    writer.Text(std::to_string(id));
    // WriteFields and not Write, since the object is already open and has its id.
    if (isNew)
        type->WriteFields(whole, writer);
    writer.EndObject();
}

void RecordType::WriteFields(const void* record, Writer& writer) const
{
    if (!_migrations.empty())
    {
        writer.Name("Version");
        // The number of migrations is the current version, so DataVersion finds nothing left to
        // migrate when this text is read back.
        writer.Unsigned(_migrations.size());
    }
    if (_hasSubtypes)
    {
        writer.Name("SubType");
        writer.Text(_name);
    }

    const Dialect dialect = writer.Options().Dialect;
    for (const Field& field : _fields)
    {
        const void* value = field.In(record);
        // Only the Wire dialect leaves out defaults; in the others each field is written.
        if (dialect == Dialect::Wire && field._omitDefault && field.Type().IsDefault(value))
            continue;
        writer.Name(field.Name(dialect));
        field.Type().Write(value, writer);
    }
}

// Only described fields are copied; anything else in the record stays as it was. Both pointers
// must be to records of this class.
void RecordType::Copy(void* to, const void* from, CopyContext& context) const
{
    for (const Field& field : _fields)
        field.Type().Copy(field.In(to), field.In(from), context);
}

bool RecordType::Equals(const void* left, const void* right) const
{
    return std::ranges::all_of(
        _fields, [&](const Field& field) { return field.Type().Equals(field.In(left), field.In(right)); });
}

// Fields whose type gives no hash are skipped. A single field that hashes to 1 gives 41 * 59 + 1 =
// 2420, and larger results wrap around at 32 bits.
std::optional<std::uint32_t> RecordType::Hash(const void* record) const
{
    std::uint32_t hash = 41;
    for (const Field& field : _fields)
        if (const auto own = field.Type().Hash(field.In(record)))
            hash = hash * 59 + *own;
    return hash;
}

std::string RecordType::ToText(const void* record) const
{
    std::string text = "class " + _name + " {\n";
    for (const Field& field : _fields)
    {
        text += "  " + field._declaredName + ": ";
        // The mask has a fixed length, so it does not show how long the value is.
        text += field._secret ? std::string(SecretMask) : field.Type().ToText(field.In(record));
        text += '\n';
    }
    return text + "}\n";
}
}
