#include "utility/json/Containers.h"

namespace Utility
{
void ListType::Read(void* list, const Node& node, Reader& reader) const
{
    // A writer that gives lists reference ids wraps them in an object, and writes one that it has met before as a
    // reference. A value is not shared here, so the reference gets a list of its own with the same items.
    const Node* wrapped = node.Find("$values");
    if (const Node* reference = node.Find("$ref"); reference && !wrapped && reader.GetDialect() != Dialect::Content)
    {
        const Node* earlier = reader.FindList(reference->Text);
        if (!earlier)
            return Read(list, Node(), reader);
        return reader.ReadList(reference->Text, node, true, [&] { Read(list, *earlier, reader); });
    }
    if (const Node* id = node.Find("$id"); id && wrapped && reader.GetDialect() != Dialect::Content)
    {
        reader.RememberList(id->Text, *wrapped);
        return reader.ReadList(id->Text, node, false, [&] { Read(list, *wrapped, reader); });
    }
    const Node& source = wrapped ? *wrapped : node;
    if (!source.IsList() && !source.IsNull())
        reader.FailExpected(source, "a list");
    if (!Reset(list, source.Items.size()))
        reader.Fail(source, "expected a list of " + std::to_string(Size(list)) + " values");

    for (std::size_t i = 0; i < source.Items.size(); ++i)
        reader.ReadElement(i, Element(), At(list, i), source.Items[i]);
}

void ListType::Write(const void* list, Writer& writer) const
{
    writer.BeginList();
    for (std::size_t i = 0; i < Size(list); ++i)
        Element().Write(At(list, i), writer);
    writer.EndList();
}

void ListType::Copy(void* to, const void* from, CopyContext& context) const
{
    Reset(to, Size(from));
    for (std::size_t i = 0; i < Size(from); ++i)
        Element().Copy(At(to, i), At(from, i), context);
}

bool ListType::Equals(const void* left, const void* right) const
{
    if (Size(left) != Size(right))
        return false;
    for (std::size_t i = 0; i < Size(left); ++i)
        if (!Element().Equals(At(left, i), At(right, i)))
            return false;
    return true;
}

std::optional<std::uint32_t> ListType::Hash(const void* list) const
{
    std::uint32_t hash = 41;
    for (std::size_t i = 0; i < Size(list); ++i)
        hash = hash * 59 + Element().Hash(At(list, i)).value_or(0);
    return hash;
}

std::string ListType::ToText(const void* list) const
{
    std::string text = "[";
    for (std::size_t i = 0; i < Size(list); ++i)
        text += (i > 0 ? ", " : "") + Element().ToText(At(list, i));
    return text + "]";
}

void OptionalType::Read(void* optional, const Node& node, Reader& reader) const
{
    if (node.IsNull())
        Clear(optional);
    else
        Element().Read(GetOrCreate(optional), node, reader);
}

void OptionalType::Write(const void* optional, Writer& writer) const
{
    if (const void* value = Get(optional))
        Element().Write(value, writer);
    else
        writer.Null();
}

void OptionalType::Copy(void* to, const void* from, CopyContext& context) const
{
    if (const void* value = Get(from))
        Element().Copy(GetOrCreate(to), value, context);
    else
        Clear(to);
}

bool OptionalType::Equals(const void* left, const void* right) const
{
    const void* a = Get(left);
    const void* b = Get(right);
    return a && b ? Element().Equals(a, b) : a == b;
}

std::optional<std::uint32_t> OptionalType::Hash(const void* optional) const
{
    const void* value = Get(optional);
    return value ? Element().Hash(value) : std::nullopt;
}

std::string OptionalType::ToText(const void* optional) const
{
    const void* value = Get(optional);
    return value ? Element().ToText(value) : std::string();
}

void SharedType::Read(void* pointer, const Node& node, Reader& reader) const
{
    Set(pointer, reader.ReadShared(Record(), node, Get(pointer)));
}

void SharedType::Write(const void* pointer, Writer& writer) const
{
    if (const auto record = Get(pointer))
        Record().WriteShared(record.get(), writer);
    else
        writer.Null();
}

bool SharedType::Equals(const void* left, const void* right) const
{
    const auto a = Get(left);
    const auto b = Get(right);
    return a == b || (a && b && Record().Equals(a.get(), b.get()));
}

std::optional<std::uint32_t> SharedType::Hash(const void* pointer) const
{
    const auto record = Get(pointer);
    return record ? Record().Hash(record.get()) : std::nullopt;
}

std::string SharedType::ToText(const void* pointer) const
{
    const auto record = Get(pointer);
    return record ? Record().ToText(record.get()) : std::string();
}

void MapType::Read(void* map, const Node& node, Reader& reader) const
{
    if (!node.IsObject() && !node.IsNull())
        reader.FailExpected(node, "an object");

    Clear(map);
    for (const Node::Member& member : node.Members)
    {
        const Node name = Node::MakeScalar(member.Name, member.Value.Where);
        void* value = Insert(map, [&](void* key) { reader.ReadMember(member.Name, Key(), key, name); });
        reader.ReadMember(member.Name, Element(), value, member.Value);
    }
}

void MapType::Write(const void* map, Writer& writer) const
{
    writer.BeginObject();
    Visit(map, [&](const void* key, const void* value) {
        writer.Name(Key().ToText(key));
        Element().Write(value, writer);
    });
    writer.EndObject();
}

void MapType::Copy(void* to, const void* from, CopyContext& context) const
{
    Clear(to);
    Visit(from, [&](const void* key, const void* value) {
        void* copy = Insert(to, [&](void* newKey) { Key().Copy(newKey, key, context); });
        Element().Copy(copy, value, context);
    });
}
}
