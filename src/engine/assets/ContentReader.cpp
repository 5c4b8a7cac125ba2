/*
 * Turns what content writes as text into live references: assets, scene objects, event calls, lazy
 * paths and templates. ReadTop starts on one record, and the Read functions at the end handle
 * single fields. Those get a plain Utility::Reader and go through From where they need the subject
 * or the holder. Calls are matched against one table for the whole process, which AddAction fills,
 * so an action must be added before content that names it is read.
 */
#include "engine/assets/ContentReader.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ContentFields.h"
#include "engine/scene/Component.h"

#include <map>

namespace Engine
{
namespace
{
using Utility::Node;

// One method that events can call. The table's key is its name alone, so Accepts must tell whether
// a given component has it.
struct Action
{
    bool (*Accepts)(Object&);
    const std::type_info* Argument;
    WiredCall::Invoker Invoke;
};

std::multimap<std::string, Action, std::less<>>& Actions()
{
    // Made on first use and never deleted, so it is there for static initialisers in whatever
    // order they run, and still there while statics are destroyed.
    static auto* const actions = new std::multimap<std::string, Action, std::less<>>;
    return *actions;
}
}

ContentReader::ContentReader(std::string subject, SceneObject* holder, SceneObject* scope)
    : Reader(Utility::Dialect::Content, [](std::string_view name) { return Types().Find(name); }),
      _subject(std::move(subject)), _holder(holder), _scope(scope)
{
}

ContentReader& ContentReader::From(Utility::Reader& reader, const Node& node)
{
    if (auto* content = dynamic_cast<ContentReader*>(&reader))
        return *content;
    reader.Fail(node, "only a content file can hold a reference");
}

const char* ContentReader::FieldName(const Node& node) const
{
    return Utility::InternFileName(node.Where.ToString() + ": " + _subject + ": " + Path());
}

void ContentReader::ReadTop(const Utility::RecordType& type, void* record, const Node& node)
{
    _topType = &type;
    _top = record;
    // Not through ?:, which would copy the whole node.
    if (node.IsNull())
        type.Read(record, Node::MakeObject(node.Where), *this);
    else
        type.Read(record, node, *this);
}

void ContentReader::FinishRecord(const Utility::RecordType& type, void* record)
{
    // The address alone would not do: a record's first field can lie at the record's own address,
    // and its hooks must still run.
    if (record != _top || &type != _topType)
        Reader::FinishRecord(type, record);
}

Asset& ContentReader::ResolveAsset(const Node& node, const Utility::RecordType& expected)
{
    return Assets::Resolve(node, expected, *this);
}

SceneObject& ContentReader::ResolveObject(const Node& node, std::string_view path) const
{
    if (!_holder)
        Fail(node, "an asset cannot refer to a scene object");
    if (!node.IsText())
        FailExpected(node, "the name of an object");
    if (path == "." || path.empty())
        return *_holder;
    // At an object without a parent, ".." goes on to the search below like an ordinary name.
    if (path == ".." && _holder->Parent())
        return *_holder->Parent();

    // The nearest one wins: first below the holder, then below each of its ancestors in turn.
    for (SceneObject* around = _holder; around; around = around == _scope ? nullptr : around->Parent())
    {
        if (SceneObject* found = around->Find(path))
            return *found;
        // Tried after the objects below it. From Wheel in Car, with Car as the scope, "Door" is
        // sought below Wheel, as Wheel, below Car and as Car, and then the search ends.
        if (around->Name == path)
            return *around;
    }
    if (path == "/")
        return *_scope;
    Fail(node, "there is no object " + std::string(path));
}

WiredCall ContentReader::ResolveCall(const Node& node, const std::type_info& argument) const
{
    // The last dot splits, so "Crate.2.Open" calls Open on "Crate.2". Without a dot, npos + 1 is
    // 0: the whole text is the method and the holder is the target. ResolveObject rejects a node
    // that is not text.
    const std::size_t dot = node.Text.rfind('.');
    const std::string_view method = std::string_view(node.Text).substr(dot + 1);
    SceneObject& target = ResolveObject(node, dot == node.Text.npos ? "." : node.Text.substr(0, dot));

    // The first component that fits wins. A method without an argument fits every event; one with
    // an argument needs exactly the event's type.
    const auto [first, last] = Actions().equal_range(method);
    for (const auto& component : target.Components())
        for (auto entry = first; entry != last; ++entry)
            if (const Action& action = entry->second;
                action.Accepts(*component) && (*action.Argument == typeid(void) || *action.Argument == argument))
                return {component.get(), action.Invoke};

    // Reached only when no component fitted, so a component's own Activate comes before the
    // object's.
    if (method == "Activate")
        return {target, [](Object& object, const void*) { static_cast<SceneObject&>(object).SetActive(true); }};
    if (method == "Deactivate")
        return {target, [](Object& object, const void*) { static_cast<SceneObject&>(object).SetActive(false); }};
    Fail(node, target.Name + " has no action " + std::string(method) + " that this event can call");
}

void ContentReader::AddAction(bool (*accepts)(Object&), std::string_view name, const std::type_info& argument,
                              WiredCall::Invoker invoke)
{
    Actions().emplace(name, Action{accepts, &argument, invoke});
}

void LazyPath::SetPath(std::string_view path)
{
    // Interned, because Lazy compares two paths by pointer. An empty path becomes null, which
    // makes the Lazy test as unset.
    _path = path.empty() ? nullptr : Utility::InternFileName(path);
    // Otherwise Get would go on returning what was loaded for the former path.
    _resource = nullptr;
}

void ReadLazy(LazyPath& value, const Node& node, Utility::Reader& reader)
{
    // Checked while reading, so that a wrong path is reported at its place in the file and not at
    // first use.
    if (!node.IsNull() && !(node.IsText() && Assets::HasResource(node.Text)))
        reader.FailExpected(node, "the path of an existing sprite or sound");
    value.SetPath(node.Text);
}

void ReadTemplate(TemplateSource& value, const Node& node, Utility::Reader& reader)
{
    // An inline template is named after its place: subject "Room/Door.Spawner" and field "Prize"
    // give "Room/Door.Spawner.Prize". Only this form needs a ContentReader.
    if (node.IsNull())
        value = {};
    else if (node.IsObject())
        value.SetInline(node, ContentReader::From(reader, node).Subject() + "." + reader.Path());
    else if (node.IsText() && Assets::HasDocument(node.Text))
        value.SetPath(node.Text);
    else
        reader.FailExpected(node, "the path of an existing template");
}

void ReadCalls(std::vector<WiredCall>& calls, const std::type_info& argument, const Node& node, Utility::Reader& reader)
{
    // The calls read replace those already there. A single call may stand without a list and
    // counts as a list of one.
    calls.clear();
    if (!node.IsNull())
        for (const Node& call : node.IsList() ? node.Items : std::vector{node})
            calls.push_back(ContentReader::From(reader, node).ResolveCall(call, argument));
}
}
