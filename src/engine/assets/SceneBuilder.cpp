/*
 * Builds a tree of objects in two passes. Apply walks the node, taking the template under "from"
 * before the node's own keys, and makes objects and components as it goes; each component's fields
 * are only queued in _pending. ReadFields then reads the queue in order and runs the after-reading
 * hooks last. The queue points into the nodes, those of other templates included, so they must
 * stay in place until the build ends.
 */
#include "engine/assets/SceneBuilder.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ContentReader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"
#include "utility/json/Json.h"

namespace Engine
{
namespace
{
using Utility::Node;

// Each "from", child and override goes one level deeper, so a template that leads back to itself
// is stopped here instead of exhausting the stack.
constexpr int MaxDepth = 100;
// The game's whole scene applies under two thousand. Templates that each start from the next several times over
// would otherwise build without end.
constexpr int MaxApplied = 100'000;

[[noreturn]] void Fail(const Node& node, const SceneObject& object, const std::string& reason)
{
    throw Utility::SerializationException(node.Where.ToString() + ": " + object.Path() + ": " + reason);
}

template <class T>
T ReadOver(T value, std::string_view key, const Node& node)
{
    // This reader has no holder, so a value read here cannot refer to a scene object.
    ContentReader({}).ReadMember(key, Utility::TypeOf<T>(), &value, node);
    return value;
}

// Layers are few, and a file that names one too many is told where.
int ReadLayer(const Node& node, const SceneObject& object)
{
    const std::string name = ReadOver(std::string(), "layer", node);
    try
    {
        return LayerNamed(name);
    }
    catch (const Utility::ArgumentException& full)
    {
        Fail(node, object, full.what());
    }
}

const std::vector<Node::Member>& Entries(const Node& node, const SceneObject& object)
{
    // Null counts as no entries, so "children:" with nothing after it is allowed.
    if (!node.IsObject() && !node.IsNull())
        Fail(node, object, "expected names with their contents, found " + std::string(node.KindName()));
    return node.Members;
}

std::pair<void*, const Utility::RecordType*> Whole(Component& component)
{
    // The Component part need not lie at the start of the object that holds it, and the record
    // type reads from that start.
    const auto [whole, type] = Component::Schema().Actual(&component);
    return {const_cast<void*>(whole), type};
}
}

std::shared_ptr<SceneObject> SceneBuilder::Build(const Node& node, const std::string& path)
{
    const auto top = std::make_shared<SceneObject>();
    // "pieces/crate" gives "crate". Without a slash, npos + 1 is 0 and the whole path is the name.
    top->Name = path.substr(path.rfind('/') + 1);
    try
    {
        SceneBuilder builder;
        builder.Apply(*top, node, *top, 0);
        Assets::Batch([&] { builder.ReadFields(*top); });
    }
    catch (...)
    {
        // Covers both passes: a half-made tree is dismantled before the error goes on.
        Discard(*top);
        throw;
    }
    return top;
}

void SceneBuilder::Apply(SceneObject& object, const Node& node, SceneObject& scope, int depth)
{
    if (depth > MaxDepth)
        Fail(node, scope, "a template contains itself");
    // Counted over the whole build, as depth does not limit breadth: templates with ten children
    // that each start from the next pass the limit within five levels.
    if (++_applied > MaxApplied)
        Fail(node, scope, "more than " + std::to_string(MaxApplied) + " objects and templates make up this one");

    if (const Node* from = node.Find("from"))
    {
        const Node* base = Assets::FindDocument(from->Text);
        if (!base)
            Fail(*from, object, "there is no template " + from->Text);
        // The name that the user gives wins over the template's own.
        const std::string name = object.Name;
        // The object becomes the scope for the template's contents, so names written there are not
        // sought above it. The keys applied afterwards keep the caller's scope and win over the
        // template's values.
        Apply(object, *base, object, depth + 1);
        object.Name = name;
    }
    for (const auto& [key, value] : Entries(node, object))
        if (key != "from")
            ApplyKey(object, key, value, scope, depth);
}

void SceneBuilder::ApplyKey(SceneObject& object, const std::string& key, const Node& value, SceneObject& scope,
                            int depth)
{
    // A single number is short for a vector: rotation 90 turns about z as (0, 0, 90), and scale 2
    // means (2, 2, 2). A key that is none of these is taken for a component type.
    if (key == "name")
        object.Name = ReadOver(object.Name, key, value);
    else if (key == "active")
        object._activeSelf = ReadOver(true, key, value);
    else if (key == "layer")
        object.SetLayer(ReadLayer(value, object));
    else if (key == "position")
        object.SetOffset(ReadOver(Vector3(0), key, value));
    else if (key == "rotation")
        object.SetLocalEulerAngles(value.IsList() ? ReadOver(Vector3(0), key, value)
                                                  : Vector3(0, 0, ReadOver(0.f, key, value)));
    else if (key == "scale")
        object.SetLocalScale(value.IsList() ? ReadOver(Vector3(1), key, value) : Vector3(ReadOver(1.f, key, value)));
    else if (key == "children")
    {
        for (const auto& [name, content] : Entries(value, object))
            Apply(SceneObject::Create(name, &object), content, scope, depth + 1);
    }
    else if (key == "override")
    {
        for (const auto& [path, content] : Entries(value, object))
        {
            // Finds only what exists by now: objects from the template, or from a "children" key
            // that stands earlier in this node.
            SceneObject* target = object.Find(path);
            if (!target)
                Fail(content, object, "there is no object " + path + " to override");
            // The scope stays that of the overriding file, since its author wrote these names.
            Apply(*target, content, scope, depth + 1);
        }
    }
    else
        ApplyComponent(object, key, value, scope);
}

void SceneBuilder::ApplyComponent(SceneObject& object, const std::string& typeName, const Node& fields,
                                  SceneObject& scope)
{
    // "Type#2" is another component of the same type.
    const std::size_t mark = typeName.find('#');
    // "Light#2" looks up "Light"; without a mark, npos takes the whole name.
    const Utility::RecordType* type = Types().Find(typeName.substr(0, mark));
    if (!type)
        Fail(fields, object, "unknown component or key " + typeName);
    // A class that is registered but left its base out of its field list is no component to the builder.
    if (!type->IsA(Component::Schema()))
        Fail(fields, object, type->Name() + " is no component: no BASE in its DESCRIBE leads to Component");
    if (!type->CanCreate())
        Fail(fields, object, "unknown component or key " + typeName);

    // Compares the exact type, so a component of a derived class is not taken for its base.
    const auto existing =
        std::ranges::find(object._components, type, [](const auto& own) { return Whole(*own).second; });
    // A plain name reuses the first component of its type, which is how a user changes one that
    // the template made. A name with a mark adds a new one each time.
    Component* component = mark == typeName.npos && existing != object._components.end() ? existing->get() : nullptr;
    if (!component)
    {
        const std::shared_ptr<void> whole = type->Create();
        component = static_cast<Component*>(type->Upcast(whole.get(), Component::Schema()));
        // The pointer shares ownership of the whole object but points to its Component part.
        // ReadFields needs the component attached, because it asks for its owner.
        object.Attach({whole, component});
    }
    _pending.push_back({component, &fields, &scope});
}

void SceneBuilder::ReadFields(SceneObject& top)
{
    // A template's fields were queued before its user's, so where both set a field, the user's
    // value is read last and stays.
    for (const auto& [component, fields, scope] : _pending)
    {
        const auto [whole, type] = Whole(*component);
        SceneObject& holder = component->Owner();
        ContentReader(holder.Path() + "." + type->Name(), &holder, scope).ReadTop(*type, whole, *fields);
    }
    // ReadTop leaves out the component's own hooks, so they run here, once per component however
    // often it was read, and only when the fields of all are in place.
    for (Component* component : top.AllComponents())
    {
        const auto [whole, type] = Whole(*component);
        type->RunAfterReading(whole);
    }
}
}
